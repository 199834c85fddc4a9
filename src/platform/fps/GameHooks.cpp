/*
 * Keeps the start-up fills in one list for the whole process and runs them, in the order added, on
 * each GameHooks as it is constructed.
 */
#include "platform/fps/GameHooks.h"

#include <algorithm>

namespace sl {

std::vector<GameHooks::Fill>& GameHooks::fills() {
  static std::vector<Fill> registered;
  return registered;
}

void GameHooks::fillEveryEngine(Fill fill) {
  std::vector<Fill>& registered = fills();
  if (std::find(registered.begin(), registered.end(), fill) == registered.end()) registered.push_back(fill);
}

GameHooks::GameHooks(Engine&) {
  for (Fill fill : fills()) fill(*this);
}

}  // namespace sl
