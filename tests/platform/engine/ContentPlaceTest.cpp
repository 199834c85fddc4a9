#include <string>

#include <gtest/gtest.h>

#include "platform/engine/ContentPlace.h"

namespace sl {
namespace {

// A scene file as designers write it: nested objects, a template instance without a name of
// its own, strings holding brackets, commas and escaped quotes that must not throw the count.
const std::string kScene = R"({
  "name": "GamePlay",
  "objects": [
    {"name": "Sun", "label": "a, b ] } \" {"},
    {
      "template": "levels/levelObj10",
      "children": [
        {"name": "Geometry"},
        {
          "name": "Bridge",
          "children": [
            {"name": "Deck"},
            {"name": "Rail",
             "components": [{"type": "BoxCollider", "size": [1, 2, 3]}]}
          ]
        }
      ]
    }
  ]
})";

TEST(ContentPlaceTest, FindsTheLineAndTheObjectNamesOfAPath) {
  struct Case {
    const char* pointer;
    std::optional<int> line;
    const char* names;
  };
  const Case cases[] = {
      {"/objects/0/label", 4, "Sun"},
      {"/objects/1/template", 6, "levelObj10"},  // an instance goes by its template's name
      {"/objects/1/children/1/children/1/components/0/size/2", 14, "levelObj10/Bridge/Rail"},
      {"/objects/1/children/1/children/0", 12, "levelObj10/Bridge/Deck"},
      {"/objects/1/children/0/name", 8, "levelObj10/Geometry"},
      {"/name", 2, ""},
      {"/objects/2", std::nullopt, ""},  // past the end of the list
      {"/objects/0/colour", std::nullopt, ""},
      {"", std::nullopt, ""},  // the whole file is no line of it
  };
  for (const Case& c : cases) {
    const ContentPlace place = ContentPlace::find(kScene, c.pointer);
    EXPECT_EQ(place.line, c.line) << c.pointer;
    EXPECT_EQ(place.names, c.names) << c.pointer;
  }
}

TEST(ContentPlaceTest, ATemplateFileNamesItsOwnObjectFirst) {
  const std::string level =
      "{\"name\": \"levelObj10\",\n \"children\": [{\"name\": \"Bridge\",\n \"children\": [{}]}]}";
  const ContentPlace place = ContentPlace::find(level, "/children/0/children/0");
  EXPECT_EQ(place.line, 3);
  EXPECT_EQ(place.names, "levelObj10/Bridge/#0");  // nameless: by its index
}

}  // namespace
}  // namespace sl
