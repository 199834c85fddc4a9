#pragma once
#include <optional>
#include <string>

#include "platform/engine/ContentError.h"

namespace sl {

// Where a content error's JSON path lies in its file, as a designer looks for it: the line the
// value starts on, and the names of the scene objects the path goes through
// ("levelObj10/Bridge/Rail"). Found by reading the file's text again, since the parsed JSON
// keeps no line numbers.
struct ContentPlace {
  std::optional<int> line;  // from 1; none when the text has no value at that path
  std::string names;        // empty when the path goes through no named object

  // The place of `pointer` in the JSON `text`.
  static ContentPlace find(const std::string& text, const std::string& pointer);
  // The place of an error in its file under the content folder; empty when the file cannot be read.
  static ContentPlace of(const ContentError& error);
  // The error's line for a designer: "FILE:LINE: NAMES: POINTER: what", or what() as it stands
  // where the place is unknown.
  static std::string describe(const ContentError& error);
};

}  // namespace sl
