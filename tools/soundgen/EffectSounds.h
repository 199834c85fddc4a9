#pragma once
#include "Random.h"
#include "Signal.h"

namespace sl::soundgen::effects {

// A short, dry UI tick: a click of noise over two quickly damped high partials.
Signal buttonClick(Random& random);
// A window sliding in: a short rising swish of air under a soft bell.
Signal panelOpen(Random& random);
// A reward: two bright bell notes a fifth apart.
Signal checkpoint(Random& random);
// How one weapon's report differs from another's.
struct ShotVoice {
  float crack = 1.2f;          // level of the supersonic crack
  float blastSeconds = 0.07f;  // decay time of the muzzle blast
  float thumpHz = 42.f;        // pitch the low thump settles to
  float tailSeconds = 0.35f;   // decay time of the rolling tail
  float echo = 1.f;            // scales the two late echoes
};
// A rifle shot: a broadband crack, a noise blast whose brightness falls away, a low thump, and
// a dark tail with two late echoes off distant terrain.
Signal gunShot(Random& random, const ShotVoice& voice);
Signal gunShot(Random& random);
// A shot that struck a soldier: a short dry tick with a high ping.
Signal hitMarker(Random& random);
// A kill: a lower, fuller thud under a bright double tick.
Signal killConfirm(Random& random);
// A head kill: a ringing bell struck hard, over the kill's thud.
Signal headshot(Random& random);
// The player struck: a dull body thump with a short breathy gasp.
Signal playerHurt(Random& random);
// A breath drawn in through the nose, and let out again.
Signal breathIn(Random& random);
Signal breathOut(Random& random);
// One footstep on grit: heel thud, a softer toe, and a scatter of tiny crunches between.
Signal footStep(Random& random);

}  // namespace sl::soundgen::effects
