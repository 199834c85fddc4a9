#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputEvent.h"

namespace sl {

// What a run did, step by step: enough to play it again exactly on the same build and content.
// Steps count from 1, the game's first step.
struct ReplayFile {
  static constexpr std::uint32_t kFormatVersion = 2;

  struct Header {
    std::uint32_t format = kFormatVersion;
    std::string build;                // the build's identity (see currentBuild)
    std::uint64_t contentDigest = 0;  // of every file of the content folder (see digestContent)
    std::uint64_t seed = 0;
    // The run's settings that change play ("stepSeconds", "scene", "bot", "screenSize"), the
    // persistent values it started from ("store": {"TotalCoins": {"int": 120}, ...}) and the
    // key bindings its device events went through ("bindings": {"Fire": "Mouse Left", ...}).
    nlohmann::json settings = nlohmann::json::object();
  };

  // What reached the game between the previous step and this one, in order.
  struct StepInput {
    std::vector<InputEvent> events;
    // Console lines that act on the game, split into words.
    std::vector<std::vector<std::string>> commands;
  };

  // The world's state after a step: a small check every step, the named fields once a second.
  struct Digest {
    std::uint64_t whole = 0;
    // One byte of each named field's hash, in the order StateDigest lists them.
    std::vector<std::uint8_t> fields;
  };

  Header header;
  std::map<std::uint64_t, StepInput> inputs;  // by step
  std::vector<std::uint8_t> stepChecks;       // [step - 1]: the step's check byte
  std::map<std::uint64_t, Digest> digests;    // by step
  std::uint64_t steps = 0;                    // the run's length

  // The file's bytes: a plain header, then the steps compressed.
  std::string encode() const;
  // Throws std::runtime_error naming what is wrong ("not a replay file", "truncated", ...).
  static ReplayFile decode(const std::string& bytes);

  // Writes to `file` (a regular file or a new one, its folder made if missing); throws
  // std::runtime_error naming the file and the reason.
  void save(const std::filesystem::path& file) const;
  static ReplayFile load(const std::filesystem::path& file);

  // This build's identity: the version and a digest of the program's machine code.
  static std::string currentBuild();
  // Every regular file under `folder`, by relative path in order, with its bytes.
  static std::uint64_t digestContent(const std::filesystem::path& folder);
};

}  // namespace sl
