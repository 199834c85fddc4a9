#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Template.h"

namespace sl {

// The content folder: scenes, templates, data assets and everything else designers author.
// Loaded templates and assets are cached for the run; the caches are safe to use from the
// loading thread.
class Content {
public:
  // Templates whose instances hold instances of templates, and so on: far beyond real content.
  static constexpr std::size_t maxTemplateDepth = 16;

  static void setDirectory(std::filesystem::path directory);
  static const std::filesystem::path& directory();

  // Refuses names that could leave the content folder: empty, absolute, containing ".." or NUL.
  static bool isSafeName(const std::string& name);
  // content/<folder>/<name>.json, relative to the content folder's parent, for messages.
  static std::string displayPath(const std::string& folder, const std::string& name);
  // Reads and parses content/<folder>/<name>.json; throws ContentError naming the file.
  static Json readJson(const std::string& folder, const std::string& name);

  // Throw ContentError when the file is missing or broken, when templates name each other in a
  // cycle (the message names each file) or nest deeper than maxTemplateDepth.
  static std::shared_ptr<const TemplateData> templateData(const std::string& name);
  static std::shared_ptr<Asset> asset(const std::string& name);

  // Every name under content/<folder>/ (without .json), for validation.
  static std::vector<std::string> list(const std::string& folder);
  // Forgets cached templates and assets (tests that rewrite content files).
  static void clearCaches();
  // The content files read this run (scenes, templates, assets) that were written, removed or
  // made since they were read, as content/...; empty when none changed.
  static std::vector<std::string> changedFiles();
  // When any changed, forgets every cached template and asset, so the next use reads them
  // again; returns them.
  static std::vector<std::string> forgetChangedFiles();
};

}  // namespace sl
