/*
 * Checks how render textures and material textures are read from JSON, written back and looked up
 * by name, with no window involved. Field codecs fill a value or throw a ContentError, and a load
 * context supplies the file and place for its message. The error tests therefore compare complete
 * messages.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderFieldCodecs.h"

namespace sl {
namespace {

// Runs a read at a fixed file and place and returns its error text, so the expected messages share
// one prefix. A read that succeeds yields "no error", which matches none of them. Exceptions of
// other types pass through and fail the test.
std::string readError(const std::function<void(LoadContext&)>& read) {
  LoadContext context("content/scenes/Monitor.json");
  context.setPointer("/objects/0/components/0/targetTexture");
  try {
    read(context);
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

TEST(RenderTextureField, ReadsASizeWithDepthTwentyFourUnlessGiven) {
  LoadContext context("test");
  std::shared_ptr<RenderTexture> texture;
  FieldCodec<std::shared_ptr<RenderTexture>>::read(Json::parse(R"({"width": 2048, "height": 1024, "name": "Plates"})"),
                                                   texture, context);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 2048);
  EXPECT_EQ(texture->height(), 1024);
  EXPECT_EQ(texture->depthBits(), 24);
  EXPECT_EQ(texture->name(), "Plates");
  // Writing spells out the depth of 24 that the input left to the default.
  EXPECT_EQ(FieldCodec<std::shared_ptr<RenderTexture>>::write(texture),
            Json::parse(R"({"width": 2048, "height": 1024, "depthBits": 24, "name": "Plates"})"));
  // A default-made Json is null, and reading it clears the texture held from before.
  FieldCodec<std::shared_ptr<RenderTexture>>::read(Json(), texture, context);
  EXPECT_FALSE(texture);
}

TEST(RenderTextureField, BrokenValuesNameThePlaceAndWhatWasExpected) {
  const std::string at = "content/scenes/Monitor.json: /objects/0/components/0/targetTexture";
  struct Case {
    const char* json;
    std::string message;
  };
  // Sizes run from 1 to 8192, so 0 and 9000 fall on either side. A wrong value adds its key to the
  // place, while a missing height is reported at the texture itself, having no key to point to.
  for (const Case& c : {
           Case{R"("Plates")",
                at + ": expected a render texture ({\"width\": W, \"height\": H}) or null, got \"Plates\""},
           Case{R"({"width": 0, "height": 4})", at + "/width: expected a whole number of pixels from 1 to 8192, got 0"},
           Case{R"({"width": 4, "height": 9000})",
                at + "/height: expected a whole number of pixels from 1 to 8192, got 9000"},
           Case{R"({"width": 4, "height": 4, "depthBits": 8})", at + "/depthBits: expected 0, 16, 24 or 32, got 8"},
           Case{R"({"width": 4})", at + ": a render texture needs both a width and a height"},
           Case{R"({"width": 4, "height": 4, "format": "RGB"})",
                at + "/format: unknown key; a render texture has width, height, depthBits and name"},
       }) {
    EXPECT_EQ(readError([&](LoadContext& context) {
                std::shared_ptr<RenderTexture> texture;
                FieldCodec<std::shared_ptr<RenderTexture>>::read(Json::parse(c.json), texture, context);
              }),
              c.message)
        << c.json;
  }
}

TEST(MaterialTextures, TheMainTextureGoesByItsShaderName) {
  Material material;
  auto texture = std::make_shared<RenderTexture>(4, 4);
  EXPECT_TRUE(material.setTexture("_MainTex", texture));
  EXPECT_EQ(material.mainTexture, texture);
  EXPECT_EQ(material.texture("_MainTex"), texture);
  // An unknown name is refused with false and leaves the main texture as it was, as the last check
  // below confirms.
  EXPECT_FALSE(material.setTexture("_BumpMap", nullptr));
  EXPECT_EQ(material.texture("_BumpMap"), nullptr);
  EXPECT_EQ(material.mainTexture, texture);

  LoadContext context("test");
  Material read;
  MaterialLibrary::read(Json::parse(R"({"textures": {"_MainTex": "Brick"}})"), read, context);
  // JSON gives the texture by name, so reading fills the name field here.
  EXPECT_EQ(read.mainTextureName, "Brick");
  // The extra t in "_MainText" makes it an unknown name; the error points at that very key and
  // lists the valid one.
  EXPECT_EQ(readError([](LoadContext& c) {
              Material m;
              MaterialLibrary::read(Json::parse(R"({"textures": {"_MainText": "Brick"}})"), m, c);
            }),
            "content/scenes/Monitor.json: /objects/0/components/0/targetTexture/textures/_MainText: unknown texture "
            "name; the built-in shaders have \"_MainTex\"");
}

}  // namespace
}  // namespace sl
