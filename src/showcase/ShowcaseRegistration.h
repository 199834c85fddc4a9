#pragma once

namespace sl {

// The showcase scenes' components: the skin-painting character, the animation bench and the
// frame counter.
void registerShowcase();

}  // namespace sl
