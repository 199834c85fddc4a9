#pragma once
#include <string_view>

#include "Random.h"
#include "Signal.h"

namespace sl::soundgen {

// A shouted line from a phoneme string such as "h e:170 i:70 . o:140 v uh r": symbols from the
// table in VoiceSynth.cpp, an optional ":milliseconds" each, "." a pause. A buzz at a rising and
// falling pitch runs through three formant resonators gliding between the vowels' targets;
// consonants are shaped noise. The seed picks the speaker (pitch, vocal-tract size, pace).
// Throws std::invalid_argument naming an unknown symbol.
Signal speak(std::string_view phonemes, Random& random);

}  // namespace sl::soundgen
