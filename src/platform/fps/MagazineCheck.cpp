/*
 * Checks a firearm's magazine size and shot interval, reporting a fault under the field it came
 * from.
 */
#include "platform/fps/MagazineCheck.h"

#include "platform/engine/LoadContext.h"

namespace sl {
void requireMagazine(LoadContext& context, const std::string& magazineField, int magazine, const std::string& round,
                     const std::string& intervalField, float interval) {
  if (magazine < 1) {
    LoadContext::Step step(context, magazineField);
    context.fail("a weapon needs a magazine of at least 1 " + round + ", got " + std::to_string(magazine));
  }
  // Negated rather than written as interval < 0 so that NaN, which fails every comparison, is
  // refused too.
  if (!(interval >= 0.f)) {
    LoadContext::Step step(context, intervalField);
    context.fail("expected 0 or more seconds between shots, got " + LoadContext::numberText(interval));
  }
}

}  // namespace sl
