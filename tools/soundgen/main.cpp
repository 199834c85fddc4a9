// Writes the game's default sound clips as WAV files. The same seed gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "Random.h"
#include "SoundCatalog.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  CLI::App app{"Synthesises Sightline's default sound clips"};
  std::uint64_t seed = 1;
  std::filesystem::path out;
  bool list = false;
  std::vector<std::string> only;
  app.add_option("--seed", seed, "seed for every random choice")->capture_default_str();
  app.add_option("--out", out, "folder the WAV files are written into");
  app.add_flag("--list", list, "print the clip names and exit");
  app.add_option("--only", only, "write only these clips");
  // Returns from main by itself on --help or a bad option.
  CLI11_PARSE(app, argc, argv);

  using namespace sl::soundgen;
  if (list) {
    for (const auto& entry : soundCatalog()) std::cout << entry.name << '\n';
    return 0;
  }
  // Tested here, after --list, so that listing the names needs no folder.
  if (out.empty()) {
    std::cerr << "soundgen: --out FOLDER is required\n";
    return 2;
  }
  // Every name is checked before anything is written, so a mistyped one leaves no partial set
  // behind.
  for (const std::string& name : only)
    if (std::none_of(soundCatalog().begin(), soundCatalog().end(), [&](const auto& e) { return e.name == name; })) {
      std::cerr << "soundgen: no clip named \"" << name << "\" (--list shows them)\n";
      return 2;
    }
  try {
    std::filesystem::create_directories(out);
    for (const auto& entry : soundCatalog()) {
      // An empty only list means every clip.
      if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end()) continue;
      // Each clip gets a fresh stream from the seed and its name, so --only yields the same bytes
      // as a full run.
      Random random = Random::forSound(seed, entry.name);
      writeFile(out / (entry.name + ".wav"), encodeWav(entry.make(random), kSampleRate));
    }
  } catch (const std::exception& error) {
    // Failures while making or writing clips exit with 1, a missing folder or unknown name with 2;
    // clips already written stay.
    std::cerr << "soundgen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
