/*
 * Turns a recorded run into a compact file and back, and names the build and content it was made
 * with. Encoding writes a magic, a JSON header and a zlib-packed body whose values are sorted into
 * columns. Decoding takes the same steps backwards and throws std::runtime_error on damaged data.
 * Writer and Reader, writeEvent and readEvent, encodeBody and decodeBody are mirror pairs: a
 * change to one side needs the same change in the other. The last functions hash the program's
 * code and the content folder, giving values to compare with a header's.
 */
#include "app/ReplayFile.h"

#include <link.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/StateHash.h"

#ifndef SIGHTLINE_VERSION
// Used when the build defines no version. It becomes part of currentBuild's text, so builds with
// different versions get different names even with equal code.
#define SIGHTLINE_VERSION "dev"
#endif

namespace sl {
namespace {

// An array of exactly eight characters with no terminating zero, so sizeof is the length written
// and compared.
constexpr char kMagic[8] = {'S', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};
// A replay of days of play is still far below this; a bigger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// A growing byte buffer. Numbers go through varint where they can; raw copies memory as it lies,
// in the machine's own byte order.
class Writer {
public:
  void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02, and anything below 128 is one byte.
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0,
  // 1, 2, 3. A plain cast would make -1 ten bytes long.
  void signedVarint(std::int64_t v) {
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void raw(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
  // Whole numbers (mouse pixels, window sizes, most positions) take a byte or two.
  void number(float v) {
    // The sign is folded in as in signedVarint, then one more shift leaves the lowest bit 0: 5
    // becomes 20 and -3 becomes 10. The limit keeps the result under 32 bits, five bytes at most,
    // and such whole floats convert to an integer and back exactly.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < float(1 << 30)) {
      const auto whole = static_cast<std::int64_t>(v);
      varint(((static_cast<std::uint64_t>(whole) << 1) ^ static_cast<std::uint64_t>(whole >> 63)) << 1);
      return;
    }
    // The tag 1 announces four raw bytes. It cannot be mistaken for a whole number, since those
    // are even.
    varint(1);
    raw(&v, sizeof v);
  }
  // The length goes first, so the text may hold any bytes, zeros included; encode stores the
  // packed body this way too.
  void text(const std::string& s) {
    varint(s.size());
    raw(s.data(), s.size());
  }
  std::string& bytes() { return out_; }

private:
  std::string out_;
};

// Walks over bytes it does not own, so the string behind the view has to outlive it. Every read
// checks the bytes left and throws std::runtime_error instead of passing the end.
class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}
  std::uint8_t byte() {
    need(1);
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Ten bytes at most, with shifts 0 to 63. If the tenth still says that more follow, the loop
    // ends and the number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      v |= std::uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) return v;
    }
    throw std::runtime_error("a number runs on past 64 bits");
  }
  std::int64_t signedVarint() {
    const std::uint64_t v = varint();
    // Undoes the folding: the right-hand term is 0 for an even v and all ones for an odd one, so 3
    // gives 1 with every bit flipped, which is -2.
    return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
  }
  // A count of items that each take at least one byte: never more than the bytes left.
  std::size_t count() {
    const std::uint64_t n = varint();
    // This bound lets callers size a container from the count: a damaged file cannot ask for more
    // items than it has bytes.
    if (n > in_.size() - at_)
      throw std::runtime_error("truncated: a count of " + std::to_string(n) + " runs past the end");
    return static_cast<std::size_t>(n);
  }
  void raw(void* data, std::size_t size) {
    need(size);
    std::copy_n(in_.data() + at_, size, static_cast<char*>(data));
    at_ += size;
  }
  float number() {
    const std::uint64_t tag = varint();
    if (tag == 1) {
      float v;
      raw(&v, sizeof v);
      // Positions, motion and sizes: a NaN or an infinity is no device's.
      if (!std::isfinite(v)) throw std::runtime_error("a number that is not finite");
      return v;
    }
    // Drops the tag bit, then unfolds the sign: 20 gives 10, which gives 5.
    const std::uint64_t z = tag >> 1;
    return static_cast<float>(static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1)));
  }
  std::string text() {
    const std::size_t size = count();
    std::string s(in_.substr(at_, size));
    at_ += size;
    return s;
  }
  bool atEnd() const { return at_ == in_.size(); }
  std::size_t left() const { return in_.size() - at_; }
  std::size_t offset() const { return at_; }

private:
  void need(std::size_t size) const {
    // Compared by subtraction because at_ + size could wrap for a huge size. at_ never passes the
    // end, so the difference cannot wrap.
    if (in_.size() - at_ < size) throw std::runtime_error("truncated");
  }
  std::string_view in_;
  std::size_t at_ = 0;
};

// The settings a replay applies before its first step, each of the type it is read as, so that
// a damaged or hand-made header is refused here rather than half applied.
void checkSettings(const nlohmann::json& settings) {
  // Throws std::runtime_error, which neither handler in decode catches, so the message arrives
  // without a second "broken header:" in front. Settings that are absent pass: each check applies
  // only to a key that is there.
  auto fail = [](const std::string& key, const char* expected) {
    throw std::runtime_error("broken header: settings/" + key + ": expected " + expected);
  };
  auto number = [](const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
  if (settings.contains("stepSeconds")) {
    const nlohmann::json& step = settings["stepSeconds"];
    // Zero is refused and one is allowed: 0.02 passes, 0 and 1.5 do not.
    if (!number(step) || step.get<double>() <= 0.0 || step.get<double>() > 1.0)
      fail("stepSeconds", "seconds in (0, 1]");
  }
  if (settings.contains("screenSize")) {
    const nlohmann::json& size = settings["screenSize"];
    // The shape and type tests come before the reads, so get never meets a value of another type.
    // Each side may be 1 to 65536.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
        size[0].get<std::int64_t>() <= 0 || size[1].get<std::int64_t>() <= 0 || size[0].get<std::int64_t>() > 65536 ||
        size[1].get<std::int64_t>() > 65536)
      fail("screenSize", "two whole numbers of pixels");
  }
  if (settings.contains("bot") && !settings["bot"].is_boolean()) fail("bot", "true or false");
  if (settings.contains("scene") && !settings["scene"].is_string()) fail("scene", "a scene name");
  if (settings.contains("store")) {
    if (!settings["store"].is_object()) fail("store", "an object");
    for (const auto& [key, value] : settings["store"].items()) {
      // Exactly one member, which names the type: {"int": 5} passes, while {"int": 1.5}, {"int":
      // 5, "float": 1} and a bare 5 are refused. The range test keeps the number within 32 bits.
      const bool isInt = value.is_object() && value.size() == 1 && value.contains("int") &&
                         value["int"].is_number_integer() && value["int"].get<std::int64_t>() >= INT32_MIN &&
                         value["int"].get<std::int64_t>() <= INT32_MAX;
      const bool isFloat = value.is_object() && value.size() == 1 && value.contains("float") && number(value["float"]);
      if (!isInt && !isFloat) fail("store/" + key, "{\"int\": N} or {\"float\": X}");
    }
  }
  if (settings.contains("bindings")) {
    if (!settings["bindings"].is_object()) fail("bindings", "an object");
    for (const auto& [button, input] : settings["bindings"].items())
      if (!input.is_string()) fail("bindings/" + button, "the name of a key or mouse button");
  }
  if (settings.contains("levelStatics")) {
    const nlohmann::json& statics = settings["levelStatics"];
    if (!statics.is_object() || (statics.contains("isComplete") && !statics["isComplete"].is_boolean()))
      fail("levelStatics", "an object with isComplete true or false");
    for (const char* count : {"enemyCount", "waveCount"})
      if (statics.contains(count) &&
          (!statics[count].is_number_integer() || statics[count].get<std::int64_t>() < INT32_MIN ||
           statics[count].get<std::int64_t>() > INT32_MAX))
        fail(std::string("levelStatics/") + count, "a whole number");
  }
  if (settings.contains("clock")) {
    const nlohmann::json& clock = settings["clock"];
    if (!clock.is_object()) fail("clock", "an object");
    // Every entry has to be a finite number, and frameCount also a whole one not below zero, so -1
    // and 2.0 are refused for it.
    for (const auto& [key, value] : clock.items())
      if (!number(value) || (key == "frameCount" && !value.is_number_unsigned())) fail("clock/" + key, "a number");
  }
}

// The body is kept in columns, each a run of values of one kind (the gaps between input steps,
// the events' heads, their x values, ...), so that the packer meets like beside like and a
// column of small numbers costs little more than its information.
enum Column : std::size_t {
  // The enumerators index the columns in memory and set their order in the file, so adding or
  // moving one changes the format. This first column holds the number of steps, then the step
  // checks behind their length.
  kChecks,
  kGaps,
  // The number of input steps, then for each its count of events and its count of commands.
  kCounts,
  kHeads,
  kCodes,
  kXs,
  kYs,
  kWords,
  // The number of digests, then for each the gap in steps since the last one and its number of
  // fields.
  kDigestSteps,
  kWholes,
  kFieldGaps,
  // Holds either a digest's whole fields or only the differences, as the field counts of two
  // neighbouring digests decide.
  kFields,
  kColumns
};

struct Columns {
  std::array<Writer, kColumns> out;
  Writer& operator[](Column c) { return out[c]; }
};

// A vector, as Reader has no default constructor. decodeBody fills it in Column order before
// anything indexes it.
struct ColumnReaders {
  std::vector<Reader> in;
  Reader& operator[](Column c) { return in[c]; }
};

// The head byte packs the kind into the low four bits, down into 0x10, mapped into 0x20 and change
// into the top two: kind 2, down, change 1 gives 0x52. The numbers of InputEvent::Kind are
// therefore part of the format and have to stay below 16.
void writeEvent(Columns& w, const InputEvent& e) {
  w[kHeads].byte(static_cast<std::uint8_t>(static_cast<unsigned>(e.kind) | (e.down ? 0x10u : 0u) |
                                           (e.mapped ? 0x20u : 0u) | (static_cast<unsigned>(e.change & 3u) << 6)));
  // Only the values a kind uses are written; the others come back as InputEvent's defaults. The
  // cases have to match readEvent's, or the columns drift out of step.
  switch (e.kind) {
    case InputEvent::Kind::Keyboard:
    case InputEvent::Kind::MouseButton: w[kCodes].signedVarint(e.code); return;
    case InputEvent::Kind::Touch:
      w[kCodes].signedVarint(e.code);
      w[kXs].number(e.value.x);
      w[kYs].number(e.value.y);
      return;
    case InputEvent::Kind::Wheel: w[kXs].number(e.value.x); return;
    case InputEvent::Kind::Pointer:
    case InputEvent::Kind::Motion:
    case InputEvent::Kind::ScreenSize:
      w[kXs].number(e.value.x);
      w[kYs].number(e.value.y);
      return;
    case InputEvent::Kind::FocusLost: return;
  }
}

InputEvent readEvent(ColumnReaders& r) {
  const std::uint8_t head = r[kHeads].byte();
  InputEvent e;
  const unsigned kind = head & 0x0fu;
  // Tested before the cast, so that no undefined kind reaches the switch. It relies on ScreenSize
  // being the last kind: one added after it would be refused here.
  if (kind > static_cast<unsigned>(InputEvent::Kind::ScreenSize))
    throw std::runtime_error("unknown input event kind " + std::to_string(kind));
  e.kind = static_cast<InputEvent::Kind>(kind);
  e.down = head & 0x10u;
  e.mapped = head & 0x20u;
  e.change = static_cast<std::uint8_t>(head >> 6);
  switch (e.kind) {
    case InputEvent::Kind::Keyboard:
    case InputEvent::Kind::MouseButton: e.code = r[kCodes].signedVarint(); break;
    case InputEvent::Kind::Touch:
      e.code = r[kCodes].signedVarint();
      e.value.x = r[kXs].number();
      e.value.y = r[kYs].number();
      break;
    case InputEvent::Kind::Wheel: e.value.x = r[kXs].number(); break;
    case InputEvent::Kind::Pointer:
    case InputEvent::Kind::Motion:
    case InputEvent::Kind::ScreenSize:
      e.value.x = r[kXs].number();
      e.value.y = r[kYs].number();
      break;
    case InputEvent::Kind::FocusLost: break;
  }
  return e;
}

std::string encodeBody(const ReplayFile& file) {
  Columns w;
  w[kChecks].varint(file.steps);
  w[kChecks].varint(file.stepChecks.size());
  w[kChecks].raw(file.stepChecks.data(), file.stepChecks.size());
  w[kCounts].varint(file.inputs.size());
  std::uint64_t last = 0;
  for (const auto& [step, input] : file.inputs) {
    // Gaps instead of step numbers keep the values small: steps 10, 12 and 40 become 10, 2 and 28.
    // The steps have to come in rising order, or the unsigned difference wraps.
    w[kGaps].varint(step - last);
    last = step;
    w[kCounts].varint(input.events.size());
    for (const InputEvent& e : input.events) writeEvent(w, e);
    w[kCounts].varint(input.commands.size());
    for (const auto& words : input.commands) {
      w[kWords].varint(words.size());
      for (const std::string& word : words) w[kWords].text(word);
    }
  }
  w[kDigestSteps].varint(file.digests.size());
  last = 0;
  // Points into file.digests at the digest handled just before; null for the first, which is
  // therefore stored whole.
  const std::vector<std::uint8_t>* previous = nullptr;
  for (const auto& [step, digest] : file.digests) {
    w[kDigestSteps].varint(step - last);
    last = step;
    w[kWholes].raw(&digest.whole, sizeof digest.whole);
    w[kDigestSteps].varint(digest.fields.size());
    // Most fields hold still from one second to the next: a digest of the previous one's size
    // keeps only the fields that changed, each as the gap since the last changed one and its
    // difference, so a second of few changes costs a few bytes.
    if (previous && previous->size() == digest.fields.size()) {
      // The difference is an exclusive or, zero for an equal field, and applying it to the old
      // value gives the new one.
      std::vector<std::pair<std::size_t, std::uint8_t>> changed;
      for (std::size_t i = 0; i < digest.fields.size(); ++i)
        if (const auto difference = static_cast<std::uint8_t>(digest.fields[i] ^ (*previous)[i]))
          changed.emplace_back(i, difference);
      w[kFieldGaps].varint(changed.size());
      // The index after the last changed field, so neighbours have gap 0: changes at 3, 4 and 10
      // are written as 3, 0 and 5.
      std::size_t next = 0;
      for (const auto& [index, difference] : changed) {
        w[kFieldGaps].varint(index - next);
        w[kFields].byte(difference);
        next = index + 1;
      }
    } else {
      // The first digest, or one of another length, has nothing to be compared with field by
      // field.
      w[kFields].raw(digest.fields.data(), digest.fields.size());
    }
    previous = &digest.fields;
  }
  // All the column sizes come first, then the columns in the same order, so the reader can cut the
  // body apart before reading any value.
  Writer body;
  for (Writer& column : w.out) body.varint(column.bytes().size());
  for (Writer& column : w.out) body.raw(column.bytes().data(), column.bytes().size());
  return std::move(body.bytes());
}

// Fills a file the caller has just made; the readers view body, which has to live until the end.
// If this throws, the file is left half filled, and decode lets it go.
void decodeBody(std::string_view body, ReplayFile& file) {
  Reader sizes(body);
  std::array<std::size_t, kColumns> size{};
  // count checks each size alone against the bytes left; whether they fit together shows only when
  // the columns are cut out below.
  for (std::size_t& s : size) s = sizes.count();
  ColumnReaders r;
  std::size_t at = sizes.offset();
  for (std::size_t s : size) {
    if (s > body.size() - at) throw std::runtime_error("truncated: a column runs past the end");
    r.in.emplace_back(body.substr(at, s));
    at += s;
  }
  if (at != body.size()) throw std::runtime_error("unexpected bytes after the last column");
  file.steps = r[kChecks].varint();
  file.stepChecks.resize(r[kChecks].count());
  r[kChecks].raw(file.stepChecks.data(), file.stepChecks.size());
  std::uint64_t step = 0;
  for (std::size_t n = r[kCounts].count(); n > 0; --n) {
    // Adding up the gaps restores the step numbers, the reverse of encodeBody.
    step += r[kGaps].varint();
    ReplayFile::StepInput& input = file.inputs[step];
    // Counts of items kept in other columns: reading past their end throws, so a false count
    // stops at the data.
    for (std::uint64_t e = r[kCounts].varint(); e > 0; --e) input.events.push_back(readEvent(r));
    for (std::uint64_t c = r[kCounts].varint(); c > 0; --c) {
      std::vector<std::string>& words = input.commands.emplace_back();
      for (std::size_t k = r[kWords].count(); k > 0; --k) words.push_back(r[kWords].text());
    }
  }
  step = 0;
  const std::vector<std::uint8_t>* previous = nullptr;
  for (std::size_t n = r[kDigestSteps].count(); n > 0; --n) {
    step += r[kDigestSteps].varint();
    ReplayFile::Digest& digest = file.digests[step];
    r[kWholes].raw(&digest.whole, sizeof digest.whole);
    // Read with varint, not count, because the fields themselves lie in other columns. The two
    // branches below check it against what they really have.
    const std::uint64_t fields = r[kDigestSteps].varint();
    if (previous && previous->size() == fields) {
      // Starts from a copy of the previous digest, so fields that are not listed keep their old
      // value.
      digest.fields = *previous;
      std::uint64_t next = 0;
      for (std::size_t left = r[kFieldGaps].count(); left > 0; --left) {
        next += r[kFieldGaps].varint();
        // Tested before the index is used. The step past the field afterwards matches the writer's
        // index + 1.
        if (next >= digest.fields.size()) throw std::runtime_error("a digest's changed field lies past its end");
        digest.fields[static_cast<std::size_t>(next++)] ^= r[kFields].byte();
      }
    } else {
      // Checked before the resize, so a false count cannot claim memory.
      if (fields > r[kFields].left()) throw std::runtime_error("truncated: a digest runs past the end");
      digest.fields.resize(static_cast<std::size_t>(fields));
      r[kFields].raw(digest.fields.data(), digest.fields.size());
    }
    previous = &digest.fields;
  }
  // A column with bytes left over means that counts and data disagree, even though every read
  // succeeded.
  for (const Reader& column : r.in)
    if (!column.atEnd()) throw std::runtime_error("unexpected bytes at the end of a column");
}

}  // namespace

std::string ReplayFile::encode() const {
  // The two 64-bit numbers are written as text, since many JSON tools read numbers as doubles and
  // lose digits above 2^53. The header stays unpacked.
  const nlohmann::json head = {{"format", header.format},
                               {"build", header.build},
                               {"contentDigest", std::to_string(header.contentDigest)},
                               {"seed", std::to_string(header.seed)},
                               {"settings", header.settings}};
  const std::string body = encodeBody(*this);
  // compressBound gives the largest size the result can have; compress2 then sets packedSize to
  // the real one, and the string is cut to it.
  uLongf packedSize = compressBound(body.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
                body.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("cannot compress the replay");
  packed.resize(packedSize);
  Writer w;
  w.raw(kMagic, sizeof kMagic);
  w.text(head.dump());
  // The unpacked size has to be stored, as uncompress needs a buffer of the right size beforehand.
  w.varint(body.size());
  w.text(packed);
  return std::move(w.bytes());
}

ReplayFile ReplayFile::decode(const std::string& bytes) {
  if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin()))
    throw std::runtime_error("not a replay file");
  ReplayFile file;
  Reader r(std::string_view(bytes).substr(sizeof kMagic));
  try {
    const nlohmann::json head = nlohmann::json::parse(r.text());
    file.header.format = head.at("format").get<std::uint32_t>();
    // Tested before the other fields, so a file of another format is reported as such and not as a
    // broken header.
    if (file.header.format != kFormatVersion)
      throw std::runtime_error("replay format " + std::to_string(file.header.format) + ", this build reads format " +
                               std::to_string(kFormatVersion));
    file.header.build = head.at("build").get<std::string>();
    // std::stoull throws std::invalid_argument or std::out_of_range on bad text. Both are logic
    // errors, which the second handler turns into a "broken header" message.
    file.header.contentDigest = std::stoull(head.at("contentDigest").get<std::string>());
    file.header.seed = std::stoull(head.at("seed").get<std::string>());
    file.header.settings = head.at("settings");
    if (!file.header.settings.is_object()) throw std::runtime_error("the header's settings are not an object");
    checkSettings(file.header.settings);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("broken header: ") + error.what());
  } catch (const std::logic_error& error) {
    throw std::runtime_error(std::string("broken header: ") + error.what());
  }
  const std::uint64_t bodySize = r.varint();
  const std::string packed = r.text();
  // zlib packs at most about 1032 to 1: a claim beyond that is a lie not worth the memory.
  if (bodySize > kMaxFileBytes || bodySize > 1100 * (packed.size() + 64))
    throw std::runtime_error("the steps claim " + std::to_string(bodySize) + " bytes from " +
                             std::to_string(packed.size()));
  std::string body(bodySize, '\0');
  uLongf unpacked = bodySize;
  // The body has to fill the buffer exactly: uncompress fails if it needs more room, and the size
  // test catches one that is shorter.
  if (uncompress(reinterpret_cast<Bytef*>(body.data()), &unpacked, reinterpret_cast<const Bytef*>(packed.data()),
                 packed.size()) != Z_OK ||
      unpacked != bodySize)
    throw std::runtime_error("the steps do not unpack");
  decodeBody(body, file);
  return file;
}

void ReplayFile::save(const std::filesystem::path& file) const {
  std::error_code error;
  // Refuses a folder or a device in the file's place; a path that does not exist yet is fine.
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
    throw std::runtime_error(file.string() + ": not a regular file");
  // A failure here is not reported at once: the file then cannot be opened, and the test at the
  // end throws.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // Encoded before the file is opened, because opening empties it: if encoding throws, an older
  // replay is still whole.
  const std::string bytes = encode();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, since buffered bytes may only fail to reach the disk when they are
  // flushed.
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

ReplayFile ReplayFile::load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw std::runtime_error(file.string() + ": no such replay file");
  // On an error file_size returns the largest possible value, so a file whose size cannot be read
  // is refused here as well.
  if (std::filesystem::file_size(file, error) > kMaxFileBytes)
    throw std::runtime_error(file.string() + ": too big for a replay");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  try {
    // decode reports its problems as std::runtime_error, so the handler can put the file's name in
    // front of each.
    return decode(bytes.str());
  } catch (const std::runtime_error& problem) {
    throw std::runtime_error(file.string() + ": " + problem.what());
  }
}

namespace {

// The machine code of the running program, as loaded: the same bytes for the same code however
// often it is built, other bytes for any change that can play differently. The program's own
// segments only (the first object listed), not the shared libraries beside it.
int hashCode(dl_phdr_info* info, std::size_t, void* data) {
  auto* hash = static_cast<StateHash*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    // Only loaded, executable segments count, so writable data that changes as the program runs
    // stays out of the hash. p_vaddr is relative to the load address, hence the sum.
    if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X))
      hash->bytes(reinterpret_cast<const void*>(info->dlpi_addr + segment.p_vaddr), segment.p_filesz);
  }
  return 1;  // stop after the program itself
}

}  // namespace

std::string ReplayFile::currentBuild() {
  // Worked out on the first call and kept, as the code does not change while the program runs.
  static const std::string build = [] {
    StateHash hash;
    dl_iterate_phdr(hashCode, &hash);
    char code[24];
    std::snprintf(code, sizeof code, "%016llx", static_cast<unsigned long long>(hash.value()));
    return std::string("sightline ") + SIGHTLINE_VERSION + " code " + code;
  }();
  return build;
}

std::uint64_t ReplayFile::digestContent(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path());
  // Directory order is unspecified and can differ between machines; sorting makes the same content
  // give the same digest.
  std::sort(files.begin(), files.end());
  StateHash hash;
  std::string buffer;
  for (const std::filesystem::path& path : files) {
    // The path is hashed as well, so renaming a file changes the digest. It is relative and uses
    // forward slashes, so moving the whole folder does not.
    hash.text(std::filesystem::relative(path, folder).generic_string());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    hash.text(bytes.str());
  }
  return hash.value();
}

}  // namespace sl
