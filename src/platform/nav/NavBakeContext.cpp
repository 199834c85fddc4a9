/*
 * Keeps the newest Recast error line as the reason for a failed step, with the call's name as
 * fallback.
 */
#include "platform/nav/NavBakeContext.h"

namespace sl {

std::string NavBakeContext::failure(const char* call) const {
  if (!lastError_.empty()) return lastError_;
  return std::string(call) + " failed";
}

void NavBakeContext::doLog(const rcLogCategory category, const char* message, const int length) {
  if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<size_t>(length));
}

}  // namespace sl
