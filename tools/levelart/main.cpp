// Paints the button pictures of the default campaign's levels as PNG files. The same seed gives
// the same bytes.
#include <cstdint>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "Canvas.h"
#include "LevelPictures.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints Sightline's level pictures"};
  std::uint64_t seed = 1;
  std::filesystem::path out;
  app.add_option("--seed", seed, "seed for every random choice")->capture_default_str();
  app.add_option("--out", out, "folder the PNG files are written into")->required();
  CLI11_PARSE(app, argc, argv);

  using namespace sl::levelart;
  try {
    std::filesystem::create_directories(out);
    std::uint64_t index = 0;
    for (const LevelPicture& picture : levelPictures()) {
      // The shapes are laid out for this size, the level buttons' aspect.
      Canvas canvas(256, 160);
      picture.paint(canvas, seed * 1000 + ++index);
      canvas.vignette(0.45f);
      canvas.save(out / (picture.name + ".png"));
    }
  } catch (const std::exception& error) {
    std::cerr << "levelart: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
