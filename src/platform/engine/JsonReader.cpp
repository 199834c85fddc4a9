/*
 * Parses JSON into a tree while enforcing size limits and refusing repeated keys, and reports
 * errors by file and JSON path. Parser events go through LimitedBuilder, which keeps a stack of
 * open containers and then lets its nlohmann base class build the tree. readJsonFile turns file
 * problems into ContentError and hands the bytes to the same parser.
 */
#include "platform/engine/JsonReader.h"

#include "platform/engine/RegularFile.h"

#include <set>
#include <vector>

namespace sl {
namespace {

// nlohmann's own tree builder, watched on the way: the path of the value being read is kept so
// that a limit or a number overflow is reported where it happens.
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
  LimitedBuilder(Json& tree, const std::string& file) : Base(tree), file_(file) {}

  bool null() { return value() && Base::null(); }
  bool boolean(bool v) { return value() && Base::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return value() && Base::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value() && Base::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return value() && Base::number_float(v, s); }
  bool string(Json::string_t& v) {
    // Counted before the length check, so that a failure inside an array names this element and
    // not the one before.
    value();
    if (v.size() > JsonLimits::maxStringLength)
      fail(pointer(), "a string longer than " + std::to_string(JsonLimits::maxStringLength) + " bytes");
    return Base::string(v);
  }
  bool binary(Json::binary_t& v) { return value() && Base::binary(v); }
  bool start_object(std::size_t size) {
    open(false);
    return Base::start_object(size);
  }
  bool key(Json::string_t& v) {
    if (v.size() > JsonLimits::maxStringLength)
      fail(pointer(), "a key longer than " + std::to_string(JsonLimits::maxStringLength) + " bytes");
    // Stored before the duplicate check so the path ends in the repeated key: a second "a" inside
    // "b" is reported at /b/a.
    frames_.back().key = v;
    // nlohmann keeps the last of two equal keys without a word; a designer meant only one.
    if (!frames_.back().keys.insert(v).second) fail(pointer(), "a second \"" + v + "\" in the same object");
    return Base::key(v);
  }
  bool end_object() {
    // The parent frame is on top again, its count or key still naming the container just closed.
    frames_.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t size) {
    open(true);
    return Base::start_array(size);
  }
  bool end_array() {
    frames_.pop_back();
    return Base::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& error) {
    if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>) {
      // An overflowing number never reaches number_float, so it is counted here. In [1, 1e999] the
      // count becomes 2 and the path is /1.
      value();
      fail(pointer(), "number too large: " + token);
    }
    fail("", std::string("malformed JSON: ") + error.what());
  }

private:
  struct Frame {
    bool array;
    std::size_t count = 0;       // elements begun so far (arrays)
    std::string key;             // member being read (objects)
    std::set<std::string> keys;  // members read so far (objects)
  };

  // A value begins inside the innermost container: count it against the array limit.
  bool value() {
    // The root value and object members are not counted; only array elements are.
    if (frames_.empty() || !frames_.back().array) return true;
    Frame& top = frames_.back();
    ++top.count;
    if (top.count > JsonLimits::maxArrayLength)
      fail(pointer(), "an array longer than " + std::to_string(JsonLimits::maxArrayLength) + " elements");
    return true;
  }
  void open(bool array) {
    // The new container is an element of its parent, so it is counted before its own frame is
    // pushed.
    value();
    // Checked before the push: with 100 containers open, the next one fails.
    if (frames_.size() >= JsonLimits::maxDepth)
      fail(pointer(), "values nested deeper than " + std::to_string(JsonLimits::maxDepth) + " levels");
    frames_.push_back(Frame{array, 0, {}, {}});
  }
  std::string pointer() const {
    std::string path;
    // An array's count already includes the current element, hence the minus one: the third
    // element has count 3 and gives step 2. value() must therefore have run first.
    for (const Frame& frame : frames_)
      LoadContext::appendStep(path, frame.array ? std::to_string(frame.count - 1) : frame.key);
    return path;
  }
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
    throw ContentError(file_, pointer, what);
  }

  // A reference, so the name passed in must outlive the builder.
  const std::string& file_;
  std::vector<Frame> frames_;
};

}  // namespace

Json parseJsonWithinLimits(std::string_view text, const std::string& file) {
  Json root;
  LimitedBuilder builder(root, file);
  // The returned flag is not needed, because parse_error throws instead of returning false.
  Json::sax_parse(text, &builder);
  return root;
}

Json readJsonFile(const std::filesystem::path& path, const std::string& shown) {
  // Errors carry the shown name, while path is used only for reading.
  const RegularFile::Contents contents = RegularFile::read(path);
  switch (contents.status) {
    case RegularFile::Status::Read: break;
    case RegularFile::Status::Missing: throw ContentError(shown, "", "no such file");
    case RegularFile::Status::NotRegular: throw ContentError(shown, "", contents.problem + ", not a regular file");
    case RegularFile::Status::Failed: throw ContentError(shown, "", "cannot be read: " + contents.problem);
  }
  return parseJsonWithinLimits(contents.bytes, shown);
}

}  // namespace sl
