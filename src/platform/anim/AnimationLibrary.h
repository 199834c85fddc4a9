#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipSet.h"

namespace sl {

// Animation controllers and clip sets by name, from content/animators/NAME.json in the content
// folder; each is loaded once per run and shared. Thread-safe: scene files load on a worker
// thread. Every call throws ContentError naming the file when it is missing or broken.
class AnimationLibrary {
public:
  static constexpr const char* kFolder = "animators";

  static std::shared_ptr<const AnimatorController> controller(const std::string& name);
  static std::shared_ptr<const ClipSet> clipSet(const std::string& name);
  // Loads the file as whichever it is (a clip set has "clips"); for content validation.
  static void validate(const std::string& name);
  // Forgets what was loaded (tests that rewrite content files).
  static void clear();
};

}  // namespace sl
