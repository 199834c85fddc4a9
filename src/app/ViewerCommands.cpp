/*
 * Puts two switches on the console, one for the free camera and one for keeping level runs. Each
 * handler turns its single argument into a bool through onOrOff, then drives services of the
 * engine in the console context; a wrong word or an unfit state throws CommandError before a
 * service is changed.
 */
#include "app/ViewerCommands.h"

#include <mutex>

#include "app/FreeCamera.h"
#include "app/LevelRuns.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

bool onOrOff(const std::string& usage, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 1);
  if (args[0] != "on" && args[0] != "off") throw CommandError(usage + ": expected on or off, got \"" + args[0] + "\"");
  return args[0] == "on";
}

void freeCameraCommand(ConsoleContext& context, const std::vector<std::string>& args) {
  const bool on = onOrOff("free-camera on|off", args);
  // Watching a replay, the viewer already holds the devices and hands them on.
  const bool viewing = context.engine.service<ReplayViewer>().viewing();
  context.engine.service<FreeCamera>().setOn(on, !viewing);
}

void keepRunsCommand(ConsoleContext& context, const std::vector<std::string>& args) {
  const bool on = onOrOff("keep-runs on|off", args);
  LevelRuns& runs = context.engine.service<LevelRuns>();
  if (!on) {
    runs.finishRun();
    runs.stopKeeping();
    return;
  }
  // A recording that LevelRuns runs itself passes, so a second "on" during a kept run is not
  // refused.
  if (context.engine.service<ReplayRecorder>().recording() && !runs.recordingRun())
    throw CommandError("keep-runs: not while --record records the run");
  if (!runs.home()) throw CommandError("keep-runs: this run has no data folder");
  runs.keepIn(*runs.home(), context.stepSeconds);
}

}  // namespace

void registerViewerCommands() {
  // Later calls, even from other threads, add nothing.
  static std::once_flag once;
  std::call_once(once, [] {
    Console::addCommand("free-camera", "free-camera on|off", freeCameraCommand);
    Console::addCommand("keep-runs", "keep-runs on|off", keepRunsCommand);
  });
}

}  // namespace sl
