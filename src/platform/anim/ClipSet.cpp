/*
 * Turns a JSON document into a list of clips, checking each entry before it is added. Steps opened
 * along the way tell the context which key or index is being read, so that errors can point to it.
 */
#include "platform/anim/ClipSet.h"

#include "platform/anim/AnimJson.h"

namespace sl {

ClipSet ClipSet::fromJson(const Json& document, const std::string& file, const std::string& name) {
  LoadContext context(file);
  ClipSet set;
  set.file_ = file;
  // load passes no name, so "anims/hero.json" becomes "hero".
  set.name_ = name.empty() ? std::filesystem::path(file).stem().string() : name;
  animjson::checkObject(context, document, {"clips"});
  const Json& clips = animjson::array(context, document, "clips");
  LoadContext::Step listStep(context, "clips");
  for (size_t i = 0; i < clips.size(); ++i) {
    LoadContext::Step step(context, i);
    const Json& entry = clips[i];
    animjson::checkObject(context, entry, {"name", "length", "loop"});
    AnimClip clip;
    clip.name = animjson::name(context, entry, "name");
    // Looks only at clips already added, so the later of two duplicates is reported; clipIndex
    // could never return it.
    if (set.clipIndex(clip.name) >= 0) {
      LoadContext::Step nameStep(context, "name");
      context.fail("a second clip named \"" + clip.name + "\"");
    }
    const char* lengthExpected = "a length in seconds above 0";
    clip.lengthSeconds = float(animjson::number(context, entry, "length", std::nullopt, 0.0, lengthExpected));
    // Tests the converted float, so a tiny positive number that rounds to 0 is rejected too.
    if (clip.lengthSeconds <= 0.f) {
      LoadContext::Step lengthStep(context, "length");
      context.expected(lengthExpected, entry["length"]);
    }
    clip.loop = animjson::boolean(context, entry, "loop", false);
    set.clips_.push_back(std::move(clip));
  }
  return set;
}

ClipSet ClipSet::load(const std::filesystem::path& file) { return fromJson(animjson::readFile(file), file.string()); }

int ClipSet::clipIndex(const std::string& clipName) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == clipName) return int(i);
  return -1;
}

}  // namespace sl
