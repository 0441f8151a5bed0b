/*
 * Implements the platform's file operations directly on POSIX and Linux calls: exclusive creation,
 * complete writes, reads at an offset and a move that refuses to replace. Failures travel in the
 * return value, carrying the system's message for errno. create_new_file hands its descriptor to
 * an object that owns it, while read_file_at opens and closes its own on each call, so the calls
 * share no state.
 */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/platform.hpp"

namespace zelto::platform {
namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<std::string> write(const char* data, size_t size) override {
    // The kernel may take fewer bytes than asked: if it takes 4 of 10, the next round writes 6
    // from data + 4.
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno_text(errno);
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return std::nullopt;
  }

  std::optional<std::string> close() override {
    const int fd = fd_;
    // Forgetting the descriptor first keeps the destructor from closing the same number again,
    // even after a failed close. A second call finds -1 and reports success.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) return errno_text(errno);
    return std::nullopt;
  }

 private:
  int fd_;
};

}  // namespace

std::variant<std::unique_ptr<OutputFile>, std::string> create_new_file(
    const std::filesystem::path& path) {
  // O_EXCL makes the existence check and the creation one step, so two writers cannot both create
  // the name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno_text(errno);
  return std::make_unique<PosixOutputFile>(fd);
}

std::variant<uint64_t, std::string> read_file_at(const std::filesystem::path& path,
                                                 uint64_t offset, char* out, uint64_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno_text(errno);
  uint64_t done = 0;
  std::variant<uint64_t, std::string> result;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = errno_text(errno);
      break;
    }
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
  }
  ::close(fd);
  // The variant starts out as a count, so it holds text here only when a read failed; bytes read
  // before the failure are then not reported.
  if (std::holds_alternative<uint64_t>(result)) result = done;
  return result;
}

// renameat2 where the file system supports it, else a hard link (which also fails on an existing
// name) followed by removing the old name.
MoveResult move_without_replacing(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
  int error = 0;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return {MoveStatus::moved, {}};
  }
  error = errno;
  // Only these errors mean that the flag is unsupported; any other, EEXIST included, is already
  // the final answer.
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return {MoveStatus::moved, {}};
    }
    error = errno;
  }
  if (error == EEXIST) return {MoveStatus::target_exists, {}};
  return {MoveStatus::failed, errno_text(error)};
}

}  // namespace zelto::platform
