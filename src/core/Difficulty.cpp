#include "core/Difficulty.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalValue.h"

namespace sl {

const std::vector<Difficulty>& Difficulty::all() {
  // Easy gives a new player room to learn the scope: slower, wider, softer soldiers who notice
  // less; Hard the reverse, and fewer hit points back.
  static const std::vector<Difficulty> table = {
      {"Easy", 1.6f, 1.6f, 0.5f, 0.85f, 0.85f, 2.f},
      {"Normal", 1.f, 1.f, 1.f, 1.f, 1.f, 1.f},
      {"Hard", 0.5f, 0.6f, 2.5f, 1.3f, 1.3f, 0.5f},
  };
  return table;
}

const Difficulty* Difficulty::named(const std::string& name) {
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
  };
  for (const Difficulty& difficulty : all())
    if (lower(difficulty.name) == lower(name)) return &difficulty;
  return nullptr;
}

std::string Difficulty::names() {
  std::string list;
  for (const Difficulty& difficulty : all()) list += (list.empty() ? "" : ", ") + difficulty.name;
  return list;
}

namespace {

const GlobalValue::ChoiceSetting& setting() { return *GlobalValue::FindChoiceSetting(GlobalValue::DifficultyString); }

}  // namespace

const Difficulty& Difficulty::chosen() { return all()[static_cast<size_t>(GlobalValue::Get(setting()))]; }

void Difficulty::choose(const Difficulty& difficulty) {
  GlobalValue::Set(setting(), static_cast<int>(&difficulty - all().data()));
}

}  // namespace sl
