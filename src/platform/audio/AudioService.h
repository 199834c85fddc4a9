#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace sl {

class AudioListener;
class AudioSource;

// The engine's sound: owns the backend, hands every enabled AudioSource its settings and the
// listener's pose after the late steps, then advances the backend by the unscaled frame time,
// so sound runs on while the game is paused. Silent (the null backend) until the application
// gives it a device.
class AudioService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Audio;

  explicit AudioService(Engine& engine);
  ~AudioService() override;

  // Sources already made move to the new backend. Their main clips carry on from where they
  // were (the music does not restart); one-shots in flight end.
  void useBackend(std::unique_ptr<AudioBackend> backend);
  // Sound through the default device from now on (OpenAL Soft; ALSOFT_DRIVERS picks its
  // driver). With none, one warning per run and the game stays silent. True when a device plays.
  // The window loop calls this once, before the first scene; headless runs never do.
  bool useDevice();
  // The missing device is told once per process; a test that plays a run of its own again
  // forgets that it was told.
  static void forgetMissingDeviceTold();
  AudioBackend& backend() { return *backend_; }

  // What sounds now, oldest first, with this frame's settings applied.
  std::vector<VoiceReport> voices();
  // The newest main clip of a non-positional source (spatial blend 0) that still plays: the
  // music, as the console's expect-music checks it. One-shots never count.
  std::optional<VoiceReport> music();

  // The player's two volumes in [0, 1], on top of each source's own: one for the sources
  // marked as music, one for every other sound. Heard from the end of this frame.
  void setVolumes(float music, float effects);
  float groupVolume(bool music) const { return music ? musicVolume_ : effectsVolume_; }

  void afterLateUpdate(Engine& engine) override;

private:
  friend class AudioSource;
  friend class AudioListener;

  void attach(AudioSource& source);
  void detach(AudioSource& source);
  void listen(AudioListener& listener);
  void unlisten(AudioListener& listener);
  // Pushes the listener's pose and every source's settings; velocities over deltaSeconds.
  void sync(float deltaSeconds);
  void removeFinishedTemporaries();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  // In attach order; a detached source leaves an empty slot, swept once they are half the list,
  // so that removing many sources costs linear time, not quadratic.
  std::vector<Ref<AudioSource>> sources_;
  std::size_t emptySlots_ = 0;
  std::vector<Ref<AudioListener>> listeners_;
  Ref<AudioListener> heard_;  // the listener of the last sync, for its velocity
  ListenerPose listener_;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
};

}  // namespace sl
