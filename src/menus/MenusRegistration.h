#pragma once

namespace sl {

// The front-end screens' components and the character list asset type.
void registerMenus();

}  // namespace sl
