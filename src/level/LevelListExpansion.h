#pragma once
#include <string>

#include "platform/engine/LoadContext.h"

namespace sl {

// Builds a scene's levels from a level list: the scene file's entry {"levelList": "LIST"} turns
// into one inactive object per level of content/assets/LIST.json, made from its level file and
// placed LevelList::kLevelSpacing apart along x, and the scene's GameController gets one
// `levels` record per level from the level files' LevelEntry. The entry's "childrenOf" adds
// objects the scene wires to a level ({"levelObj0": [...]}). A scene without the entry is left
// as it is.
void expandLevelList(Json& scene, const std::string& file);

}  // namespace sl
