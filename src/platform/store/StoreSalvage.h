#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace sl {

// Reads what can still be read from a damaged store file, so that a fresh store can start with
// it. The file is read as raw pages, not through its tree: a lost page then costs only its own
// rows, wherever it sat in the tree. Pages on the free list are passed by (they hold stale rows).
class StoreSalvage {
public:
  struct Row {
    std::string key;
    int type = 0;  // the store's type tag: 0 whole number, 1 float, 2 string
    std::variant<std::int64_t, double, std::string> value;
  };
  struct Result {
    std::vector<Row> rows;    // one per key
    int pages = 0;            // pages the file's header claims
    int unreadablePages = 0;  // missing from the file, or not a page of any known kind
  };

  static Result read(const std::filesystem::path& file);
};

}  // namespace sl
