#include "platform/fps/MagazineCheck.h"

#include <sstream>

#include "platform/engine/LoadContext.h"

namespace sl {
namespace {

// As written in a content file: -1.3, not -1.300000.
std::string shortNumber(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void requireMagazine(LoadContext& context, const std::string& magazineField, int magazine, const std::string& round,
                     const std::string& intervalField, float interval) {
  if (magazine < 1) {
    LoadContext::Step step(context, magazineField);
    context.fail("a weapon needs a magazine of at least 1 " + round + ", got " + std::to_string(magazine));
  }
  if (!(interval >= 0.f)) {
    LoadContext::Step step(context, intervalField);
    context.fail("expected 0 or more seconds between shots, got " + shortNumber(interval));
  }
}

}  // namespace sl
