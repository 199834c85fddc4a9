/*
 * Binds the voice line fields to their names in the data and finds a clip's text by a linear
 * search in which the first match wins.
 */
#include "npc/VoiceLines.h"

namespace sl {

void VoiceLine::reflect(Reflect<VoiceLine>& r) { r.field("clip", &VoiceLine::clip).field("text", &VoiceLine::text); }

void VoiceLines::reflect(Reflect<VoiceLines>& r) {
  r.field("speaker", &VoiceLines::speaker).field("lines", &VoiceLines::lines);
}

const std::string& VoiceLines::textOf(const std::string& clip) const {
  // Static because a reference to it is returned.
  static const std::string none;
  for (const VoiceLine& line : lines)
    if (line.clip == clip) return line.text;
  return none;
}

}  // namespace sl
