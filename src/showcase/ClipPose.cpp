/*
 * While a clip plays, each update passes its pose and normalized time to the model; otherwise the
 * model is left alone.
 */
#include "showcase/ClipPose.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/render/CharacterModel.h"

namespace sl {
namespace {

PoseState poseFor(const std::string& clip) {
  // "Soldier_Run" gives "Run". Without an underscore the search returns npos, and npos + 1 wraps
  // to 0, so the whole name is the word.
  const std::string word = clip.substr(clip.find_last_of('_') + 1);
  if (word == "Idle") return PoseState::Idle;
  if (word == "Walk") return PoseState::Walk;
  if (word == "Run") return PoseState::Run;
  return PoseState::Attack;
}

}  // namespace

void ClipPose::onStart() {
  player_ = getComponent<ClipPlayer>();
  model_ = gameObject().getComponentInChildren<CharacterModel>();
}

void ClipPose::onUpdate() {
  if (!player_ || !model_ || !player_->isPlaying()) return;
  const std::string& clip = player_->currentClip();
  model_->setPose(poseFor(clip), player_->normalizedTime(clip));
}

}  // namespace sl
