#pragma once

namespace sl {

// Makes the advert settings asset loadable and adds the console commands that steer the
// simulated providers:
//   ads-load-delay SECONDS [rewarded|video]          real seconds a load takes
//   ads-load-fails true|false [rewarded|video]       loads answer "no fill" while true
//   ads-next-result finished|skipped|failed [rewarded|video]   how the next shown advert ends
//   ads-wait                                         block until every due answer was delivered
// Without the SDK word a command sets both. Once per run; later calls do nothing.
void registerAdsPlatform();

}  // namespace sl
