#pragma once

namespace sl {

// What a rewarded-ad load asks for. The game asks for the default request: no targeting, no
// keywords, so the provider serves every request alike.
struct AdRequest {};

}  // namespace sl
