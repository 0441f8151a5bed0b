#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/platform.hpp"

namespace zelto {

class SaveSessions;
class MediaJobs;
class DroppedFiles;
class HashJobs;

// A native command's error: one plain string that the page receives as the rejection value.
struct HostCommandError {
  std::string message;
  bool operator==(const HostCommandError&) const = default;
};

// A command's answer: a JSON value or a HostCommandError.
using CommandResult = std::variant<nlohmann::json, HostCommandError>;
using CommandReply = std::function<void(CommandResult)>;

// The native commands offered to the page. Arguments are validated first: every listed
// argument must be present and a string (an empty string is valid); extra keys are ignored.
class HostCommands {
 public:
  // Media jobs run FFmpeg, when `processes` finds it, through `processes`.
  HostCommands(platform::ShellServices& shell, platform::ProcessRunner& processes);
  ~HostCommands();

  // Answers through `reply`: at once for the synchronous commands, later for select_folder.
  void invoke(std::string_view command, const nlohmann::json& args, CommandReply reply);

  CommandResult save_file(const std::string& dir_path, const std::string& file_name,
                          const std::string& base64_data);
  CommandResult open_file(const std::string& path);
  CommandResult show_in_folder(const std::string& path);
  CommandResult get_default_download_dir();

  platform::ShellServices& shell() { return shell_; }
  // Results sent in pieces: save_begin, then request bodies, or save_abort.
  SaveSessions& saves() { return *saves_; }
  // Media conversions through the system's FFmpeg (the media_* commands).
  MediaJobs& media() { return *media_; }
  // Files dropped on the window, read by the page through the scheme by token.
  DroppedFiles& drops() { return *drops_; }
  // Digests of dropped files (the hash_* commands).
  HashJobs& hashes() { return *hashes_; }

 private:
  platform::ShellServices& shell_;
  std::unique_ptr<SaveSessions> saves_;
  std::unique_ptr<MediaJobs> media_;
  std::unique_ptr<DroppedFiles> drops_;
  std::unique_ptr<HashJobs> hashes_;  // reads drops_, so made after it and ended before it
};

// The final component of `file_name` ('/' and '\' both separate), or nothing when it is empty,
// "." or ".." or holds a NUL byte.
std::optional<std::string> final_name_component(std::string_view file_name);

// `name` made unique in `folder`: the name itself if free, else "stem (1).ext", "stem (2).ext"…
// Exposed for the download handler, which keeps the same naming.
std::filesystem::path first_free_path(const std::filesystem::path& folder, const std::string& name,
                                      unsigned attempt);

// A path as text for the page: invalid UTF-8 replaced, never rejected.
std::string path_to_text(const std::filesystem::path& path);

}  // namespace zelto
