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
// A rifle shot: a broadband crack, a noise blast whose brightness falls away, a low thump, and
// a dark tail with two late echoes off distant terrain.
Signal gunShot(Random& random);
// One footstep on grit: heel thud, a softer toe, and a scatter of tiny crunches between.
Signal footStep(Random& random);

}  // namespace sl::soundgen::effects
