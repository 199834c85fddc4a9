#pragma once
#include "Random.h"
#include "Signal.h"

namespace sl::soundgen::effects {

// Working a rifle: the magazine drops out, a fresh one seats with a thud and a latch, the bolt
// is pulled back and run home.
Signal reload(Random& random);
// The hammer falling on an empty chamber: one small, dry metal click.
Signal dryFire(Random& random);
// A bullet striking: a dull, low impact with a spray of grit.
Signal bulletHit(Random& random);

}  // namespace sl::soundgen::effects
