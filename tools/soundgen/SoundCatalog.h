#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Random.h"
#include "Signal.h"

namespace sl::soundgen {

// Every clip the game ships with, by the name the clip library finds it under.
struct CatalogEntry {
  std::string name;
  std::function<Signal(Random&)> make;
};

const std::vector<CatalogEntry>& soundCatalog();

}  // namespace sl::soundgen
