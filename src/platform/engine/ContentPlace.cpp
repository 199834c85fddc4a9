/*
 * Finds where in a content file a ContentError points, so that its message can name a line and the
 * objects around it. describe() asks of(), which reads the file again and passes its text and the
 * adjusted JSON pointer to find(). That splits the pointer into tokens and follows them twice:
 * over the raw text for the line, as a parsed Json value keeps no positions, then over the parsed
 * tree for object names. Without a line there are no names either, and describe() returns the
 * error's own message.
 */
#include "platform/engine/ContentPlace.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Content.h"
#include "platform/engine/Printable.h"

namespace sl {
namespace {

using Json = nlohmann::json;

// Splits at each '/' and undoes the pointer escapes, ~1 for '/' and ~0 for '~': "/objects/2/a~1b"
// gives "objects", "2", "a/b". The loop runs one step past the end so that the last token is
// pushed too.
std::vector<std::string> tokensOf(const std::string& pointer) {
  std::vector<std::string> tokens;
  if (pointer.empty() || pointer[0] != '/') return tokens;
  std::string token;
  for (size_t i = 1; i <= pointer.size(); ++i) {
    if (i == pointer.size() || pointer[i] == '/') {
      tokens.push_back(token);
      token.clear();
    } else if (pointer[i] == '~' && i + 1 < pointer.size()) {
      token += pointer[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      token += pointer[i];
    }
  }
  return tokens;
}

// Walks JSON text only as far as it must: down the path, skipping every other value whole.
// The text parsed once already, so it is well formed; a surprise ends the walk with no line.
class LineScanner {
public:
  // Keeps only a view, so the text must outlive the scanner.
  explicit LineScanner(std::string_view text) : text_(text) {}

  // Gives the 1-based line where the value starts, not its key. The walk moves at_ and line_
  // forward and never resets them, so a scanner answers one call.
  std::optional<int> lineOf(const std::vector<std::string>& tokens) {
    space();
    for (const std::string& token : tokens) {
      if (!enter(token)) return std::nullopt;
      space();
    }
    if (at_ >= text_.size()) return std::nullopt;
    return line_;
  }

private:
  // Moves from the start of an object or array to the start of the member the token names. False
  // means there is no such member, or that the value here is a scalar and has none.
  bool enter(const std::string& token) {
    if (peek() == '{') {
      ++at_;
      for (space(); peek() == '"'; space()) {
        const std::string key = string();
        space();
        if (peek() != ':') return false;
        ++at_;
        space();
        if (key == token) return true;
        if (!skipValue() || !nextMember()) return false;
      }
      return false;
    }
    if (peek() == '[') {
      ++at_;
      size_t index = 0;
      try {
        index = std::stoul(token);
      } catch (const std::exception&) {
        return false;
      }
      space();
      for (size_t i = 0; i < index; ++i)
        if (!skipValue() || !nextMember()) return false;
      // For index 0 the loop above checks nothing, so this is what rejects an empty array.
      return peek() != ']' && at_ < text_.size();
    }
    return false;
  }

  // After a value: a comma goes on to the next member; anything else ends the list.
  bool nextMember() {
    space();
    if (peek() != ',') return false;
    ++at_;
    space();
    return true;
  }

  // Nested values are skipped by counting depth rather than by recursion, so deep nesting uses no
  // extra stack. Both bracket kinds share one count, which is enough for well-formed text.
  bool skipValue() {
    const char c = peek();
    if (c == '"') {
      string();
      return true;
    }
    if (c == '{' || c == '[') {
      int depth = 0;
      while (at_ < text_.size()) {
        const char d = text_[at_];
        // Strings are stepped over whole, since a bracket inside one must not change the depth.
        if (d == '"') {
          string();
          continue;
        }
        if (d == '\n') ++line_;
        if (d == '{' || d == '[') ++depth;
        if (d == '}' || d == ']') --depth;
        ++at_;
        if (depth == 0) return true;
      }
      return false;
    }
    // A number, true, false or null ends before the comma, bracket or space, which stays unread
    // for nextMember().
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' && !isSpace(text_[at_]))
      ++at_;
    return true;
  }

  // Expects at_ on the opening quote and leaves it after the closing one. Stepping past a
  // backslash keeps \" from ending the string.
  std::string string() {
    std::string out;
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      out += text_[at_++];
    }
    ++at_;
    return out;
  }

  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void space() {
    for (; at_ < text_.size() && isSpace(text_[at_]); ++at_)
      if (text_[at_] == '\n') ++line_;
  }
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
};

// Instances carry their template's name when they are given none.
std::string objectName(const Json& object, const std::string& index) {
  for (const char* key : {"name", "id"})
    if (auto found = object.find(key); found != object.end() && found->is_string()) {
      // A name the loader refuses names nothing a designer could look for.
      const std::string& name = found->get_ref<const std::string&>();
      if (!name.empty() && name.find('/') == std::string::npos) return name;
    }
  if (auto found = object.find("template"); found != object.end() && found->is_string()) {
    const std::string& name = found->get_ref<const std::string&>();
    // Keeps the part after the last slash: "ui/btnPlay" gives "btnPlay". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, so the whole name is kept.
    return name.substr(name.rfind('/') + 1);
  }
  return "#" + index;
}

// Joins the names of the objects passed on the way down: in a template "Panel" whose child 1 is
// "btnPlay", /children/1/components/0 gives "Panel/btnPlay". A token that cannot be followed ends
// the walk but keeps the names found so far.
std::string namesOf(const std::string& text, const std::vector<std::string>& tokens) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return "";
  std::vector<std::string> names;
  // A template file is one object; a scene file lists its objects.
  if (root.is_object() && !root.contains("objects") && (root.contains("children") || root.contains("components")))
    names.push_back(objectName(root, "0"));
  const Json* at = &root;
  std::string parentKey;
  for (const std::string& token : tokens) {
    if (at->is_object()) {
      auto found = at->find(token);
      if (found == at->end()) break;
      parentKey = token;
      at = &*found;
    } else if (at->is_array()) {
      size_t index = 0;
      try {
        index = std::stoul(token);
      } catch (const std::exception&) {
        break;
      }
      if (index >= at->size()) break;
      at = &(*at)[index];
      // Only elements of an "objects" or "children" array count as scene objects; an element of
      // "components", say, adds no name.
      if ((parentKey == "objects" || parentKey == "children") && at->is_object())
        names.push_back(objectName(*at, token));
      parentKey.clear();
    } else {
      break;
    }
  }
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
  return joined;
}

}  // namespace

ContentPlace ContentPlace::find(const std::string& text, const std::string& pointer) {
  const std::vector<std::string> tokens = tokensOf(pointer);
  ContentPlace place;
  // The whole file is no place in it: its first line would only mislead.
  if (tokens.empty()) return place;
  place.line = LineScanner(text).lineOf(tokens);
  if (place.line) place.names = namesOf(text, tokens);
  return place;
}

ContentPlace ContentPlace::of(const ContentError& error) {
  constexpr std::string_view kFolder = "content/";
  constexpr std::string_view kTemplates = "content/templates/";
  // A template is read as a list of its one object, and its paths begin with that list's /0.
  constexpr std::string_view kTemplateRoot = "/0";
  const std::string& file = error.file();
  if (!file.starts_with(kFolder)) return {};
  std::ifstream in(Content::directory() / file.substr(kFolder.size()), std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  std::string pointer = error.pointer();
  // "/0/children/1" becomes "/children/1", which fits the file's text. The slash in the second
  // test keeps a token that merely starts with 0 from being cut.
  if (file.starts_with(kTemplates) &&
      (pointer == kTemplateRoot || pointer.starts_with(std::string(kTemplateRoot) + "/")))
    pointer.erase(0, kTemplateRoot.size());
  return find(text.str(), pointer);
}

std::string ContentPlace::describe(const ContentError& error) {
  const ContentPlace place = of(error);
  if (!place.line) return error.what();
  // The error's getters return the raw strings, so each part is escaped and cut again here, as are
  // the names, which come from the file itself.
  std::string line = printable(error.file(), ContentError::kPathLimit) + ":" + std::to_string(*place.line) + ": ";
  if (!place.names.empty()) line += printable(place.names, ContentError::kPathLimit) + ": ";
  return line + printable(error.pointer().empty() ? "/" : error.pointer(), ContentError::kPathLimit) + ": " +
         printable(error.problem(), ContentError::kProblemLimit);
}

}  // namespace sl
