#include "app/DataValidator.h"

#include <algorithm>
#include <exception>

#include "app/ContentLocator.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/ui/SpriteLibrary.h"

namespace sl {
namespace {

// Content errors carry their own file and place; anything else thrown while building a
// component is still reported against the file, so one bad file never hides the rest.
template <class Load>
void check(std::vector<std::string>& errors, const std::string& file, Load&& load) {
  try {
    load();
  } catch (const ContentError& error) {
    errors.push_back(error.what());
  } catch (const std::exception& error) {
    errors.push_back(file + ": " + error.what());
  }
}

// Every UiImage's sprite in a scene or template file names a picture there is. Walks the file's
// JSON, so each error names the exact place; depth is bounded by the reader's limits.
void checkSprites(std::vector<std::string>& errors, const std::string& file, const Json& value, std::string& pointer) {
  const size_t mark = pointer.size();
  if (value.is_object()) {
    auto type = value.find("type");
    auto sprite = value.find("sprite");
    if (type != value.end() && *type == "UiImage" && sprite != value.end() && sprite->is_string() &&
        !sprite->get_ref<const std::string&>().empty() &&
        !SpriteLibrary::exists(Content::directory() / "sprites", sprite->get<std::string>())) {
      LoadContext::appendStep(pointer, "sprite");
      errors.push_back(ContentError(file, pointer, "no sprite \"" + sprite->get<std::string>() +
                                                       "\" (neither made in code nor in content/sprites)")
                           .what());
      pointer.resize(mark);
    }
    for (auto& [key, member] : value.items()) {
      LoadContext::appendStep(pointer, key);
      checkSprites(errors, file, member, pointer);
      pointer.resize(mark);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      LoadContext::appendStep(pointer, std::to_string(i));
      checkSprites(errors, file, value[i], pointer);
      pointer.resize(mark);
    }
  }
}

void checkSpritesOf(std::vector<std::string>& errors, const std::string& folder, const std::string& name) {
  std::string pointer;
  checkSprites(errors, Content::displayPath(folder, name), Content::readJson(folder, name), pointer);
}

}  // namespace

DataValidator::Report DataValidator::run() {
  Report report;
  std::vector<std::string> scenes = Content::list("scenes");
  check(report.errors, "content/settings.json", [&] {
    std::string first = ContentLocator::firstScene();
    if (std::find(scenes.begin(), scenes.end(), first) == scenes.end())
      throw ContentError("content/settings.json", "/firstScene",
                         "names scene \"" + first + "\", but " + Content::displayPath("scenes", first) +
                             " does not exist");
  });
  for (const std::string& name : scenes) {
    ++report.scenes;
    check(report.errors, Content::displayPath("scenes", name), [&] {
      // Staged without its bake, which the navigation settings would otherwise meet first.
      NavSceneBaker::settingsOf(SceneManager::stage(name));
      checkSpritesOf(report.errors, "scenes", name);
    });
  }
  for (const std::string& name : Content::list("templates")) {
    ++report.templates;
    check(report.errors, Content::displayPath("templates", name), [&] {
      Content::templateData(name);
      checkSpritesOf(report.errors, "templates", name);
    });
  }
  for (const std::string& name : Content::list("assets")) {
    ++report.assets;
    check(report.errors, Content::displayPath("assets", name), [&] { Content::asset(name); });
  }
  for (const std::string& name : Content::list(AnimationLibrary::kFolder)) {
    ++report.animators;
    check(report.errors, Content::displayPath(AnimationLibrary::kFolder, name),
          [&] { AnimationLibrary::validate(name); });
  }
  return report;
}

int DataValidator::print(const Report& report, std::ostream& out) {
  for (const std::string& error : report.errors) out << error << '\n';
  out << "validate-data: " << report.scenes << " scenes, " << report.templates << " templates, " << report.assets
      << " assets, " << report.animators << " animators: ";
  if (report.errors.empty()) out << "no errors\n";
  else out << report.errors.size() << (report.errors.size() == 1 ? " error\n" : " errors\n");
  return report.errors.empty() ? 0 : 1;
}

}  // namespace sl
