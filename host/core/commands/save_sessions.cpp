/*
 * Keeps saves that arrive in pieces: each is a temporary file in the destination folder, found by
 * its token in a map, until it is moved to its final name or removed. begin resolves the target
 * and creates the file, pieces go through find and PendingSave::write, and finish or abort ends
 * the save. Those two take the entry out of the map first, so only one of them gets to act on a
 * token. The map's lock is released before a save's own lock is taken, so a slow write holds up no
 * other save.
 */
#include "core/commands/save_sessions.hpp"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace zelto {
namespace {

constexpr unsigned kMaxNameAttempts = 10000;
constexpr size_t kMaxNameBytes = 255;  // NAME_MAX of the usual Linux file systems

std::string errno_text(int error) { return std::generic_category().message(error); }

// The error_code overload reports a failure instead of throwing, which matters because
// ~SaveSessions calls this too.
void remove_file(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::string random_token() {
  std::random_device device;
  char text[33];
  // Each round writes eight digits and a NUL, at offsets 0, 8, 16 and 24. The next round
  // overwrites that NUL and the last one lands in text[32]. %08x keeps leading zeros, so the
  // length is 32 whatever the values.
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
  // The returned bool is false for a folder that already exists, so success is judged by `error`
  // alone.
  std::filesystem::create_directories(folder, error);
  if (error) return HostCommandError{error.message()};
  const auto name = final_name_component(file_name);
  if (!name) return HostCommandError{"Invalid file name"};
  return SaveTarget{folder, *name};
}

std::filesystem::path temporary_path_for(const SaveTarget& target, const std::string& token) {
  const std::string prefix = ".zelto-" + token;
  // With a 32-digit token the prefix takes 39 bytes, so a name of up to 215 bytes is kept whole:
  // 39 + 1 + 215 = 255.
  if (prefix.size() + 1 + target.name.size() <= kMaxNameBytes) {
    return target.folder / (prefix + "-" + target.name);
  }
  // A name near the file system's limit: only its extension is kept (one too long to fit names
  // no format anyway), so every name save_file takes is taken here too.
  const size_t dot = target.name.rfind('.');
  // Here no dash is added, so after a 39-byte prefix the extension may take 216 bytes, dot
  // included.
  const bool keeps_extension = dot != std::string::npos && dot > 0 &&
                               prefix.size() + target.name.size() - dot <= kMaxNameBytes;
  return target.folder / (prefix + (keeps_extension ? target.name.substr(dot) : ""));
}

std::variant<std::filesystem::path, HostCommandError> place_without_overwrite(
    const std::filesystem::path& temporary, const SaveTarget& target) {
  for (unsigned attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const std::filesystem::path candidate = first_free_path(target.folder, target.name, attempt);
    const platform::MoveResult moved = platform::move_without_replacing(temporary, candidate);
    if (moved.status == platform::MoveStatus::moved) return candidate;
    // Any status other than moved or failed leads on to the next number. On an error the temporary
    // file is not removed here; finish does that for its saves.
    if (moved.status == platform::MoveStatus::failed) return HostCommandError{moved.error};
  }
  return HostCommandError{"no free file name for " + target.name};
}

PendingSave::PendingSave(SaveTarget target, std::filesystem::path temporary,
                         std::unique_ptr<platform::OutputFile> file)
    : target_(std::move(target)), temporary_(std::move(temporary)), file_(std::move(file)) {}

PendingSave::~PendingSave() = default;

// A failed write may have left part of its bytes in the file, so nothing is appended after it, and
// finish reads the same failure_ and refuses to place the file. written_ grows only by blocks that
// succeeded.
std::optional<std::string> PendingSave::write(const char* data, size_t size) {
  std::lock_guard lock(mutex_);
  if (failure_) return failure_;
  failure_ = file_->write(data, size);
  if (!failure_) written_ += size;
  return failure_;
}

uint64_t PendingSave::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

SaveSessions::~SaveSessions() {
  for (auto& [token, save] : saves_) remove_file(save->temporary_);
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
  auto created = platform::create_new_file(temporary);
  if (auto* failure = std::get_if<std::string>(&created)) return HostCommandError{*failure};
  auto& file = std::get<std::unique_ptr<platform::OutputFile>>(created);
  // Locked for the insertion alone. The file already exists by now, so a failed creation leaves no
  // entry behind and the disk work delays no other save.
  std::lock_guard lock(mutex_);
  saves_[token] = std::make_shared<PendingSave>(std::move(target), temporary, std::move(file));
  return nlohmann::json(token);
}

// The shared pointer keeps the save alive for its writer even when finish or abort takes it out of
// the map meanwhile.
std::shared_ptr<PendingSave> SaveSessions::find(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto it = saves_.find(token);
  return it == saves_.end() ? nullptr : it->second;
}

// Finding and erasing happen under one lock, so of two callers with the same token one gets the
// save and the other nullptr.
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
  // Waits for a write still running on another thread, since that thread may have got the save
  // from find before it was taken.
  std::lock_guard lock(save->mutex_);
  std::optional<std::string> failure = save->failure_;
  // Closed before the move, so an error that shows only at close keeps the file from getting its
  // final name.
  if (!failure) failure = save->file_->close();
  if (!failure) {
    auto placed = place_without_overwrite(save->temporary_, save->target_);
    if (auto* path = std::get_if<std::filesystem::path>(&placed)) {
      return nlohmann::json(path_to_text(*path));
    }
    failure = std::get<HostCommandError>(placed).message;
  }
  remove_file(save->temporary_);
  return HostCommandError{*failure};
}

// A second abort, or one after finish, finds nothing and returns. The failure path of
// write_save_piece relies on this, as it aborts whatever token the request named.
void SaveSessions::abort(const std::string& token) {
  const auto save = take(token);
  if (!save) return;
  std::lock_guard lock(save->mutex_);
  remove_file(save->temporary_);
}

}  // namespace zelto
