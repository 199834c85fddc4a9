/*
 * Collects a run into a ReplayFile while the game plays. Device events and acting commands gather
 * in pending_; beforeStep files them under the coming step, and afterStep counts the step and adds
 * its checks. start must come first, since the hooks do nothing until it sets recording_, and
 * finish closes the record and saves it.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/StateDigest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputService.h"

namespace sl {

void ReplayRecorder::start(std::filesystem::path file, ReplayFile::Header header, double stepSeconds) {
  file_ = std::move(file);
  replay_ = ReplayFile{};
  replay_.header = std::move(header);
  // Steps in one second: 0.02 gives 50. A step of 4 seconds rounds to 0, which is raised to 1
  // because afterStep divides by it.
  digestEvery_ = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::lround(1.0 / stepSeconds)));
  recording_ = true;
  engine_.service<InputService>().setRecorder([this](const InputEvent& event) {
    if (inCommand_) return;
    // Motion between two steps adds up to one change: a fast mouse costs no more than a slow one.
    if (event.kind == InputEvent::Kind::Motion && !pending_.events.empty() &&
        pending_.events.back().kind == InputEvent::Kind::Motion) {
      // Only the last pending event is merged into, so a key press between two motions keeps them
      // apart and in order.
      pending_.events.back().value += event.value;
      return;
    }
    pending_.events.push_back(event);
  });
}

bool ReplayRecorder::passive(const std::string& command) {
  static const char* const kPassive[] = {"step",       "frames", "wait-scene", "ads-wait",    "quit",
                                         "screenshot", "print",  "print-pref", "free-camera", "keep-runs"};
  return command.starts_with("expect-") ||
         std::find(std::begin(kPassive), std::end(kPassive), command) != std::end(kPassive);
}

void ReplayRecorder::aroundCommand(const std::vector<std::string>& words, const std::function<void()>& run) {
  if (!recording_ || words.empty() || passive(words[0])) {
    run();
    return;
  }
  // Noted before it runs, so a command that throws is still in the record.
  pending_.commands.push_back(words);
  inCommand_ = true;
  try {
    run();
  } catch (...) {
    // Left raised, the flag would drop every later device event.
    inCommand_ = false;
    throw;
  }
  inCommand_ = false;
}

void ReplayRecorder::beforeStep(Engine&) {
  if (!recording_) return;
  if (pending_.events.empty() && pending_.commands.empty()) return;
  // steps counts finished steps, so input before the first one goes under 1, where the player
  // looks it up.
  replay_.inputs[replay_.steps + 1] = std::move(pending_);
  pending_ = {};
}

void ReplayRecorder::afterStep(Engine&) {
  if (!recording_) return;
  ++replay_.steps;
  replay_.stepChecks.push_back(digest_.stepCheck());
  if (replay_.steps % digestEvery_ == 0) digest();
}

void ReplayRecorder::digest() {
  const std::vector<StateDigest::Field> fields = digest_.fields(false);
  ReplayFile::Digest& digest = replay_.digests[replay_.steps];
  digest.whole = StateDigest::whole(fields);
  digest.fields.clear();
  // The cast keeps the low byte, 0x1234 becoming 0x34; ReplayPlayer::compare cuts its hashes the
  // same way.
  for (const StateDigest::Field& field : fields) digest.fields.push_back(static_cast<std::uint8_t>(field.hash));
}

void ReplayRecorder::finish(bool midStep) {
  if (!recording_) return;
  recording_ = false;
  engine_.service<InputService>().setRecorder(nullptr);
  // A last step that fell on a digest boundary already has its digest, and a run of no steps has
  // nothing to digest.
  if (!midStep && replay_.steps > 0 && !replay_.digests.contains(replay_.steps)) digest();
  replay_.save(file_);
}

}  // namespace sl
