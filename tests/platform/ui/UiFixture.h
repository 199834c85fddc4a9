#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Console.h"
#include "platform/input/InputModule.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// A component whose bound operations write down how they were called, e.g. "Star(4)".
class Recorder : public Component {
public:
  static void reflect(Reflect<Recorder>& r) {
    r.op("Ping", &Recorder::Ping).op("Star", &Recorder::Star).op("Level", &Recorder::Level).op("Say", &Recorder::Say);
  }
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping()"); }
  void Star(int stars) { calls.push_back("Star(" + std::to_string(stars) + ")"); }
  void Level(float level) {
    std::ostringstream out;
    out << "Level(" << level << ")";
    calls.push_back(out.str());
  }
  void Say(const std::string& text) { calls.push_back("Say(" + text + ")"); }
};

// The UI module on a headless engine, with a console to drive it.
class UiTest : public EngineTest {
protected:
  UiTest() {
    registerUiComponents();
    registerInputModule();  // pointer and touch commands
    registerComponent<Recorder>();
  }

  // Throws CheckFailure or CommandError as a script line would.
  void run(const std::string& line) {
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out_};
    Console::execute(context, line);
  }
  std::string output() const { return out_.str(); }

public:
  // Public so tables of cases can reach into the scene.
  GameObject& object(const std::string& path) { return Console::resolve(engine(), path); }
  template <class T>
  T& get(const std::string& path) {
    T* component = object(path).getComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
  }

private:
  std::ostringstream out_;
};

}  // namespace sl::testing
