#pragma once

// Media conversions through the system's FFmpeg. The page never sends a command line: it names an
// input by a token this host issued, a target and option values from the shared table; the host
// builds the argument list, runs FFmpeg without a shell into a temporary file beside the result
// and moves it into place under the never-overwrite rule.

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/commands/host_commands.hpp"

namespace zelto {

class SaveSessions;

class MediaJobs {
 public:
  // FFmpeg runs through `processes`; `ffmpeg` is the executable, or empty when the system has none
  // (the page then uses its own engine).
  MediaJobs(platform::ShellServices& shell, SaveSessions& saves, platform::ProcessRunner& processes,
            std::string ffmpeg);
  ~MediaJobs();  // ends running jobs; removes their temporary files and uploaded inputs
  MediaJobs(const MediaJobs&) = delete;
  MediaJobs& operator=(const MediaJobs&) = delete;

  // The media commands (media_available, media_input, media_upload_begin, media_upload_done,
  // media_start, media_status, media_cancel); nothing for any other command.
  std::optional<CommandResult> invoke(std::string_view command, const nlohmann::json& args);

  // A file the user handed to the host (dropped or chosen): the page may ask for a token to it
  // by its name, size and modification time, so FFmpeg reads it from disk.
  void remember_file(const std::filesystem::path& path);
  // A token for one job on a file the host already holds (a dropped file).
  std::string issue_input(const std::filesystem::path& path);

 private:
  struct Job;
  struct Input {
    std::filesystem::path path;
    bool owned = false;  // an upload of ours, removed once its job has ended
    std::string name;    // the user's file name, which FFmpeg's messages show instead of the path
  };

  CommandResult start(const std::string& input_token, const std::string& target,
                      const nlohmann::json& options, const std::string& dir_path,
                      const std::string& file_name);
  void run(const std::shared_ptr<Job>& job);

  platform::ShellServices& shell_;
  SaveSessions& saves_;
  platform::ProcessRunner& processes_;
  std::string ffmpeg_;
  std::mutex mutex_;
  std::map<std::string, Input> inputs_;                      // token → input file
  std::map<std::string, Input> uploads_;                     // save token → where it lands
  struct KnownFile {
    std::string name;
    uintmax_t size;
    long long modified_seconds;
    std::filesystem::path path;
  };
  std::vector<KnownFile> known_files_;
  std::map<std::string, std::shared_ptr<Job>> jobs_;
};

}  // namespace zelto
