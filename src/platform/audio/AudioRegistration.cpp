/*
 * Registers the audio components and extends the console with a music check and a description of
 * sources. registerAudioComponents() hands expectMusic() and describeSources() to Console as
 * callbacks; both only read the state of the sound.
 */
#include "platform/audio/AudioRegistration.h"

#include <mutex>
#include <sstream>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

// Default stream formatting keeps messages short: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void expectMusic(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 2, 2);
  float volume = Console::parseFloat(args[1], "VOLUME");
  std::optional<VoiceReport> music = context.engine.service<AudioService>().music();
  std::string wanted = "music \"" + args[0] + "\" at volume " + args[1];
  if (!music) throw CheckFailure(wanted, "no music playing");
  // The name must match exactly but the volume only nearly, because it is a product of floats.
  if (music->clip->name() != args[0] || !Console::nearlyEqual(music->volume, volume))
    throw CheckFailure(wanted, "\"" + music->clip->name() + "\" at volume " + number(music->volume));
}

// Appends one group per source, each starting with a space, such as: audio="GunShot" volume=1
// stopped.
void describeSources(GameObject& object, std::string& out) {
  for (AudioSource* source : object.getComponents<AudioSource>()) {
    out += " audio=" + (source->clip ? "\"" + source->clip->name() + "\"" : std::string("none"));
    out += " volume=" + number(source->volume);
    out += source->isPlaying() ? " playing" : " stopped";
  }
}

}  // namespace

void registerAudioComponents() {
  // Describers add up, so a second call (every test fixture makes one) must not add another.
  static std::once_flag once;
  std::call_once(once, [] {
    registerComponent<AudioSource>();
    registerComponent<AudioListener>();
    Console::addCommand("expect-music", "expect-music CLIP VOLUME", expectMusic);
    Console::addDescriber(describeSources);
  });
}

}  // namespace sl
