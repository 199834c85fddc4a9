#pragma once
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// What a voice clip says, for its subtitle.
struct VoiceLine {
  static void reflect(Reflect<VoiceLine>& r);
  // The clip's name ("VoiceAlert1").
  std::string clip;
  // Short: the subtitle shows at most two lines.
  std::string text;
};

// The soldiers' spoken lines (content/assets/VoiceLines.json), written beside the phonemes the
// sound generator speaks them from.
class VoiceLines : public Asset {
public:
  static void reflect(Reflect<VoiceLines>& r);

  // Named in front of every subtitle ("Soldier: ...").
  std::string speaker = "Soldier";
  std::vector<VoiceLine> lines;

  // "" for a clip without a line.
  const std::string& textOf(const std::string& clip) const;
};

}  // namespace sl
