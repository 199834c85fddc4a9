/*
 * Gives each show result a lower-case word for messages; a value outside the enumerators becomes
 * "unknown".
 */
#include "platform/ads/ShowResult.h"

namespace sl {

const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "unknown";
}

}  // namespace sl
