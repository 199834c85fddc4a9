#pragma once
#include "Random.h"
#include "Signal.h"

namespace sl::soundgen {

// One note each, as a signal that starts at the note's onset and includes its release tail.
// seconds is the held length; velocity in (0, 1].
namespace instruments {

// Electric-piano-like FM tone: bright attack mellowing as it rings.
Signal electricPiano(float hz, float seconds, float velocity);
// Glassy FM bell for arpeggios.
Signal bell(float hz, float seconds, float velocity);
// Two slightly detuned band-limited saws through a low-pass that opens on the attack, with a
// late vibrato: a synth lead that sings.
Signal lead(float hz, float seconds, float velocity, Random& random);
// Square lead, hollow and retro.
Signal squareLead(float hz, float seconds, float velocity);
// Saw bass through a plucked low-pass, with a sine sub-octave underneath.
Signal bass(float hz, float seconds, float velocity);
// Detuned saw pad, slow attack and release.
Signal pad(float hz, float seconds, float velocity, Random& random);

Signal kick(float velocity);
Signal snare(float velocity, Random& random);
Signal hat(float velocity, bool open, Random& random);

}  // namespace instruments
}  // namespace sl::soundgen
