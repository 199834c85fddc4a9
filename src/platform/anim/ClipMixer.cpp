/*
 * Keeps one run per clip, parallel to the clip set's list, with its time and blend weight.
 * crossFade sets target weights and rates, or applies the weights at once when the fade is 0, and
 * update then moves weights and times along. current_ records the last clip asked for and may name
 * one that has already ended.
 */
#include "platform/anim/ClipMixer.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace sl {
namespace {
const std::string kNoName;
}

ClipMixer::ClipMixer(std::shared_ptr<const ClipSet> clips) { setClips(std::move(clips)); }

void ClipMixer::setClips(std::shared_ptr<const ClipSet> clips) {
  clips_ = std::move(clips);
  runs_.assign(clips_ ? clips_->clips().size() : 0, ClipRun{});
  current_ = -1;
  warned_.clear();
}

int ClipMixer::clipCount() const { return int(runs_.size()); }

const std::string& ClipMixer::clipName(int index) const {
  return index >= 0 && index < clipCount() ? clips_->clips()[size_t(index)].name : kNoName;
}

std::vector<std::string> ClipMixer::clipNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < clipCount(); ++i) names.push_back(clipName(i));
  return names;
}

int ClipMixer::indexFor(const std::string& clip) const {
  if (!clips_) return -1;
  int index = clips_->clipIndex(clip);
  if (index < 0 && warned_.insert(clip).second)
    Log::warning("clip set " + clips_->file() + ": no clip \"" + clip + "\"");
  return index;
}

void ClipMixer::play(const std::string& clip) { crossFade(clip, 0.f); }

void ClipMixer::crossFade(const std::string& clip, float fadeSeconds) {
  int target = indexFor(clip);
  if (target < 0) return;
  current_ = target;
  for (int i = 0; i < clipCount(); ++i) {
    ClipRun& run = runs_[size_t(i)];
    bool isTarget = i == target;
    // The weight is kept so that a clip that ended but still holds its pose restarts without
    // dropping out of the blend.
    if (isTarget && !run.playing) run = ClipRun{true, 0.f, run.weight};
    run.targetWeight = isTarget ? 1.f : 0.f;
    if (fadeSeconds > 0.f) {
      // The rate is for a full 0 to 1 change: a 0.4 s fade gives 2.5 per second, so a clip at
      // weight 0.5 fades out in 0.2 s.
      run.fadeRate = 1.f / fadeSeconds;
    } else if (isTarget) {
      run.weight = 1.f;
    } else {
      run = ClipRun{};
    }
  }
}

void ClipMixer::stop() {
  runs_.assign(runs_.size(), ClipRun{});
  current_ = -1;
}

bool ClipMixer::isPlaying() const {
  return std::any_of(runs_.begin(), runs_.end(), [](const ClipRun& run) { return run.playing; });
}

bool ClipMixer::isPlaying(const std::string& clip) const {
  int index = indexFor(clip);
  return index >= 0 && runs_[size_t(index)].playing;
}

const std::string& ClipMixer::currentClip() const { return clipName(current_); }

float ClipMixer::weight(const std::string& clip) const {
  int index = indexFor(clip);
  return index >= 0 ? runs_[size_t(index)].weight : 0.f;
}

float ClipMixer::normalizedTime(const std::string& clip) const {
  int index = indexFor(clip);
  return index >= 0 ? runs_[size_t(index)].time : 0.f;
}

void ClipMixer::update(float deltaSeconds) {
  for (int i = 0; i < clipCount(); ++i) {
    ClipRun& run = runs_[size_t(i)];
    const AnimClip& clip = clips_->clips()[size_t(i)];
    if (run.weight != run.targetWeight) {
      float step = run.fadeRate * deltaSeconds;
      // Clamping lands exactly on the target, which the float comparisons around it rely on.
      run.weight = run.weight < run.targetWeight ? std::min(run.weight + step, run.targetWeight)
                                                 : std::max(run.weight - step, run.targetWeight);
      if (run.weight == 0.f && run.targetWeight == 0.f) {
        run = ClipRun{};
        continue;
      }
    }
    if (!run.playing) continue;
    run.time += deltaSeconds / clip.lengthSeconds;
    if (!clip.loop && run.time >= 1.f) {
      run.time = 1.f;
      // The weight is left alone, so the last pose stays in the blend; a later fade still lowers
      // it, because weights move before the playing check.
      run.playing = false;
    }
  }
}

}  // namespace sl
