#pragma once
#include <stdexcept>
#include <string>

#include "platform/engine/Printable.h"

namespace sl {

// A content file that cannot be used: names the file, the JSON path inside it and what was
// expected. It stops that one load; nothing else is changed. The message is one line of bounded
// length whatever the file holds: quoted names and keys are escaped and cut.
class ContentError : public std::runtime_error {
public:
  // A file's name and a path are cut past this; so is the problem, past its own limit, which
  // leaves room for the longest list of choices the code itself names (an agent's fields).
  static constexpr std::size_t kPathLimit = 300;
  static constexpr std::size_t kProblemLimit = 4000;

  ContentError(std::string file, std::string pointer, std::string what)
      : std::runtime_error(printable(file, kPathLimit) + ": " + printable(pointer.empty() ? "/" : pointer, kPathLimit) +
                           ": " + printable(what, kProblemLimit)),
        file_(std::move(file)),
        pointer_(std::move(pointer)),
        what_(std::move(what)) {}

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& problem() const { return what_; }

private:
  std::string file_, pointer_, what_;
};

}  // namespace sl
