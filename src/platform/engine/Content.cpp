#include "platform/engine/Content.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/engine/SceneBuilder.h"

namespace sl {
namespace {

// What a cached file looked like when it was read; a file missing then or now reads as none.
struct FileStamp {
  std::filesystem::file_time_type writeTime{};
  std::uintmax_t size = 0;
  bool exists = false;
  bool operator==(const FileStamp&) const = default;

  static FileStamp of(const std::filesystem::path& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.writeTime = std::filesystem::last_write_time(path, error);
    if (error) return {};
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.exists = true;
    return stamp;
  }
};

struct ContentState {
  std::filesystem::path directory = std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content";
  std::recursive_mutex mutex;  // loading a template may load the templates it names
  std::map<std::string, std::shared_ptr<const TemplateData>> templates;
  std::map<std::string, std::shared_ptr<Asset>> assets;
  // Every file behind the caches, as it was read: templates and assets by their path.
  std::map<std::filesystem::path, FileStamp> stamps;

  void remember(const std::filesystem::path& path) { stamps[path] = FileStamp::of(path); }
  void clear() {
    templates.clear();
    assets.clear();
    stamps.clear();
  }
};

ContentState& state() {
  static ContentState s;
  return s;
}

// Templates being built on this thread, outermost first: a template met again while it is
// being built names itself through others and would recurse without end.
thread_local std::vector<std::string> templatesInProgress;

class TemplateInProgress {
public:
  explicit TemplateInProgress(const std::string& name) {
    auto& stack = templatesInProgress;
    const std::string shown = Content::displayPath("templates", name);
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
      std::string chain;
      for (auto it = std::find(stack.begin(), stack.end(), name); it != stack.end(); ++it)
        chain += Content::displayPath("templates", *it) + " -> ";
      throw ContentError(shown, "", "template cycle: " + chain + shown);
    }
    if (stack.size() >= Content::maxTemplateDepth)
      throw ContentError(shown, "",
                         "templates nested deeper than " + std::to_string(Content::maxTemplateDepth) + " levels");
    stack.push_back(name);
  }
  ~TemplateInProgress() { templatesInProgress.pop_back(); }
  TemplateInProgress(const TemplateInProgress&) = delete;
  TemplateInProgress& operator=(const TemplateInProgress&) = delete;
};

}  // namespace

void Content::setDirectory(std::filesystem::path directory) {
  std::lock_guard lock(state().mutex);
  state().directory = std::move(directory);
  state().clear();
}

const std::filesystem::path& Content::directory() { return state().directory; }

bool Content::isSafeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  // Matches two dots anywhere, so a harmless name such as "a..b" is refused as well.
  if (name.find("..") != std::string::npos) return false;
  if (name.find(':') != std::string::npos) return false;  // drive letters, URLs
  return true;
}

std::string Content::displayPath(const std::string& folder, const std::string& name) {
  return "content/" + folder + "/" + name + ".json";
}

Json Content::readJson(const std::string& folder, const std::string& name) {
  std::string shown = displayPath(folder, name);
  if (!isSafeName(name)) throw ContentError(shown, "", "refused name: it must stay inside the content folder");
  const std::filesystem::path path = directory() / folder / (name + ".json");
  {
    // Stamped before reading, so that a write during the read shows as a change next time.
    std::lock_guard lock(state().mutex);
    state().remember(path);
  }
  return readJsonFile(path, shown);
}

std::shared_ptr<const TemplateData> Content::templateData(const std::string& name) {
  ContentState& s = state();
  std::lock_guard lock(s.mutex);
  if (auto it = s.templates.find(name); it != s.templates.end()) return it->second;
  std::string shown = displayPath("templates", name);
  TemplateInProgress inProgress(name);
  Json file = readJson("templates", name);
  if (!file.is_object()) throw ContentError(shown, "", "expected an object, got " + describeJsonType(file));
  // {} names no object at all; even a bare marker has a name.
  if (file.empty())
    throw ContentError(shown, "", "an empty template: expected an object's name, components or children");
  auto data = std::make_shared<TemplateData>();
  data->name = name;
  SceneBuilder builder(shown);
  Json list = Json::array({file});
  builder.build(list, data->tree, "");
  s.templates[name] = data;
  return data;
}

std::shared_ptr<Asset> Content::asset(const std::string& name) {
  ContentState& s = state();
  std::lock_guard lock(s.mutex);
  if (auto it = s.assets.find(name); it != s.assets.end()) return it->second;
  std::string shown = displayPath("assets", name);
  Json file = readJson("assets", name);
  LoadContext context(shown);
  if (!file.is_object()) context.expected("an object", file);
  if (!file.contains("type") || !file["type"].is_string()) {
    LoadContext::Step step(context, "type");
    context.expected("an asset type name", file.value("type", Json()));
  }
  const AssetType* type = AssetRegistry::find(file["type"].get<std::string>());
  if (!type) {
    LoadContext::Step step(context, "type");
    context.fail("unknown asset type \"" + file["type"].get<std::string>() + "\"");
  }
  std::shared_ptr<Asset> made = type->create();
  made->assetName_ = name;
  type->info->readObject(type->self(made.get()), file, context, {"type"});
  made->afterLoad(context);
  s.assets[name] = made;
  return made;
}

std::vector<std::string> Content::list(const std::string& folder) {
  std::vector<std::string> names;
  std::filesystem::path root = directory() / folder;
  // A folder that doesn't exist counts as empty rather than as an error.
  if (!std::filesystem::is_directory(root)) return names;
  for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
    relative.replace_extension();
    // Names keep their subfolder with forward slashes on every platform: levels/one.json under the
    // folder becomes "levels/one".
    names.push_back(relative.generic_string());
  }
  // Directory iteration has no fixed order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void Content::clearCaches() {
  std::lock_guard lock(state().mutex);
  state().clear();
}

std::vector<std::string> Content::changedFiles() {
  ContentState& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> changed;
  for (const auto& [path, stamp] : s.stamps)
    if (FileStamp::of(path) != stamp)
      changed.push_back("content/" + std::filesystem::relative(path, directory()).generic_string());
  return changed;
}

std::vector<std::string> Content::forgetChangedFiles() {
  ContentState& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> changed = changedFiles();
  // A template's prototype holds copies of the templates and assets it names, so one changed
  // file can stand inside any cached entry: all of them are read again.
  if (!changed.empty()) s.clear();
  return changed;
}

}  // namespace sl
