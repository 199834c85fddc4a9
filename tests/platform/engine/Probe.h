/*
 * A component for the tests that writes each step it receives into one journal, so the order of
 * steps across objects can be compared as a list.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace sl::testing {

// Records every step it receives, as "name:step", into one shared journal.
class Probe : public Component {
public:
  // Lives as long as the program, so a test must clear it first.
  static std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void reflect(Reflect<Probe>& r) {
    r.field("label", &Probe::label).field("target", &Probe::target).op("Ping", &Probe::Ping).op("Add", &Probe::Add);
  }

  std::string label = "probe";
  Ref<GameObject> target;
  int pings = 0;
  int added = 0;

  void Ping() { ++pings; }
  void Add(int amount) { added += amount; }

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    if (recordUpdates) note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  // Off at first, so that updates do not fill journals compared as a whole.
  bool recordUpdates = false;

private:
  // Uses the label of the moment; renaming changes later entries only.
  void note(const char* step) { journal().push_back(label + ":" + step); }
};

}  // namespace sl::testing
