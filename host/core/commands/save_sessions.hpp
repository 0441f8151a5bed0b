#pragma once

// Results written in pieces, off the main thread: the page opens a save with a command, sends the
// bytes as request bodies, and the last piece moves the temporary file into place under the
// never-overwrite rule of save_file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "core/commands/host_commands.hpp"

namespace zelto {

// Where a result goes: the destination folder (created) and the final name component.
struct SaveTarget {
  std::filesystem::path folder;
  std::string name;
};

// save_file's folder and name rules: empty `dir_path` means Downloads, the folder chain is
// created before the name is checked, only the name's final component is kept.
std::variant<SaveTarget, HostCommandError> resolve_save_target(platform::ShellServices& shell,
                                                                const std::string& dir_path,
                                                                const std::string& file_name);

// A hidden temporary path beside the final file, within the file system's name limit; it keeps
// the name's extension so tools that choose a format by extension (FFmpeg) write the right one.
std::filesystem::path temporary_path_for(const SaveTarget& target, const std::string& token);

// Moves `temporary` to the first free name of `target` ("name", "name (1)"…) without ever
// replacing a file, also when another writer races for the same name. Returns the path taken.
std::variant<std::filesystem::path, HostCommandError> place_without_overwrite(
    const std::filesystem::path& temporary, const SaveTarget& target);

// An unguessable token (128 random bits, hex).
std::string random_token();

// One save in progress: a temporary file written in order.
class PendingSave {
 public:
  PendingSave(SaveTarget target, std::filesystem::path temporary,
              std::unique_ptr<platform::OutputFile> file);
  ~PendingSave();
  PendingSave(const PendingSave&) = delete;
  PendingSave& operator=(const PendingSave&) = delete;

  // Appends bytes; the first failure sticks and is returned by every later call.
  std::optional<std::string> write(const char* data, size_t size);
  uint64_t written() const;

 private:
  friend class SaveSessions;
  mutable std::mutex mutex_;
  SaveTarget target_;
  std::filesystem::path temporary_;
  std::unique_ptr<platform::OutputFile> file_;
  uint64_t written_ = 0;
  std::optional<std::string> failure_;
};

// The saves the page has opened. Every method is safe to call from any thread.
class SaveSessions {
 public:
  explicit SaveSessions(platform::ShellServices& shell) : shell_(shell) {}
  ~SaveSessions();  // removes the temporary files of saves never finished

  // Opens a save; the result is its token.
  CommandResult begin(const std::string& dir_path, const std::string& file_name);
  // The open save of `token`, or nothing for a token this host did not issue (or already closed).
  std::shared_ptr<PendingSave> find(const std::string& token);
  // Closes the save and moves its file into place; the result is the path written. On any
  // failure the temporary file is removed.
  CommandResult finish(const std::string& token);
  // Closes the save and removes its temporary file. Unknown tokens are ignored.
  void abort(const std::string& token);

 private:
  std::shared_ptr<PendingSave> take(const std::string& token);

  platform::ShellServices& shell_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<PendingSave>> saves_;
};

}  // namespace zelto
