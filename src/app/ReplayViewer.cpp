/*
 * Plays a recorded run back inside the running game, then returns the player to where the run
 * ended. begin swaps in a scratch store, prepares the engine and starts the ReplayPlayer; end
 * plays what is left and undoes the swaps. Key presses in feed only set flags and speed, while
 * owed acts on them, calling begin and end and scaling real time into replay time.
 */
#include "app/ReplayViewer.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "app/FreeCamera.h"
#include "app/LevelRuns.h"
#include "app/ReplayPlayer.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "level/RunSummary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ReplayRequests.h"
#include "platform/input/InputService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "player/Bot.h"

namespace sl {

ReplayViewer::ReplayViewer(Engine& engine) : engine_(engine) {}

// The player's store is put back only if Prefs still points at the replay's, so one put in use
// since then stays.
ReplayViewer::~ReplayViewer() {
  // The player's store outlives the engine; it must not be left pointing at the replay's.
  if (viewing_ && Prefs::store() == store_.get()) Prefs::use(playerStore_);
}

void ReplayViewer::offerLevelRuns() {
  engine_.service<ReplayRequests>().setWatchable([this] {
    LevelRuns& runs = engine_.service<LevelRuns>();
    return viewing_ || runs.recordingRun() || runs.lastRun().has_value();
  });
}

double ReplayViewer::owed(double realSeconds) {
  // Asks are not taken while viewing; one raised by the record itself waits until end discards it.
  if (!viewing_ && engine_.service<ReplayRequests>().takeAsk()) begin();
  // Coming back waits for a load in flight: the rest of the record plays on the loaded level.
  if (viewing_ && returning_ && !engine_.scenes().loadInFlight()) end();
  // The free camera moves by real time, so it still flies while the replay is paused or slowed.
  engine_.service<FreeCamera>().advance(realSeconds);
  if (!viewing_) return realSeconds;
  return mayStep() ? realSeconds * speed() : 0.0;
}

bool ReplayViewer::mayStep() const {
  if (!viewing_) return true;
  return !paused_ && !returning_ && !engine_.service<ReplayPlayer>().finished();
}

// Turns owed time into whole steps and carries the rest. At half speed, calls add 0.5 each, giving
// 0 steps, then 1.
int ReplayViewer::stepsDue(double stepSeconds) {
  owedSteps_ += owed(stepSeconds) / stepSeconds;
  // The small margin absorbs rounding: ten additions of 0.1 come to just under 1 and must still
  // give a step. The remainder can then be slightly negative, so the next line stops it at 0.
  const double whole = std::floor(owedSteps_ + 1e-9);
  owedSteps_ = std::max(0.0, owedSteps_ - whole);
  return static_cast<int>(whole);
}

void ReplayViewer::begin() {
  LevelRuns& runs = engine_.service<LevelRuns>();
  // A run still being recorded is finished first, so that its file is there to load.
  const std::optional<std::filesystem::path> file = runs.recordingRun() ? runs.finishRun() : runs.lastRun();
  if (!file) {
    Log::warning("Watch replay: this run was not recorded");
    return;
  }
  ReplayFile replay;
  try {
    replay = ReplayFile::load(*file);
    scratch_ = std::make_unique<TempRoot>("sightline-watch");
  } catch (const std::runtime_error& error) {
    Log::warning(std::string("Watch replay: ") + error.what());
    return;
  }
  // Until this has succeeded nothing of the player's has changed, so the failures above and below
  // can simply return.
  store_ = KeyValueStore::open(scratch_->path() / DataFolder::storeFileName);
  if (!store_) {
    Log::warning("Watch replay: no store for the replay (the log above says why)");
    scratch_.reset();
    return;
  }
  // Kept before the swap, as end and the destructor need it to switch back.
  playerStore_ = Prefs::store();
  Prefs::use(store_.get());
  runs.setPaused(true);
  stepSeconds_ = replay.header.settings.value("stepSeconds", 1.0 / 60.0);
  totalSteps_ = replay.steps;
  viewing_ = true;
  paused_ = returning_ = false;
  speed_ = kNormalSpeed;
  owedSteps_ = 0.0;
  Log::info("Watching replay");
  // The record starts from an engine at rest, as a fresh one is: the bot that played forgets
  // its run and lets go, and no device still holds anything.
  engine_.service<Bot>().setActive(false);
  engine_.service<InputService>().releaseAll();
  // Must follow the store swap, since it writes the recorded values through Prefs, and precede the
  // move of the replay.
  ReplaySession::prepare(engine_, replay.header);
  // With false the game is not told to quit at the end; mayStep turns false and the last state
  // stays in view.
  engine_.service<ReplayPlayer>().start(std::move(replay), commandOutput_, false);
  engine_.service<InputService>().setShutOutListener([this](const InputEvent& event) { feed(event); });
}

void ReplayViewer::end() {
  ReplayPlayer& player = engine_.service<ReplayPlayer>();
  // The rest of the record, at once: the world comes back to where the run left it.
  while (!player.finished()) engine_.step(stepSeconds_);
  if (player.divergence()) Log::warning("Watch replay: " + *player.divergence());
  engine_.service<FreeCamera>().setOn(false, false);
  InputService& input = engine_.service<InputService>();
  // Removed before player.stop() opens live input again.
  input.setShutOutListener(nullptr);
  player.stop();
  // The order matters: Prefs lets go of the replay's store, then the store closes, then its folder
  // goes.
  Prefs::use(playerStore_);
  store_.reset();
  scratch_.reset();
  // prepare had loaded the recorded bindings; with Prefs back on the player's store, this brings
  // back the player's own.
  input.reloadBindings();
  engine_.service<LevelRuns>().setPaused(false);
  // The record's own click on the button, played back, asks again: not an ask of the player's.
  engine_.service<ReplayRequests>().takeAsk();
  viewing_ = returning_ = paused_ = false;
  Log::info("Back from the replay");
}

void ReplayViewer::feed(const InputEvent& event) {
  if (!viewing_) return;
  FreeCamera& camera = engine_.service<FreeCamera>();
  if (event.kind == InputEvent::Kind::Keyboard && event.down) {
    switch (event.code) {
      // Only noted here; owed ends the viewing once no scene load is in flight.
      case SDL_SCANCODE_ESCAPE: returning_ = true; return;
      case SDL_SCANCODE_SPACE:
        paused_ = !paused_;
        Log::info(paused_ ? "Replay paused" : "Replay going on");
        return;
      // speed_ is unsigned, so going below 0 would wrap round to a huge index into kSpeeds.
      case SDL_SCANCODE_LEFT: setSpeed(speed_ > 0 ? speed_ - 1 : 0); return;
      case SDL_SCANCODE_RIGHT: setSpeed(std::min(speed_ + 1, kSpeeds.size() - 1)); return;
      case SDL_SCANCODE_C: camera.setOn(!camera.on(), false); return;
      default: break;
    }
  }
  // Gets whatever is not a viewer key press, including the releases of the viewer's own keys.
  camera.feed(event);
}

void ReplayViewer::setSpeed(std::size_t speed) {
  speed_ = speed;
  Log::info("Replay at " + speedText());
}

std::string ReplayViewer::speedText() const {
  char text[16];
  // %g drops trailing zeros: 0.5 shows as "x0.5" and 2 as "x2".
  std::snprintf(text, sizeof text, "x%g", speed());
  return text;
}

// Times come from step counts, not the engine clock, which may start above zero: 600 steps of 1/60
// s show as 10 seconds.
std::string ReplayViewer::bar() const {
  const std::uint64_t steps = engine_.service<ReplayPlayer>().steps();
  std::string text =
      "REPLAY " + RunSummary::clockText(static_cast<float>(static_cast<double>(steps) * stepSeconds_)) + " / " +
      RunSummary::clockText(static_cast<float>(static_cast<double>(totalSteps_) * stepSeconds_)) + "  " + speedText();
  if (paused_) text += "  PAUSED";
  if (engine_.service<FreeCamera>().on()) text += "  FREE CAMERA";
  return text;
}

void ReplayViewer::drawBar() const {
  if (!viewing_) return;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  // The bottom middle: the level's own counters and buttons sit along the top.
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y - 12),
                          ImGuiCond_Always, ImVec2(0.5f, 1.f));
  ImGui::SetNextWindowBgAlpha(0.6f);
  if (ImGui::Begin("##replay-bar", nullptr, flags)) {
    ImGui::TextUnformatted(bar().c_str());
    ImGui::TextUnformatted("Space pause   Left/Right speed   C free camera   Esc back");
  }
  // ImGui needs End after every Begin, even one that returned false.
  ImGui::End();
}

}  // namespace sl
