#include "app/ReplayPlayer.h"

#include <cstdio>

#include "app/StateDigest.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputService.h"

namespace sl {
namespace {

// A console line that splits back into exactly these words.
std::string joinWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    if (!word.empty() && word.find_first_of(" \t\"#\\") == std::string::npos) {
      line += word;
      continue;
    }
    line += '"';
    for (char c : word) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

std::optional<std::string> ReplayPlayer::refusal(const ReplayFile::Header& header, bool checkBuild) {
  // Content first: it is what a player chose, and a build changes with every code change.
  if (header.contentDigest != ReplayFile::digestContent(Content::directory()))
    return "recorded with other content than " + Content::directory().string();
  if (checkBuild && header.build != ReplayFile::currentBuild())
    return "recorded by " + header.build + ", this is " + ReplayFile::currentBuild();
  return std::nullopt;
}

void ReplayPlayer::start(ReplayFile replay, std::ostream& out, bool quitAtEnd) {
  replay_ = std::move(replay);
  out_ = &out;
  steps_ = 0;
  playing_ = true;
  quitAtEnd_ = quitAtEnd;
  leftAt_.reset();
  divergence_.reset();
  engine_.service<InputService>().setLiveInput(false);
}

void ReplayPlayer::stop() {
  playing_ = false;
  engine_.service<InputService>().setLiveInput(true);
}

void ReplayPlayer::beforeStep(Engine& engine) {
  if (!playing_ || finished()) return;
  auto it = replay_.inputs.find(steps_ + 1);
  if (it == replay_.inputs.end()) return;
  InputService& input = engine.service<InputService>();
  for (const InputEvent& event : it->second.events) input.apply(event);
  if (it->second.commands.empty()) return;
  // The step that ran after a command in the recorded run is this one: time stands still here.
  ConsoleContext context{engine, [](int) {}, engine.clock().unscaledDeltaTime, *out_};
  input.setLiveInput(true);
  for (const auto& words : it->second.commands) {
    try {
      Console::execute(context, joinWords(words));
    } catch (const std::runtime_error&) {
      // A command's own check after its frames (scene's "is it loaded") fails with time
      // standing still; what it did is done, and the digests judge the outcome.
    }
  }
  input.setLiveInput(false);
}

void ReplayPlayer::afterStep(Engine& engine) {
  if (!playing_ || finished()) return;
  ++steps_;
  if (!leftAt_ && steps_ <= replay_.stepChecks.size() && replay_.stepChecks[steps_ - 1] != digest_.stepCheck()) {
    leftAt_ = steps_;
    leftAtSeconds_ = engine.clock().time;
  }
  if (auto digest = replay_.digests.find(steps_); digest != replay_.digests.end()) compare(digest->second);
  else if (leftAt_ && steps_ >= replay_.steps) diverge("a state the check of every step covers");
  if (finished() && quitAtEnd_) engine.requestQuit();
}

void ReplayPlayer::compare(const ReplayFile::Digest& recorded) {
  std::vector<StateDigest::Field> fields = digest_.fields(false);
  if (StateDigest::whole(fields) == recorded.whole) {
    // The check byte may have differed by a state the digest does not see; the digest holds.
    leftAt_.reset();
    return;
  }
  if (!leftAt_) {
    leftAt_ = steps_;
    leftAtSeconds_ = engine_.clock().time;
  }
  fields = digest_.fields(true);
  const std::size_t common = std::min(fields.size(), recorded.fields.size());
  for (std::size_t i = 0; i < common; ++i)
    if (static_cast<std::uint8_t>(fields[i].hash) != recorded.fields[i]) return diverge(fields[i].name);
  if (fields.size() != recorded.fields.size())
    return diverge("the characters in play (" + std::to_string(recorded.fields.size()) + " fields recorded, " +
                   std::to_string(fields.size()) + " now)");
  diverge("a field whose short hash happens to agree");
}

void ReplayPlayer::diverge(const std::string& field) {
  divergence_ =
      "replay diverged at step " + std::to_string(*leftAt_) + " (t = " + seconds(leftAtSeconds_) + " s): " + field;
}

}  // namespace sl
