/*
 * Enters the UI's component types, two console commands and a describer from one guarded call.
 * Both commands work alike: they check the argument count, resolve the path to an object, fetch
 * the component they need, and throw CheckFailure with what was expected and what was found if it
 * is absent. The describer only reads, appending to the string it is handed.
 */
#include "platform/ui/UiRegistration.h"

#include <mutex>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputWording.h"
#include "platform/ui/Notice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sl {
namespace {

using Args = std::vector<std::string>;

// Written as a JSON string, so quotes and line breaks inside a label come out escaped and its two
// ends stay visible.
std::string quoted(const std::string& text) { return Json(text).dump(); }

// Stream formatting keeps six significant digits and no trailing zeros: 0.5 gives 0.5 and 1 gives
// 1, where std::to_string gives 1.000000.
std::string number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void click(ConsoleContext& context, const Args& args) {
  Console::expectArgs(args, 1, 1);
  GameObject& object = Console::resolve(context.engine, args[0]);
  Button* button = object.getComponent<Button>();
  if (!button) throw CheckFailure("a button on \"" + args[0] + "\"", "none");
  // As for a player: a button that cannot be clicked ignores the click. The script goes on, so
  // it can check that nothing happened.
  if (!button->click())
    context.out << "click " << args[0] << ": not interactive (inactive, disabled, not interactable or under a "
                << "disabled canvas); nothing happens\n";
}

void expectText(ConsoleContext& context, const Args& args) {
  Console::expectArgs(args, 2, 2);
  GameObject& object = Console::resolve(context.engine, args[0]);
  const Text* text = object.getComponent<Text>();
  if (!text) throw CheckFailure("a text label on \"" + args[0] + "\"", "none");
  // The match is exact, case and spaces included; quoting both sides makes a stray trailing space
  // show in the failure.
  if (text->text != args[1]) throw CheckFailure("text " + quoted(args[1]), quoted(text->text));
}

// Each part brings its own leading space, so parts join in any combination and an object without
// widgets adds nothing.
void describeWidgets(GameObject& object, std::string& out) {
  if (const Text* text = object.getComponent<Text>()) out += " text=" + quoted(text->text);
  if (const Button* button = object.getComponent<Button>())
    out += std::string(" button ") + (button->isInteractive() ? "interactive" : "not-interactive");
  if (const Slider* slider = object.getComponent<Slider>())
    out +=
        " slider=" + number(slider->value()) + " range=" + number(slider->minValue) + ".." + number(slider->maxValue);
  // Only a real sprite name is quoted, so a sprite called plain still differs from a bare panel.
  if (const UiImage* image = object.getComponent<UiImage>())
    out += " image=" + (image->sprite.empty() ? std::string("plain") : quoted(image->sprite)) +
           (image->enabled() ? "" : " (disabled)");
  if (const Canvas* canvas = object.getComponent<Canvas>())
    out += std::string(" canvas ") + (canvas->enabled() ? "enabled" : "disabled");
}

}  // namespace

void registerUiComponents() {
  // Describers add up, so a second call (every test fixture makes one) must not add another.
  static std::once_flag once;
  // Should a registration throw, the flag stays unset and the next call runs the whole list again.
  std::call_once(once, [] {
    registerComponent<Canvas>();
    registerComponent<RectTransform>();
    registerComponent<Button>();
    registerComponent<BackKey>();
    registerComponent<Notice>();
    registerComponent<InputWording>();
    registerComponent<Slider>();
    registerComponent<Text>();
    registerComponent<UiImage>();
    Console::addCommand("click", "click PATH", click);
    Console::addCommand("expect-text", "expect-text PATH \"TEXT\"", expectText);
    Console::addDescriber(describeWidgets);
  });
}

}  // namespace sl
