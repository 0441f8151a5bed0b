#pragma once

// Digests of files dropped on the window, computed by the host: the page names a dropped file by
// its token and polls for progress, so a file of many gigabytes is hashed at the speed of the
// system's crypto library instead of the web view's, and its bytes never enter the page.

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/host_commands.hpp"

namespace zelto {

class DroppedFiles;

class HashJobs {
 public:
  // The digests, in the order the page lists them.
  static const std::vector<std::string>& algorithms();
  // Jobs that may run at once; a further start is refused until one ends. A finished job is
  // kept (a few digests) until the page reads its status.
  static constexpr size_t kMaxRunning = 4;

  explicit HashJobs(const DroppedFiles& drops);
  ~HashJobs();  // stops running jobs and waits for their threads
  HashJobs(const HashJobs&) = delete;
  HashJobs& operator=(const HashJobs&) = delete;

  // hash_start {token} → job id; hash_status {job} → {state, done, size, digests | error}, where
  // state is running, done or failed (a finished job is forgotten once reported); hash_cancel
  // {job} → null. Nothing for any other command.
  std::optional<CommandResult> invoke(std::string_view command, const nlohmann::json& args);

 private:
  struct Job;
  const DroppedFiles& drops_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Job>> jobs_;
};

}  // namespace zelto
