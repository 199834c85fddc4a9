#pragma once
#include <string>

namespace sl {

class LoadContext;

// A firearm read from content needs a magazine of at least one and no negative time between
// shots; each fault is a content error at its own field. `round` names what the magazine holds.
void requireMagazine(LoadContext& context, const std::string& magazineField, int magazine, const std::string& round,
                     const std::string& intervalField, float interval);

}  // namespace sl
