#include "core/media/media_jobs.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "core/commands/save_sessions.hpp"
#include "core/media/media_args.hpp"

extern char** environ;

namespace zelto {
namespace {

using json = nlohmann::json;

std::string errno_text(int error) { return std::generic_category().message(error); }

long long modified_seconds(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<long long>(info.st_mtim.tv_sec);
}

// A child process with its standard output and error on pipes; no shell is involved.
struct Child {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

std::variant<Child, std::string> spawn(const std::string& program, const std::vector<std::string>& args) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return errno_text(errno);
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]), ::close(out[1]);
    return errno_text(errno);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failure = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]), ::close(err[1]);
  if (failure != 0) {
    ::close(out[0]), ::close(err[0]);
    return errno_text(failure);
  }
  return Child{pid, out[0], err[0]};
}

// Reads both pipes until they close, handing complete lines to `on_out` and `on_err`.
template <typename Out, typename Err>
void read_lines(Child& child, Out on_out, Err on_err) {
  std::string pending[2];
  pollfd fds[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        if (!pending[i].empty()) {
          if (i == 0) on_out(pending[i]); else on_err(pending[i]);
        }
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      pending[i].append(buffer, static_cast<size_t>(n));
      size_t newline;
      while ((newline = pending[i].find('\n')) != std::string::npos) {
        std::string line = pending[i].substr(0, newline);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pending[i].erase(0, newline + 1);
        if (i == 0) on_out(line); else on_err(line);
      }
    }
  }
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> string_arg(const json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return std::nullopt;
  return args[key].get<std::string>();
}

HostCommandError missing(const char* key, std::string_view command) {
  return HostCommandError{"invalid argument `" + std::string(key) + "` for command `" +
                          std::string(command) + "`: missing or of the wrong type"};
}

}  // namespace

struct MediaJobs::Job {
  std::string id;
  Input input;
  std::string target;
  json options;
  SaveTarget destination;
  std::filesystem::path temporary;
  std::mutex mutex;
  std::string state = "running";  // running, done, failed, cancelled
  double progress = 0;
  std::string error;
  std::string path;
  uintmax_t size = 0;
  pid_t pid = -1;
  std::atomic<bool> cancelled = false;
  std::thread thread;
};

std::string MediaJobs::find_ffmpeg() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "ffmpeg";
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

MediaJobs::MediaJobs(platform::ShellServices& shell, SaveSessions& saves, std::string ffmpeg)
    : shell_(shell), saves_(saves), ffmpeg_(std::move(ffmpeg)) {}

MediaJobs::~MediaJobs() {
  std::map<std::string, std::shared_ptr<Job>> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
  }
  for (auto& [id, job] : jobs) {
    job->cancelled = true;
    {
      std::lock_guard lock(job->mutex);
      if (job->pid > 0) ::kill(job->pid, SIGKILL);
    }
    if (job->thread.joinable()) job->thread.join();
  }
  for (auto& [token, input] : inputs_) {
    if (input.owned) ::unlink(input.path.c_str());
  }
  for (auto& [token, upload] : uploads_) ::unlink(upload.path.c_str());
}

void MediaJobs::remember_file(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return;
  std::lock_guard lock(mutex_);
  known_files_.push_back({path.filename().string(), size, modified_seconds(path), path});
}

std::string MediaJobs::issue_input(const std::filesystem::path& path) {
  const std::string token = random_token();
  std::lock_guard lock(mutex_);
  inputs_[token] = {path, false, path.filename().string()};
  return token;
}

std::optional<CommandResult> MediaJobs::invoke(std::string_view command, const json& args) {
  if (command == "media_available") return json(!ffmpeg_.empty());

  if (command == "media_input") {
    // A token for a file the user gave the host, found by what the page's File object says.
    const auto name = string_arg(args, "name");
    if (!name || !args.contains("size") || !args["size"].is_number() ||
        !args.contains("lastModified") || !args["lastModified"].is_number()) {
      return missing("name, size, lastModified", command);
    }
    const auto size = args["size"].get<double>();
    const auto seconds = static_cast<long long>(args["lastModified"].get<double>() / 1000);
    std::lock_guard lock(mutex_);
    for (auto it = known_files_.rbegin(); it != known_files_.rend(); ++it) {
      if (it->name == *name && static_cast<double>(it->size) == size &&
          it->modified_seconds == seconds) {
        const std::string token = random_token();
        inputs_[token] = {it->path, false, it->name};
        return json(token);
      }
    }
    return json(nullptr);
  }

  if (command == "media_upload_begin") {
    // An input the host does not know is sent once, as a hidden file beside the result.
    const auto dir = string_arg(args, "dirPath");
    const auto name = string_arg(args, "fileName");
    if (!dir || !name) return missing("dirPath, fileName", command);
    const auto component = final_name_component(*name);
    const std::string extension =
        component && component->rfind('.') != std::string::npos ? component->substr(component->rfind('.')) : "";
    const std::string hidden = ".zelto-input-" + random_token() + extension;
    CommandResult begun = saves_.begin(*dir, hidden);
    if (const auto* token = std::get_if<json>(&begun)) {
      auto target = resolve_save_target(shell_, *dir, hidden);
      if (const auto* where = std::get_if<SaveTarget>(&target)) {
        std::lock_guard lock(mutex_);
        uploads_[token->get<std::string>()] = {where->folder / where->name, true, component.value_or("")};
      }
    }
    return begun;
  }

  if (command == "media_upload_done") {
    const auto token = string_arg(args, "token");
    if (!token) return missing("token", command);
    std::lock_guard lock(mutex_);
    const auto upload = uploads_.find(*token);
    std::error_code error;
    if (upload == uploads_.end() || !std::filesystem::is_regular_file(upload->second.path, error)) {
      return HostCommandError{"unknown upload"};
    }
    inputs_[*token] = upload->second;
    uploads_.erase(upload);
    return json(*token);
  }

  if (command == "media_start") {
    const auto input = string_arg(args, "input");
    const auto target = string_arg(args, "target");
    const auto dir = string_arg(args, "dirPath");
    const auto name = string_arg(args, "fileName");
    if (!input || !target || !dir || !name) return missing("input, target, dirPath, fileName", command);
    return start(*input, *target, args.contains("options") ? args["options"] : json::object(), *dir, *name);
  }

  if (command == "media_status" || command == "media_cancel") {
    const auto id = string_arg(args, "job");
    if (!id) return missing("job", command);
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      const auto it = jobs_.find(*id);
      if (it == jobs_.end()) return HostCommandError{"unknown job"};
      job = it->second;
    }
    std::lock_guard lock(job->mutex);
    if (command == "media_cancel") {
      job->cancelled = true;
      if (job->pid > 0) ::kill(job->pid, SIGKILL);
      return json(nullptr);
    }
    json status = {{"state", job->state}, {"progress", job->progress}};
    if (job->state == "done") status.update({{"path", job->path}, {"size", job->size}});
    if (job->state == "failed") status["error"] = job->error;
    return status;
  }
  return std::nullopt;
}

CommandResult MediaJobs::start(const std::string& input_token, const std::string& target,
                               const json& options, const std::string& dir_path,
                               const std::string& file_name) {
  if (ffmpeg_.empty()) return HostCommandError{"FFmpeg is not available"};
  if (auto refusal = media::check_media_options(target, options)) return HostCommandError{*refusal};
  auto job = std::make_shared<Job>();
  {
    std::lock_guard lock(mutex_);
    const auto input = inputs_.find(input_token);
    if (input == inputs_.end()) return HostCommandError{"unknown input"};
    job->input = input->second;
    inputs_.erase(input);  // one job per token
  }
  auto resolved = resolve_save_target(shell_, dir_path, file_name);
  if (auto* failure = std::get_if<HostCommandError>(&resolved)) {
    if (job->input.owned) ::unlink(job->input.path.c_str());
    return *failure;
  }
  job->id = random_token();
  job->target = target;
  job->options = options;
  job->destination = std::get<SaveTarget>(resolved);
  job->temporary = temporary_path_for(job->destination, job->id);
  {
    std::lock_guard lock(mutex_);
    jobs_[job->id] = job;
  }
  job->thread = std::thread([this, job] { run(job); });
  return json(job->id);
}

void MediaJobs::run(const std::shared_ptr<Job>& job) {
  const auto finish = [&](const std::string& state, const std::string& error = "") {
    std::lock_guard lock(job->mutex);
    job->pid = -1;
    job->state = state;
    job->error = error;
  };
  const auto cleanup = [&] {
    ::unlink(job->temporary.c_str());
    if (job->input.owned) ::unlink(job->input.path.c_str());
  };
  const std::string input = "file:" + job->input.path.string();

  // 1. What the input holds: its duration (for progress) and its first audio stream.
  std::string report;
  auto probe = spawn(ffmpeg_, {"-hide_banner", "-nostdin", "-i", input});
  if (auto* child = std::get_if<Child>(&probe)) {
    {
      std::lock_guard lock(job->mutex);
      job->pid = child->pid;
    }
    read_lines(*child, [](const std::string&) {}, [&](const std::string& line) { report += line + "\n"; });
    wait_for(child->pid);
  }
  const media::InputReport parsed = media::parse_input_report(report);
  const auto seconds = media::expected_output_seconds(parsed.duration_seconds, job->target, job->options);
  // A stream copy from past the end succeeds with nothing in it; say so as FFmpeg's own warning does.
  if (job->target == "audio-cut" && parsed.duration_seconds &&
      job->options.value("start", 0.0) >= *parsed.duration_seconds) {
    cleanup();
    return finish("failed", "Output file is empty, nothing was encoded");
  }

  // 2. The conversion, into the temporary file beside the result.
  std::vector<std::string> args = {"-hide_banner", "-nostdin", "-y", "-loglevel", "error",
                                   "-nostats", "-progress", "pipe:1"};
  const auto built = media::build_media_args(input, "file:" + job->temporary.string(), job->target,
                                             job->options, parsed.audio);
  args.insert(args.end(), built.begin(), built.end());
  std::string last_error;
  int status = -1;
  {
    std::unique_lock lock(job->mutex);
    if (job->cancelled) {
      lock.unlock();
      cleanup();
      return finish("cancelled");
    }
    auto started = spawn(ffmpeg_, args);
    if (auto* failure = std::get_if<std::string>(&started)) {
      lock.unlock();
      cleanup();
      return finish("failed", *failure);
    }
    Child child = std::get<Child>(started);
    job->pid = child.pid;
    lock.unlock();
    read_lines(
        child,
        [&](const std::string& line) {
          if (line.rfind("out_time_us=", 0) != 0 || !seconds) return;
          const double done = std::strtod(line.c_str() + 12, nullptr) / 1e6;
          std::lock_guard progress_lock(job->mutex);
          job->progress = std::max(job->progress, std::min(1.0, std::max(0.0, done / *seconds)));
        },
        [&](const std::string& line) {
          if (line.find_first_not_of(" \t") != std::string::npos) last_error = line;
        });
    status = wait_for(child.pid);
  }

  if (job->cancelled) {
    cleanup();
    return finish("cancelled");
  }
  if (status != 0) {
    cleanup();
    // FFmpeg names the input by the path it was given; the user knows it by its name.
    for (size_t at; (at = last_error.find(input)) != std::string::npos;) {
      last_error.replace(at, input.size(), job->input.name);
    }
    return finish("failed", last_error.empty() ? "FFmpeg failed with status " + std::to_string(status) : last_error);
  }
  // 3. Into place, never replacing a file.
  auto placed = place_without_overwrite(job->temporary, job->destination);
  if (auto* failure = std::get_if<HostCommandError>(&placed)) {
    cleanup();
    return finish("failed", failure->message);
  }
  if (job->input.owned) ::unlink(job->input.path.c_str());
  const auto& path = std::get<std::filesystem::path>(placed);
  std::error_code error;
  std::lock_guard lock(job->mutex);
  job->pid = -1;
  job->path = path_to_text(path);
  job->size = std::filesystem::file_size(path, error);
  job->progress = 1;
  job->state = "done";
}

}  // namespace zelto
