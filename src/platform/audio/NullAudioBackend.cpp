/*
 * Simulates playback by bookkeeping alone. Each source holds its settings, at most one main voice
 * and a list of one-shots; advance moves their positions and drops the ones that have run out, and
 * voices() turns the rest into reports. One start counter is shared by all sources, so reports can
 * be put in the order the sounds began. Calls with an unknown id do nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace sl {

SourceId NullAudioBackend::createSource() {
  // Ids count up from 1 and are not reused, which leaves 0 free for AudioSource to mean "not
  // attached".
  SourceId id = nextId_++;
  sources_.emplace(id, Source{});
  return id;
}

void NullAudioBackend::destroySource(SourceId source) { sources_.erase(source); }

NullAudioBackend::Source* NullAudioBackend::find(SourceId source) {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioBackend::updateSource(SourceId source, const SourceSettings& settings) {
  if (Source* s = find(source)) s->settings = settings;
}

void NullAudioBackend::play(SourceId source, ClipPtr clip, float fromSeconds) {
  Source* s = find(source);
  if (!s || !clip) return;
  // Overwrites a main voice that is still playing, so play restarts. The fresh order number makes
  // the restarted clip the newest, and a negative start counts as 0.
  s->main = Voice{std::move(clip), std::max(static_cast<double>(fromSeconds), 0.0), 1.f, nextOrder_++};
}

void NullAudioBackend::playOneShot(SourceId source, ClipPtr clip, float volumeScale) {
  Source* s = find(source);
  if (!s || !clip) return;
  s->oneShots.push_back(Voice{std::move(clip), 0.0, volumeScale, nextOrder_++});
}

void NullAudioBackend::stop(SourceId source) {
  if (Source* s = find(source)) {
    s->main.reset();
    s->oneShots.clear();
  }
}

bool NullAudioBackend::isPlaying(SourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && (it->second.main || !it->second.oneShots.empty());
}

void NullAudioBackend::advance(float seconds) {
  for (auto& [id, source] : sources_) {
    // Time in the clip, not in the world: 0.5 s at a playback rate of 2 moves a voice by 1 s.
    double step = static_cast<double>(seconds) * source.settings.playbackRate();
    // Moves the voice as well as testing it, so it must run exactly once per voice in each
    // advance.
    auto finished = [step](Voice& voice) {
      voice.seconds += step;
      return voice.seconds >= voice.clip->lengthSeconds();
    };
    std::erase_if(source.oneShots, finished);
    if (source.main && finished(*source.main)) {
      double length = source.main->clip->lengthSeconds();
      // A loop keeps its overshoot: 2.5 s into a 2 s clip becomes 0.5 s. A looping clip of zero
      // length keeps its voice but skips fmod, which would yield NaN.
      if (!source.settings.loop) source.main.reset();
      else if (length > 0.0) source.main->seconds = std::fmod(source.main->seconds, length);
    }
  }
}

std::vector<VoiceReport> NullAudioBackend::voices() const {
  std::vector<VoiceReport> reports;
  for (const auto& entry : sources_) {
    // Named references, not a structured binding: clang before 16 cannot capture those.
    const auto& id = entry.first;
    const auto& source = entry.second;
    auto add = [&](const Voice& voice, bool oneShot) {
      reports.push_back(
          report(id, source.settings, listener_,
                 {voice.clip, voice.volumeScale, oneShot, static_cast<float>(voice.seconds), voice.startOrder}));
    };
    if (source.main) add(*source.main, false);
    for (const Voice& voice : source.oneShots) add(voice, true);
  }
  // The map has no useful order, and AudioService::music() takes the last match as the newest.
  std::sort(reports.begin(), reports.end(),
            [](const VoiceReport& a, const VoiceReport& b) { return a.startOrder < b.startOrder; });
  return reports;
}

}  // namespace sl
