#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A new empty folder for a benchmark's store or data, on the temporary folder's own file system
// (set TMPDIR to measure another device); the benchmark removes it when done.
inline std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sightline-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}
