#pragma once

namespace sl {

// Makes the store settings and the share window loadable, gives the application its package
// identifier from the store settings and the desktop's link opener, and adds the console's
//   expect-share "TITLE" "TEXT"   exactly one share request since the previous expect-share,
//                                 with that title and text
//   expect-url URL                exactly one link opened since the previous expect-url: URL
// Once per run; later calls do nothing.
void registerShareModule();

}  // namespace sl
