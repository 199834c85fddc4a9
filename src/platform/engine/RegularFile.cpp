/*
 * Reads whole files into memory and puts a name to whatever stands where a plain file or folder
 * was expected. The reading path opens first and then inspects the open descriptor, so the thing
 * checked is the thing read. The two path checks only call stat and open nothing. Both ways turn
 * the file mode into words through the same helper.
 */
#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {
namespace {

// Callers rule out a plain file first, since one would fall through to the last line.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on each way out of read; copying is deleted because two owners would close
// the same number twice.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

}  // namespace

RegularFile::Contents RegularFile::read(const std::filesystem::path& file) {
  Contents contents;
  // Non-blocking, so that a FIFO with no writer cannot hold the open.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    // Saved at once, as the calls below may overwrite errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return contents;
    contents.status = Status::Failed;
    contents.problem = std::strerror(error);
    // Opening a socket fails with ENXIO and leaves no descriptor to inspect, so the path is asked
    // instead.
    if (struct stat info{}; error == ENXIO && ::stat(file.c_str(), &info) == 0) {
      contents.status = Status::NotRegular;
      contents.problem = kindOf(info.st_mode);
    }
    return contents;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    contents.status = Status::Failed;
    contents.problem = std::strerror(errno);
    return contents;
  }
  // A directory opens without error for reading, so it is turned away here.
  if (!S_ISREG(info.st_mode)) {
    contents.status = Status::NotRegular;
    contents.problem = kindOf(info.st_mode);
    return contents;
  }
  // Plain files never block; reads go back to blocking so a slow disk is waited for.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  // The size is only a hint; the loop reads until end of file.
  contents.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      contents.status = Status::Failed;
      contents.problem = std::strerror(errno);
      // A failed read never hands out half a file.
      contents.bytes.clear();
      return contents;
    }
    contents.bytes.append(buffer, static_cast<size_t>(got));
  }
  contents.status = Status::Read;
  return contents;
}

std::optional<std::string> RegularFile::notRegular(const std::filesystem::path& file) {
  struct stat info {};
  // A failing stat also gives none, so none does not prove that the file exists.
  if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  return kindOf(info.st_mode);
}

std::optional<std::string> RegularFile::notDirectory(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return S_ISREG(info.st_mode) ? std::string("a regular file") : kindOf(info.st_mode);
}

}  // namespace sl
