#pragma once

namespace sl {

// Makes the level list asset and the tutorial loadable from content files.
void registerTutorialAndLevelList();

}  // namespace sl
