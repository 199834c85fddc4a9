#include "platform/engine/LoadContext.h"

#include <sstream>

#include "platform/engine/ObjectIds.h"

namespace sl {

std::string describeJsonType(const Json& value) {
  // Text read from a console line need not be UTF-8; the message escapes what is replaced here.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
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
  appendStep(context_.pointer_, key);
}

std::string LoadContext::numberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void LoadContext::appendStep(std::string& pointer, std::string_view key) {
  pointer += '/';
  // JSON pointer escaping keeps the path usable with nlohmann's json_pointer.
  for (char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
}

}  // namespace sl
