#pragma once

namespace sl {

// Makes AudioSource and AudioListener loadable by name, adds the console's
// `expect-music CLIP VOLUME` and shows a source's clip and state in `print PATH`.
void registerAudioComponents();

}  // namespace sl
