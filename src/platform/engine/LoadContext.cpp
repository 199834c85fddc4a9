#include "platform/engine/LoadContext.h"

#include "platform/engine/ObjectIds.h"

namespace sl {

std::string describeJsonType(const Json& value) {
  std::string text = value.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

void LoadContext::expected(const std::string& what, const Json& got) const {
  fail("expected " + what + ", got " + describeJsonType(got));
}

GameObject* LoadContext::object(const std::string& reference) const {
  static const ObjectIds none;  // a file without objects: its message for every reference
  std::string problem;
  if (GameObject* found = resolve_ ? resolve_(reference, problem) : none.resolve(reference, problem)) return found;
  fail(problem);
}

LoadContext::Step::Step(LoadContext& context, const std::string& key)
    : context_(context), previous_(context.pointer_.size()) {
  context_.pointer_ += '/';
  // JSON pointer escaping keeps the path usable with nlohmann's json_pointer.
  for (char c : key) {
    if (c == '~') context_.pointer_ += "~0";
    else if (c == '/') context_.pointer_ += "~1";
    else context_.pointer_ += c;
  }
}

}  // namespace sl
