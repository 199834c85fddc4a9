/*
 * Recovers key-value rows from the raw bytes of a SQLite file. The page size and free list come
 * from the file header; then the pages are scanned in number order, and cells of index pages are
 * decoded into rows. Rows are sought in index pages because that is where SQLite keeps a WITHOUT
 * ROWID table. Lengths found in the file are checked against the bytes at hand before use, so a
 * damaged cell is dropped and the scan goes on.
 */
#include "platform/store/StoreSalvage.h"

#include <cstring>
#include <optional>
#include <set>

#include "platform/engine/RegularFile.h"

namespace sl {
namespace {

// SQLite's file format: a 100-byte header on page 1, b-tree pages of a fixed size.
constexpr size_t kFileHeader = 100;
constexpr unsigned char kIndexInterior = 0x02, kTableInterior = 0x05, kIndexLeaf = 0x0a, kTableLeaf = 0x0d;

// A cursor over [begin, end) of a string it refers to but does not own, so the string must outlive
// it and end must not exceed its size. A read that does not fit returns nullopt.
class Bytes {
public:
  Bytes(const std::string& data, size_t begin, size_t end) : data_(data), at_(begin), end_(end) {}
  // The order test comes first because the subtraction is unsigned: a cursor begun past the end
  // would otherwise seem to have a huge amount left.
  bool left(size_t n) const { return at_ <= end_ && end_ - at_ >= n; }
  // SQLite's varint, high bits first: eight bytes give 7 bits each and a ninth gives all 8, 64 in
  // total. Bytes 0x81 0x00 read as (1 << 7) | 0 = 128.
  std::optional<std::uint64_t> varint() {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
      if (!left(1)) return std::nullopt;
      const auto byte = static_cast<unsigned char>(data_[at_++]);
      if (i == 8) return (value << 8) | byte;
      value = (value << 7) | (byte & 0x7f);
      if (!(byte & 0x80)) return value;
    }
    return value;
  }
  std::optional<std::uint64_t> bigEndian(size_t n) {
    if (!left(n)) return std::nullopt;
    std::uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) value = (value << 8) | static_cast<unsigned char>(data_[at_++]);
    return value;
  }
  std::optional<std::string> take(size_t n) {
    if (!left(n)) return std::nullopt;
    std::string out = data_.substr(at_, n);
    at_ += n;
    return out;
  }
  size_t at() const { return at_; }

private:
  const std::string& data_;
  size_t at_, end_;
};

// Gives 0 when the n bytes do not lie inside data, which also ends the free-list walk.
std::uint64_t word(const std::string& data, size_t at, size_t n) {
  Bytes b(data, at, data.size());
  return b.bigEndian(n).value_or(0);
}

// Serials 1 to 6 are stored integers of the size in the table; 8 and 9 mean the constants 0 and 1
// and take no body bytes. Other serials, NULL's 0 among them, give nullopt.
std::optional<std::int64_t> wholeNumber(Bytes& body, std::uint64_t serial) {
  static constexpr size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8};
  if (serial == 8) return 0;
  if (serial == 9) return 1;
  if (serial < 1 || serial > 6) return std::nullopt;
  const size_t n = kSizes[serial];
  const std::optional<std::uint64_t> raw = body.bigEndian(n);
  if (!raw) return std::nullopt;
  // For one byte 0xFF the shift is 56: the sign bit moves to the top and the signed shift back
  // yields -1.
  const unsigned shift = unsigned(64 - 8 * n);
  return static_cast<std::int64_t>(*raw << shift) >> shift;  // sign-extend
}

// One record of the prefs table: key (text), type tag (whole number), value.
std::optional<StoreSalvage::Row> decodeRecord(const std::string& payload) {
  Bytes head(payload, 0, payload.size());
  const std::optional<std::uint64_t> headerSize = head.varint();
  if (!headerSize || *headerSize > payload.size()) return std::nullopt;
  std::vector<std::uint64_t> serials;
  // The header size counts its own varint, so it compares directly with a cursor that started at
  // 0.
  while (head.at() < *headerSize) {
    const std::optional<std::uint64_t> serial = head.varint();
    if (!serial) return std::nullopt;
    serials.push_back(*serial);
  }
  // Text has an odd serial from 13 up, of (serial - 13) / 2 bytes: a 5-byte key has serial 23.
  if (serials.size() != 3 || serials[0] < 13 || serials[0] % 2 == 0) return std::nullopt;
  Bytes body(payload, size_t(*headerSize), payload.size());
  StoreSalvage::Row row;
  const std::optional<std::string> key = body.take(size_t((serials[0] - 13) / 2));
  const std::optional<std::int64_t> type = wholeNumber(body, serials[1]);
  if (!key || !type || *type < 0 || *type > 2) return std::nullopt;
  row.key = *key;
  row.type = int(*type);
  // The value is decoded by its own serial, not checked against the type tag, so the two may
  // disagree in the returned row.
  const std::uint64_t s = serials[2];
  if (s == 7) {
    const std::optional<std::uint64_t> bits = body.bigEndian(8);
    if (!bits) return std::nullopt;
    double value = 0;
    std::memcpy(&value, &*bits, sizeof value);
    row.value = value;
  } else if (s >= 12) {
    // One formula serves blobs (even) and text (odd), as the division rounds down: 24 and 25 both
    // mean 6 bytes.
    const std::optional<std::string> text = body.take(size_t((s - 12) / 2));
    if (!text) return std::nullopt;
    row.value = *text;
  } else if (const std::optional<std::int64_t> n = wholeNumber(body, s)) {
    row.value = *n;
  } else {
    return std::nullopt;
  }
  return row;
}

// Pages on the free list, as far as its trunk pages can be read.
std::set<std::uint64_t> freePages(const std::string& data, size_t pageSize, std::uint64_t pageCount) {
  std::set<std::uint64_t> free;
  // Each trunk page holds the next trunk's number, a leaf count, then the leaf numbers. Stopping
  // at a page already in the set keeps a looping chain from running forever.
  for (std::uint64_t trunk = word(data, 32, 4); trunk >= 1 && trunk <= pageCount && !free.contains(trunk);) {
    free.insert(trunk);
    const size_t at = size_t(trunk - 1) * pageSize;
    if (at + pageSize > data.size()) break;
    // Capped at what one page can hold, 1022 for 4096 bytes, so a damaged count cannot run into
    // the next page.
    const std::uint64_t leaves = std::min<std::uint64_t>(word(data, at + 4, 4), (pageSize - 8) / 4);
    for (std::uint64_t i = 0; i < leaves; ++i) free.insert(word(data, at + 8 + size_t(i) * 4, 4));
    trunk = word(data, at, 4);
  }
  return free;
}

// One index page of the file: where it starts, its header and kind, and the bytes of it in use.
struct IndexPage {
  const std::string& data;
  size_t start;
  size_t header;
  unsigned char kind;
  size_t usable;
  size_t maxLocal;  // longer payloads spill onto overflow pages, which are not followed
};

// The rows of the page's cells whose payload lies whole on the page, each key the first time seen.
void readIndexCells(const IndexPage& page, std::set<std::string>& seen, std::vector<StoreSalvage::Row>& rows) {
  const std::string& data = page.data;
  const size_t start = page.start, usable = page.usable;
  const size_t cells = size_t(word(data, page.header + 3, 2));
  const size_t pointers = page.header + (page.kind == kIndexInterior ? 12 : 8);
  for (size_t c = 0; c < cells && pointers + c * 2 + 2 <= start + usable; ++c) {
    const size_t offset = size_t(word(data, pointers + c * 2, 2));
    // Cell offsets count from the start of the page, not from its header, which matters on page 1.
    // One that points before the pointer array or past the usable bytes is skipped.
    if (offset < pointers - start || offset >= usable) continue;
    // An interior cell starts with a 4-byte child page number. Its payload is a row of its own,
    // not a copy of one in a leaf, so interior pages must be read too.
    Bytes cell(data, start + offset + (page.kind == kIndexInterior ? 4 : 0), start + usable);
    const std::optional<std::uint64_t> size = cell.varint();
    if (!size || *size > page.maxLocal) continue;
    const std::optional<std::string> payload = cell.take(size_t(*size));
    if (!payload) continue;
    std::optional<StoreSalvage::Row> row = decodeRecord(*payload);
    // The key is marked as seen only after its record decodes, so a damaged copy does not shut out
    // a good one on a later page.
    if (row && seen.insert(row->key).second) rows.push_back(std::move(*row));
  }
}

}  // namespace

StoreSalvage::Result StoreSalvage::read(const std::filesystem::path& file) {
  Result result;
  const RegularFile::Contents contents = RegularFile::read(file);
  if (contents.status != RegularFile::Status::Read || contents.bytes.size() < kFileHeader) return result;
  const std::string& data = contents.bytes;
  size_t pageSize = size_t(word(data, 16, 2));
  // 65536 does not fit the two-byte field, so the format writes it as 1.
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return result;
  const size_t usable = pageSize - static_cast<unsigned char>(data[20]);
  // SQLite's limit for an index payload kept whole on its page: with 4096 usable bytes, 4084 * 64
  // / 255 - 23 = 1002.
  const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
  const std::uint64_t claimed = word(data, 28, 4);
  const std::uint64_t present = data.size() / pageSize;
  result.pages = int(std::max(claimed, present));
  const std::set<std::uint64_t> free = freePages(data, pageSize, present);

  std::set<std::string> seen;
  for (std::uint64_t page = 1; page <= std::uint64_t(result.pages); ++page) {
    // With 10 pages claimed and 8 present, pages 9 and 10 are counted here as lost.
    if (page > present) {
      ++result.unreadablePages;
      continue;
    }
    if (free.contains(page)) continue;
    const size_t start = size_t(page - 1) * pageSize;
    const size_t header = start + (page == 1 ? kFileHeader : 0);
    const auto kind = static_cast<unsigned char>(data[header]);
    if (kind == kTableInterior || kind == kTableLeaf) continue;  // the schema, not our rows
    if (kind != kIndexInterior && kind != kIndexLeaf) {
      ++result.unreadablePages;
      continue;
    }
    readIndexCells({data, start, header, kind, usable, maxLocal}, seen, result.rows);
  }
  return result;
}

}  // namespace sl
