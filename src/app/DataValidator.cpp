/*
 * Tries to load all listed content and collects the failures instead of stopping at the first.
 * run() wraps each load in a lambda for check(), which turns an exception into one entry of the
 * report, and print() writes the report and derives the exit code from it.
 */
#include "app/DataValidator.h"

#include <algorithm>
#include <exception>

#include "app/ContentLocator.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/SceneManager.h"

namespace sl {
namespace {

// Content errors carry their own file and place; anything else thrown while building a
// component is still reported against the file, so one bad file never hides the rest.
template <class Load>
void check(std::vector<std::string>& errors, const std::string& file, Load&& load) {
  try {
    load();
  } catch (const ContentError& error) {
    // Added as it is, since a ContentError already names its file; the handler below has to add
    // the name itself.
    errors.push_back(error.what());
  } catch (const std::exception& error) {
    errors.push_back(file + ": " + error.what());
  }
}

}  // namespace

DataValidator::Report DataValidator::run() {
  Report report;
  std::vector<std::string> scenes = Content::list("scenes");
  // Two failures end up here: firstScene() itself throwing, and a well-formed name that is not in
  // the scene list read above.
  check(report.errors, "content/settings.json", [&] {
    std::string first = ContentLocator::firstScene();
    if (std::find(scenes.begin(), scenes.end(), first) == scenes.end())
      throw ContentError("content/settings.json", "/firstScene",
                         "names scene \"" + first + "\", but " + Content::displayPath("scenes", first) +
                             " does not exist");
  });
  for (const std::string& name : scenes) {
    // Counted before the load, so the totals are attempts: three scenes with one broken give "3
    // scenes" and "1 error".
    ++report.scenes;
    check(report.errors, Content::displayPath("scenes", name), [&] { SceneManager::stage(name); });
  }
  for (const std::string& name : Content::list("templates")) {
    ++report.templates;
    check(report.errors, Content::displayPath("templates", name), [&] { Content::templateData(name); });
  }
  for (const std::string& name : Content::list("assets")) {
    ++report.assets;
    check(report.errors, Content::displayPath("assets", name), [&] { Content::asset(name); });
  }
  return report;
}

int DataValidator::print(const Report& report, std::ostream& out) {
  for (const std::string& error : report.errors) out << error << '\n';
  out << "validate-data: " << report.scenes << " scenes, " << report.templates << " templates, " << report.assets
      << " assets: ";
  if (report.errors.empty()) out << "no errors\n";
  else out << report.errors.size() << (report.errors.size() == 1 ? " error\n" : " errors\n");
  // The exit code depends only on the error list, so an empty folder listing alone does not fail.
  return report.errors.empty() ? 0 : 1;
}

}  // namespace sl
