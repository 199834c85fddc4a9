// One automation script, run by the engine's own console commands against a small scene whose
// component has a field and an operation of every kind. Game commands that wait in real time are
// not registered, so each run is quick.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "FuzzFolder.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

class Target : public sl::Component {
public:
  static void reflect(sl::Reflect<Target>& r) {
    r.field("count", &Target::count)
        .field("speed", &Target::speed)
        .field("label", &Target::label)
        .field("on", &Target::on)
        .field("where", &Target::where)
        .field("sizes", &Target::sizes)
        .field("target", &Target::target)
        .op("Add", &Target::Add)
        .op("Scale", &Target::Scale)
        .op("Name", &Target::Name)
        .op("Toggle", &Target::Toggle)
        .op("Ping", &Target::Ping);
  }
  int count = 0;
  float speed = 0;
  std::string label;
  bool on = false;
  glm::vec3 where{};
  std::vector<int> sizes;
  sl::Ref<sl::GameObject> target;
  void Add(int n) { count += n; }
  void Scale(float f) { speed *= f; }
  void Name(std::string text) { label = std::move(text); }
  void Toggle(bool value) { on = value; }
  void Ping() {}
};

// The scene each run starts in, and on disk for a script's "scene Small".
constexpr const char* kSmallScene = R"({"objects": [{"name": "T", "components": [{"type": "Target"}]}]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::setEchoToStderr(false);
  sl::registerComponent<Target>();
  sl::Content::setDirectory(sl::fuzz::scratch() / "content");
  sl::fuzz::writeFile(sl::fuzz::scratch() / "content/scenes/Small.json", kSmallScene);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path script = sl::fuzz::scratch() / "run.script";
  sl::fuzz::writeFile(script, std::string_view(reinterpret_cast<const char*>(data), size));
  sl::Engine engine;
  static const sl::Json small = sl::Json::parse(kSmallScene);
  engine.scenes().loadFromJson("Small", small);
  std::ostringstream out, errors;
  int frames = 0;
  // Frames are counted, not run: "step 1e9" must stay a quick input.
  sl::ConsoleContext context{engine, [&](int n) { frames += n; }, 1.0 / 60.0, out};
  sl::Console::runScript(context, script.string(), errors);
  return 0;
}
