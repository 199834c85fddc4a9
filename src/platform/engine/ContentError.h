#pragma once
#include <stdexcept>
#include <string>

namespace sl {

// A content file that cannot be used: names the file, the JSON path inside it and what was
// expected. It stops that one load; nothing else is changed.
class ContentError : public std::runtime_error {
public:
  ContentError(std::string file, std::string pointer, std::string what)
      : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what),
        file_(std::move(file)), pointer_(std::move(pointer)), what_(std::move(what)) {}

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& problem() const { return what_; }

private:
  std::string file_, pointer_, what_;
};

}  // namespace sl
