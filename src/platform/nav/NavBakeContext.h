#pragma once
#include <Recast.h>

#include <string>

namespace sl {

// Recast reports why a step failed only through its context's log; this context keeps the
// latest error line so the failing call can be reported with the library's own words.
// One per baking thread: Recast contexts are not shared.
class NavBakeContext : public rcContext {
public:
  NavBakeContext() : rcContext(true) {}

  // The library's latest error line, or "<call> failed" when it gave none.
  std::string failure(const char* call) const;

protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override;
  void doResetLog() override { lastError_.clear(); }

private:
  std::string lastError_;
};

}  // namespace sl
