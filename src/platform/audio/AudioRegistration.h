#pragma once

namespace sl {

// Makes AudioSource and AudioListener loadable by name, adds the console's
// `expect-music CLIP VOLUME` and shows a source's clip and state in `print PATH`. Once per run;
// later calls do nothing.
void registerAudioComponents();

}  // namespace sl
