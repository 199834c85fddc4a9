#include "app/DataValidator.h"

#include <algorithm>
#include <exception>

#include "app/ContentLocator.h"
#include "app/GameChecks.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/ContentPlace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/ui/SpriteLibrary.h"

namespace sl {
namespace {

// What went wrong as the loader said it, and as a designer reads it (with the line and the
// objects' names); the first decides which errors wrap others.
struct Problem {
  std::string said;
  std::string shown;
};

// Content errors carry their own file and place; anything else thrown while building a
// component is still reported against the file, so one bad file never hides the rest.
template <class Load>
void check(std::vector<Problem>& problems, const std::string& file, Load&& load) {
  try {
    load();
  } catch (const ContentError& error) {
    problems.push_back({error.what(), ContentPlace::describe(error)});
  } catch (const std::exception& error) {
    problems.push_back({file + ": " + error.what(), file + ": " + error.what()});
  }
}

// Every UiImage's sprite in a scene or template file names a picture there is. Walks the file's
// JSON, so each error names the exact place; depth is bounded by the reader's limits.
void checkSprites(std::vector<Problem>& problems, const std::string& file, const Json& value, std::string& pointer) {
  const size_t mark = pointer.size();
  if (value.is_object()) {
    auto type = value.find("type");
    auto sprite = value.find("sprite");
    if (type != value.end() && *type == "UiImage" && sprite != value.end() && sprite->is_string() &&
        !sprite->get_ref<const std::string&>().empty() &&
        !SpriteLibrary::exists(Content::directory() / "sprites", sprite->get<std::string>())) {
      LoadContext::appendStep(pointer, "sprite");
      const ContentError error(
          file, pointer,
          "no sprite \"" + sprite->get<std::string>() + "\" (neither made in code nor in content/sprites)");
      problems.push_back({error.what(), ContentPlace::describe(error)});
      pointer.resize(mark);
    }
    for (auto& [key, member] : value.items()) {
      LoadContext::appendStep(pointer, key);
      checkSprites(problems, file, member, pointer);
      pointer.resize(mark);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      LoadContext::appendStep(pointer, std::to_string(i));
      checkSprites(problems, file, value[i], pointer);
      pointer.resize(mark);
    }
  }
}

void checkSpritesOf(std::vector<Problem>& problems, const std::string& folder, const std::string& name) {
  std::string pointer;
  checkSprites(problems, Content::displayPath(folder, name), Content::readJson(folder, name), pointer);
}

// A scene or template that fails on a template it names wraps that template's own error, which
// the template's check reports too: the wrapping line goes, so each fault shows once.
std::vector<std::string> unwrapped(const std::vector<Problem>& problems) {
  std::vector<std::string> kept;
  for (const Problem& problem : problems) {
    const bool wraps = std::any_of(problems.begin(), problems.end(), [&](const Problem& inner) {
      return inner.said.size() + 2 < problem.said.size() && problem.said.ends_with(": " + inner.said);
    });
    if (!wraps) kept.push_back(problem.shown);
  }
  return kept;
}

}  // namespace

DataValidator::Report DataValidator::run() {
  Report report;
  std::vector<Problem> problems;
  std::vector<std::string> scenes = Content::list("scenes");
  check(problems, "content/settings.json", [&] {
    std::string first = ContentLocator::firstScene();
    if (std::find(scenes.begin(), scenes.end(), first) == scenes.end())
      throw ContentError(
          "content/settings.json", "/firstScene",
          "names scene \"" + first + "\", but " + Content::displayPath("scenes", first) + " does not exist");
  });
  for (const std::string& name : scenes) {
    ++report.scenes;
    check(problems, Content::displayPath("scenes", name), [&] {
      // Staged without its bake, which the navigation settings would otherwise meet first.
      NavSceneBaker::settingsOf(SceneManager::stage(name));
      checkSpritesOf(problems, "scenes", name);
    });
  }
  for (const std::string& name : Content::list("templates")) {
    ++report.templates;
    check(problems, Content::displayPath("templates", name), [&] {
      Content::templateData(name);
      checkSpritesOf(problems, "templates", name);
    });
  }
  for (const std::string& name : Content::list("assets")) {
    ++report.assets;
    check(problems, Content::displayPath("assets", name), [&] { Content::asset(name); });
  }
  for (const std::string& name : Content::list(AnimationLibrary::kFolder)) {
    ++report.animators;
    check(problems, Content::displayPath(AnimationLibrary::kFolder, name), [&] { AnimationLibrary::validate(name); });
  }
  report.errors = unwrapped(problems);
  // The game's own checks need the scene to load: a broken one is reported above alone.
  const std::string gamePlay = Content::displayPath("scenes", GameChecks::kScene);
  const bool loads = std::none_of(problems.begin(), problems.end(),
                                  [&](const Problem& problem) { return problem.said.starts_with(gamePlay + ":"); });
  if (loads) {
    problems.clear();
    check(problems, gamePlay, [&] {
      for (std::string& finding : GameChecks::run(Engine::current())) problems.push_back({finding, finding});
    });
    for (const Problem& problem : problems) report.errors.push_back(problem.shown);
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
