/*
 * Runs each media conversion on its own thread and answers the page's commands about it. An input
 * token comes from a file the host knows or from an upload, start uses the token up and creates a
 * Job, and run takes that Job through probing, converting and moving the result into place. Status
 * and cancel calls find the Job by its id and meet the worker thread only through the Job's mutex
 * and its cancelled flag. The object's own mutex_ guards the maps of inputs, uploads and jobs, and
 * the shown code never holds it together with a Job's mutex.
 */
#include "core/media/media_jobs.hpp"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "core/commands/command_args.hpp"
#include "core/commands/save_sessions.hpp"
#include "core/media/media_args.hpp"

namespace zelto {
namespace {

using json = nlohmann::json;

// Rounds down to whole seconds since the Unix epoch, the unit media_input compares in. Gives -1
// when the time cannot be read.
long long modified_seconds(const std::filesystem::path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return -1;
  return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time))
      .time_since_epoch()
      .count();
}

// A missing file is no error here, so callers may use it on a temporary file that FFmpeg never
// created.
void remove_file(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

// Shared by the worker thread and the command calls. The fields from id to temporary are set
// before the thread starts and are only read afterwards; state, progress, error, path, size and
// process are touched only under the Job's mutex.
struct MediaJobs::Job {
  std::string id;
  Input input;
  std::string target;
  json options;
  SaveTarget destination;
  std::filesystem::path temporary;
  std::mutex mutex;
  std::string state = "running";  // running, done, failed, cancelled
  // Runs from 0 to 1 and does not go back while the job runs.
  double progress = 0;
  std::string error;
  std::string path;
  uintmax_t size = 0;
  // Shared ownership lets run wait on its own copy without the lock while a cancel kills the
  // process through this one.
  std::shared_ptr<platform::ChildProcess> process;  // while FFmpeg runs
  // Atomic because run also reads it without the lock.
  std::atomic<bool> cancelled = false;
  std::thread thread;
};

// Keeps references to the three services, so they must outlive this object and its worker threads.
MediaJobs::MediaJobs(platform::ShellServices& shell, SaveSessions& saves,
                     platform::ProcessRunner& processes, std::string ffmpeg)
    : shell_(shell), saves_(saves), processes_(processes), ffmpeg_(std::move(ffmpeg)) {}

// Takes the jobs out under the lock, then joins them without it. The local map keeps each Job
// alive until its thread has been joined, because destroying a joinable std::thread ends the
// program. Owned files still waiting in inputs_ or uploads_ belong to no job and are removed last.
MediaJobs::~MediaJobs() {
  std::map<std::string, std::shared_ptr<Job>> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
  }
  for (auto& [id, job] : jobs) {
    // Set before the kill: a worker about to start FFmpeg either sees the flag or has already
    // stored a process, which is killed here.
    job->cancelled = true;
    {
      std::lock_guard lock(job->mutex);
      if (job->process) job->process->kill();
    }
    if (job->thread.joinable()) job->thread.join();
  }
  for (auto& [token, input] : inputs_) {
    if (input.owned) remove_file(input.path);
  }
  for (auto& [token, upload] : uploads_) remove_file(upload.path);
}

// A file whose size cannot be read is not remembered. The same file may be added again; the newer
// entry lies later in the list and is found first.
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
  // Not owned, so the job leaves the user's file on disk when it ends.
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
    // The page gives milliseconds, the list holds seconds: 1700000000123 becomes 1700000000.
    const auto seconds = static_cast<long long>(args["lastModified"].get<double>() / 1000);
    std::lock_guard lock(mutex_);
    // Searched from the newest entry back; name, size and second must all agree.
    for (auto it = known_files_.rbegin(); it != known_files_.rend(); ++it) {
      if (it->name == *name && static_cast<double>(it->size) == size &&
          it->modified_seconds == seconds) {
        const std::string token = random_token();
        inputs_[token] = {it->path, false, it->name};
        return json(token);
      }
    }
    // Null, not an error, tells the page that the host has no such file.
    return json(nullptr);
  }

  if (command == "media_upload_begin") {
    // An input the host does not know is sent once, as a hidden file beside the result.
    const auto dir = string_arg(args, "dirPath");
    const auto name = string_arg(args, "fileName");
    if (!dir || !name) return missing("dirPath, fileName", command);
    const auto component = final_name_component(*name);
    // Keeps the last extension with its dot: "clip.tar.gz" gives ".gz", and a name without a dot
    // gives nothing.
    const std::string extension =
        component && component->rfind('.') != std::string::npos ? component->substr(component->rfind('.')) : "";
    const std::string hidden = ".zelto-input-" + random_token() + extension;
    CommandResult begun = saves_.begin(*dir, hidden);
    if (const auto* token = std::get_if<json>(&begun)) {
      // Resolves the same folder and hidden name again to learn where the bytes will land. The
      // save token becomes the key of the upload.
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
    // The upload counts only once a regular file stands at its final path. Otherwise the entry
    // stays, so the page can ask again and the destructor can still remove the file.
    if (upload == uploads_.end() || !std::filesystem::is_regular_file(upload->second.path, error)) {
      return HostCommandError{"unknown upload"};
    }
    // The save token now serves as the input token, and the entry stays marked as owned, so the
    // job deletes the file when it ends.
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
      // Only the lookup needs mutex_; the copied pointer keeps the Job alive after the lock is
      // released.
      std::lock_guard lock(mutex_);
      const auto it = jobs_.find(*id);
      if (it == jobs_.end()) return HostCommandError{"unknown job"};
      job = it->second;
    }
    std::lock_guard lock(job->mutex);
    if (command == "media_cancel") {
      // Returns without waiting for the worker. The state turns to "cancelled" only when run
      // reaches its check, and a job that has already ended keeps its state.
      job->cancelled = true;
      if (job->process) job->process->kill();
      return json(nullptr);
    }
    json status = {{"state", job->state}, {"progress", job->progress}};
    if (job->state == "done") status.update({{"path", job->path}, {"size", job->size}});
    if (job->state == "failed") status["error"] = job->error;
    return status;
  }
  return std::nullopt;
}

// Options are checked before the token is taken, so a refused request leaves the input usable for
// another try. After that the token is spent, even when the destination fails.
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
    // The job will not run, so nothing else would remove the uploaded input.
    if (job->input.owned) remove_file(job->input.path);
    return *failure;
  }
  job->id = random_token();
  job->target = target;
  job->options = options;
  job->destination = std::get<SaveTarget>(resolved);
  job->temporary = temporary_path_for(job->destination, job->id);
  {
    std::lock_guard lock(mutex_);
    // Registered before the thread starts, so the id can be looked up as soon as the page has it.
    jobs_[job->id] = job;
  }
  job->thread = std::thread([this, job] { run(job); });
  return json(job->id);
}

// The worker thread's whole life. Each way out removes the files no longer needed before it sets
// the final state, so a page that sees the job ended finds no leftovers.
void MediaJobs::run(const std::shared_ptr<Job>& job) {
  const auto finish = [&](const std::string& state, const std::string& error = "") {
    std::lock_guard lock(job->mutex);
    // Lets go of the process, so a later cancel has nothing to kill.
    job->process = nullptr;
    job->state = state;
    job->error = error;
  };
  const auto cleanup = [&] {
    remove_file(job->temporary);
    if (job->input.owned) remove_file(job->input.path);
  };
  // Starts FFmpeg unless the job was cancelled first; a cancel from then on kills it.
  const auto start_ffmpeg = [&](const std::vector<std::string>& args)
      -> std::variant<std::shared_ptr<platform::ChildProcess>, std::string> {
    std::lock_guard lock(job->mutex);
    // A null pointer means cancelled, a string means FFmpeg could not be started. Testing under
    // the lock that media_cancel holds leaves no gap between this test and storing the process.
    if (job->cancelled) return std::shared_ptr<platform::ChildProcess>();
    auto started = processes_.start(ffmpeg_, args);
    if (auto* failure = std::get_if<std::string>(&started)) return *failure;
    job->process = std::move(std::get<std::unique_ptr<platform::ChildProcess>>(started));
    return job->process;
  };
  const auto ignore = [](const std::string&) {};
  // The "file:" prefix makes FFmpeg read the rest as a path, even when the name holds a colon or
  // begins with a dash.
  const std::string input = "file:" + job->input.path.string();

  // 1. What the input holds: its duration (for progress) and its first audio stream.
  std::string report;
  // Without an output FFmpeg prints its report to stderr and exits with an error, so the status is
  // ignored. If it cannot start, the report stays empty and the second start gives the reason.
  auto probe = start_ffmpeg({"-hide_banner", "-nostdin", "-i", input});
  if (auto* child = std::get_if<std::shared_ptr<platform::ChildProcess>>(&probe); child && *child) {
    (*child)->wait(ignore, [&](const std::string& line) { report += line + "\n"; });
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
  auto started = start_ffmpeg(args);
  if (auto* failure = std::get_if<std::string>(&started)) {
    cleanup();
    return finish("failed", *failure);
  }
  const auto child = std::get<std::shared_ptr<platform::ChildProcess>>(started);
  std::string last_error;
  // Stays -1 when a cancel came before the start and there is no child to wait for.
  int status = -1;
  if (child) {
    status = child->wait(
        [&](const std::string& line) {
          if (line.rfind("out_time_us=", 0) != 0 || !seconds) return;
          // The number follows the 12 characters of the key, in microseconds. With 20 seconds
          // expected, "out_time_us=5000000" gives 5 / 20 = 0.25.
          const double done = std::strtod(line.c_str() + 12, nullptr) / 1e6;
          std::lock_guard progress_lock(job->mutex);
          job->progress = std::max(job->progress, std::min(1.0, std::max(0.0, done / *seconds)));
        },
        [&](const std::string& line) {
          // Each line that is not blank replaces the one before, so the last one becomes the error
          // text.
          if (line.find_first_not_of(" \t") != std::string::npos) last_error = line;
        });
  }

  // Tested before the status, because a killed FFmpeg also ends with a failure status. A cancel
  // after this point no longer changes the outcome.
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
  if (job->input.owned) remove_file(job->input.path);
  const auto& path = std::get<std::filesystem::path>(placed);
  std::error_code error;
  // All result fields change under one lock, so a status of "done" comes with its path and size.
  // The path is the one the move returned.
  std::lock_guard lock(job->mutex);
  job->process = nullptr;
  job->path = path_to_text(path);
  job->size = std::filesystem::file_size(path, error);
  job->progress = 1;
  job->state = "done";
}

}  // namespace zelto
