#include "core/commands/save_sessions.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace zelto {
namespace {

constexpr unsigned kMaxNameAttempts = 10000;
constexpr size_t kMaxNameBytes = 255;  // NAME_MAX of the usual Linux file systems

std::string errno_text(int error) { return std::generic_category().message(error); }

// Moves without replacing: renameat2 where the file system supports it, else a hard link (which
// also fails on an existing name) followed by removing the temporary name.
int move_exclusively(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::string random_token() {
  std::random_device device;
  char text[33];
  for (int i = 0; i < 4; ++i) std::snprintf(text + 8 * i, 9, "%08x", device());
  return std::string(text, 32);
}

std::variant<SaveTarget, HostCommandError> resolve_save_target(platform::ShellServices& shell,
                                                                const std::string& dir_path,
                                                                const std::string& file_name) {
  std::filesystem::path folder;
  if (dir_path.empty()) {
    const auto downloads = shell.downloads_dir();
    if (!downloads) return HostCommandError{"unknown path"};
    folder = *downloads;
  } else {
    if (dir_path.find('\0') != std::string::npos) return HostCommandError{errno_text(EINVAL)};
    folder = dir_path;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return HostCommandError{error.message()};
  const auto name = final_name_component(file_name);
  if (!name) return HostCommandError{"Invalid file name"};
  return SaveTarget{folder, *name};
}

std::filesystem::path temporary_path_for(const SaveTarget& target, const std::string& token) {
  const std::string prefix = ".zelto-" + token;
  if (prefix.size() + 1 + target.name.size() <= kMaxNameBytes) {
    return target.folder / (prefix + "-" + target.name);
  }
  // A name near the file system's limit: only its extension is kept (one too long to fit names
  // no format anyway), so every name save_file takes is taken here too.
  const size_t dot = target.name.rfind('.');
  const bool keeps_extension = dot != std::string::npos && dot > 0 &&
                               prefix.size() + target.name.size() - dot <= kMaxNameBytes;
  return target.folder / (prefix + (keeps_extension ? target.name.substr(dot) : ""));
}

std::variant<std::filesystem::path, HostCommandError> place_without_overwrite(
    const std::filesystem::path& temporary, const SaveTarget& target) {
  for (unsigned attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const std::filesystem::path candidate = first_free_path(target.folder, target.name, attempt);
    const int failure = move_exclusively(temporary, candidate);
    if (failure == 0) return candidate;
    if (failure != EEXIST) return HostCommandError{errno_text(failure)};
  }
  return HostCommandError{"no free file name for " + target.name};
}

PendingSave::PendingSave(SaveTarget target, std::filesystem::path temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

PendingSave::~PendingSave() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> PendingSave::write(const char* data, size_t size) {
  std::lock_guard lock(mutex_);
  if (failure_) return failure_;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_ = errno_text(errno);
      return failure_;
    }
    data += n;
    size -= static_cast<size_t>(n);
    written_ += static_cast<uint64_t>(n);
  }
  return std::nullopt;
}

uint64_t PendingSave::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

SaveSessions::~SaveSessions() {
  for (auto& [token, save] : saves_) ::unlink(save->temporary_.c_str());
}

CommandResult SaveSessions::begin(const std::string& dir_path, const std::string& file_name) {
  auto resolved = resolve_save_target(shell_, dir_path, file_name);
  if (auto* failure = std::get_if<HostCommandError>(&resolved)) return *failure;
  auto& target = std::get<SaveTarget>(resolved);
  // The temporary name always fits, so a final name that cannot is refused here, before the
  // upload rather than after it.
  if (target.name.size() > kMaxNameBytes) return HostCommandError{errno_text(ENAMETOOLONG)};
  const std::string token = random_token();
  const std::filesystem::path temporary = temporary_path_for(target, token);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return HostCommandError{errno_text(errno)};
  std::lock_guard lock(mutex_);
  saves_[token] = std::make_shared<PendingSave>(std::move(target), temporary, fd);
  return nlohmann::json(token);
}

std::shared_ptr<PendingSave> SaveSessions::find(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto it = saves_.find(token);
  return it == saves_.end() ? nullptr : it->second;
}

std::shared_ptr<PendingSave> SaveSessions::take(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto it = saves_.find(token);
  if (it == saves_.end()) return nullptr;
  auto save = it->second;
  saves_.erase(it);
  return save;
}

CommandResult SaveSessions::finish(const std::string& token) {
  const auto save = take(token);
  if (!save) return HostCommandError{"unknown save"};
  std::lock_guard lock(save->mutex_);
  std::optional<std::string> failure = save->failure_;
  if (!failure && ::close(save->fd_) != 0) failure = errno_text(errno);
  save->fd_ = -1;
  if (!failure) {
    auto placed = place_without_overwrite(save->temporary_, save->target_);
    if (auto* path = std::get_if<std::filesystem::path>(&placed)) {
      return nlohmann::json(path_to_text(*path));
    }
    failure = std::get<HostCommandError>(placed).message;
  }
  ::unlink(save->temporary_.c_str());
  return HostCommandError{*failure};
}

void SaveSessions::abort(const std::string& token) {
  const auto save = take(token);
  if (!save) return;
  std::lock_guard lock(save->mutex_);
  ::unlink(save->temporary_.c_str());
}

}  // namespace zelto
