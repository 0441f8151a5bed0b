/*
 * Runs media commands against a fake process runner and checks the answers and the files left on
 * disk. A job begins with `media_start`, probes the input in a first run, converts it in a second,
 * and is polled through `media_status` until it is no longer running. Tests script the
 * conversion's output, files and exit status, while the probe is answered in one place. An upload
 * goes through the shared save sessions first and is then exchanged for an input token that
 * `media_start` takes.
 */
#include "core/media/media_jobs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/commands/save_sessions.hpp"
#include "platform/null/null_shell_services.hpp"
#include "fake_process_runner.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;
using testing::FakeRun;

// Not run as a program here: the fake runner only records it, as the first element of a started
// command.
constexpr const char* kFfmpeg = "/fake/bin/ffmpeg";

// FFmpeg's report on a 4-second clip with a stereo track.
int probe_report(const FakeRun& run) {
  run.err("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '" + run.args.back() + "':");
  run.err("  Duration: 00:00:04.00, start: 0.000000, bitrate: 120 kb/s");
  run.err("  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp");
  // FFmpeg given an input and no output prints its report, then this message, and exits with 1.
  // The probe must therefore use the report in spite of the failing status.
  run.err("At least one output file must be specified");
  return 1;
}

// `args` leaves out the program, so a probe is `-hide_banner -nostdin -i <input>`: four elements
// with `-i` at index 2. A conversion has more options before its `-i`.
bool is_probe(const FakeRun& run) { return run.args.size() == 4 && run.args[2] == "-i"; }

// The file FFmpeg was told to write (its last argument, "file:<path>").
fs::path output_of(const FakeRun& run) { return run.args.back().substr(5); }

// Gives a test its own folder, an input file and a job service on fake parts. Results go to `out`,
// which starts empty, so its listing shows exactly what the jobs left behind.
class MediaJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("zelto-media-jobs-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    shell_.downloads = root_ / "Descargas";
    input_ = root_ / "clip.mp4";
    // The content does not matter, because the fake probe reports a clip whatever the file holds.
    std::ofstream(input_) << "not really a clip";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Probes report a 4-second clip; conversions run `convert`.
  void convert_with(std::function<int(const FakeRun&)> convert) {
    // `convert` is captured by value, since the script is called after this function has returned.
    runner_.script = [convert](const FakeRun& run) { return is_probe(run) ? probe_report(run) : convert(run); };
  }

  // An empty optional means the command name is not a media command. The fallback value lets the
  // test go on and report instead of reading an empty optional.
  CommandResult call(std::string_view command, const json& args) {
    auto result = jobs_.invoke(command, args);
    EXPECT_TRUE(result.has_value()) << command;
    return result.value_or(HostCommandError{"not a media command"});
  }
  // Turns an error into `{"error": message}`, so that success and failure can both be compared as
  // JSON.
  static json value(const CommandResult& result) {
    if (const auto* error = std::get_if<HostCommandError>(&result)) return json{{"error", error->message}};
    return std::get<json>(result);
  }
  // Issues a new input token for each call, because a token can start only one job.
  json start(const std::string& target, const std::string& name, const json& options = json::object()) {
    return value(call("media_start", {{"input", jobs_.issue_input(input_)}, {"target", target},
                                      {"options", options}, {"dirPath", (root_ / "out").string()},
                                      {"fileName", name}}));
  }
  json status(const json& job) { return value(call("media_status", {{"job", job}})); }
  // Polls every 5 ms for at most 20 s. At the deadline it returns the status as it is, still
  // "running", so the caller's check fails instead of the test hanging.
  json wait_until_ended(const json& job) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      json now = status(job);
      if (now["state"] != "running" || std::chrono::steady_clock::now() > deadline) return now;
      std::this_thread::sleep_for(5ms);
    }
  }
  // Hidden files are listed too, which is how a forgotten temporary file is noticed.
  std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path root_;
  fs::path input_;
  platform::NullShellServices shell_;
  testing::FakeProcessRunner runner_;
  SaveSessions saves_{shell_};
  // Declared last: it is built from the members above, and so is destroyed before them.
  MediaJobs jobs_{shell_, saves_, runner_, kFfmpeg};
};

TEST_F(MediaJobsTest, ProbesThenConvertsIntoATemporaryFileAndPlacesItWithoutOverwriting) {
  std::mutex mutex;
  std::condition_variable changed;
  // Two flags guarded by `mutex`: the conversion sets `reported` once its progress is out, then
  // waits for the test to set `released`. This holds the job in the middle while its status is
  // read.
  bool reported = false, released = false;
  convert_with([&](const FakeRun& run) {
    run.out("frame=10");
    // One second in microseconds.
    run.out("out_time_us=1000000");
    {
      std::unique_lock lock(mutex);
      reported = true;
      changed.notify_all();
      // The time limit ends the run even if the test stops early and never releases it.
      changed.wait_for(lock, 20s, [&] { return released; });
    }
    std::ofstream(output_of(run)) << "webm";
    return 0;
  });
  const json job = start("webm", "clip.webm");
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return reported; }));
  }
  // The progress line was sent before `reported` was set, and the conversion is still held, so the
  // value can be neither 0 nor 1 here: 1 s / 4 s = 0.25.
  EXPECT_EQ(status(job)["progress"], 0.25) << "1 s of the probed 4 s";
  {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  const json done = wait_until_ended(job);
  ASSERT_EQ(done["state"], "done") << done.dump();
  EXPECT_EQ(done["path"], (root_ / "out" / "clip.webm").string());
  EXPECT_EQ(done["progress"], 1.0);
  // The fake conversion wrote the four bytes "webm".
  EXPECT_EQ(done["size"], 4);

  const auto started = runner_.started();
  ASSERT_EQ(started.size(), 2u);
  const std::string input = "file:" + input_.string();
  EXPECT_EQ(started[0], (std::vector<std::string>{kFfmpeg, "-hide_banner", "-nostdin", "-i", input}));
  // The first 11 elements are the program, the common options and the input. What follows depends
  // on the target and is checked in the argument tests.
  const std::vector<std::string> head(started[1].begin(), started[1].begin() + 11);
  EXPECT_EQ(head, (std::vector<std::string>{kFfmpeg, "-hide_banner", "-nostdin", "-y", "-loglevel",
                                            "error", "-nostats", "-progress", "pipe:1", "-i", input}));
  // Drops the five characters of "file:". The temporary file lies in the destination folder, is
  // hidden by its leading dot, and ends with the requested name, so its extension stays `.webm`.
  const fs::path temporary = started[1].back().substr(5);
  EXPECT_EQ(temporary.parent_path(), root_ / "out");
  EXPECT_TRUE(temporary.filename().string().starts_with(".zelto-")) << temporary;
  EXPECT_TRUE(temporary.filename().string().ends_with("-clip.webm")) << temporary;

  // `released` is still true, so this second conversion does not wait. Its name is taken, and the
  // result moves to "clip (1).webm" while the first file stays.
  ASSERT_EQ(wait_until_ended(start("webm", "clip.webm"))["path"], (root_ / "out" / "clip (1).webm").string());
  EXPECT_EQ(names_in(root_ / "out"), (std::set<std::string>{"clip.webm", "clip (1).webm"}));
  EXPECT_TRUE(fs::exists(input_)) << "the user's input is never touched";
}

TEST_F(MediaJobsTest, AFailedRunLeavesNoFileAndNamesTheInputAsTheUserKnowsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> errors;
    int status;
    std::optional<std::string> start_failure;
    std::string error;
  };
  // The input as FFmpeg names it in its messages. The first case expects this full path to be
  // replaced by the plain file name.
  const std::string input = "file:" + (root_ / "clip.mp4").string();
  // The last message that is not blank wins: "first" is passed over because a later one exists,
  // and the line of two spaces is ignored. With no message at all the exit status is reported.
  const std::array cases{
      Case{"ffmpeg's last message", {"first", input + ": Invalid data found when processing input", "  "}, 1,
           std::nullopt, "clip.mp4: Invalid data found when processing input"},
      Case{"no message", {}, 69, std::nullopt, "FFmpeg failed with status 69"},
      Case{"ended by a signal", {}, -1, std::nullopt, "FFmpeg failed with status -1"},
      Case{"cannot start", {}, 0, "No such file or directory", "No such file or directory"},
  };
  for (const Case& c : cases) {
    // `c` is captured by reference, which holds because the job is awaited before the loop moves
    // on.
    convert_with([&](const FakeRun& run) {
      // Leaves half a result behind, so the empty folder checked below shows that it was removed.
      std::ofstream(output_of(run)) << "half";
      for (const auto& line : c.errors) run.err(line);
      return c.status;
    });
    // Set in each round, so that a case without a start failure also clears an earlier one.
    runner_.start_failure = c.start_failure;
    const json ended = wait_until_ended(start("mp4", "clip.mp4"));
    EXPECT_EQ(ended["state"], "failed") << c.name;
    EXPECT_EQ(ended["error"], c.error) << c.name;
    EXPECT_TRUE(names_in(root_ / "out").empty()) << c.name;
  }
}

TEST_F(MediaJobsTest, CancelKillsFfmpegAndRemovesItsTemporaryFile) {
  convert_with([](const FakeRun& run) {
    std::ofstream(output_of(run)) << "partial";
    run.out("out_time_us=500000");
    // Returns true once the job kills the child. Otherwise the run finishes normally, the job ends
    // as "done", and the state check below fails.
    if (run.child.wait_until_killed()) return -1;
    std::ofstream(output_of(run)) << "finished";
    return 0;
  });
  const json job = start("webm", "clip.webm");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Progress above 0 shows that the conversion, and not the probe, is running, so the cancel meets
  // a process that has already written its file.
  while (status(job)["progress"] == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_FALSE(names_in(root_ / "out").empty()) << "FFmpeg writes a temporary file while it runs";
  // The command answers null. The final state is awaited separately, as the job may end a little
  // later.
  EXPECT_EQ(value(call("media_cancel", {{"job", job}})), json(nullptr));
  EXPECT_EQ(wait_until_ended(job)["state"], "cancelled");
  EXPECT_TRUE(names_in(root_ / "out").empty());

  convert_with([](const FakeRun& run) {
    std::ofstream(output_of(run)) << "mp3";
    return 0;
  });
  EXPECT_EQ(wait_until_ended(start("mp3", "clip.mp3"))["state"], "done") << "the next job works";
}

// The probed clip lasts 4 s and the cut starts at 60 s, so no output can be expected. The job ends
// after the probe, the only run that is recorded.
TEST_F(MediaJobsTest, ACutFromPastTheEndFailsWithoutRunningTheConversion) {
  convert_with([](const FakeRun&) -> int { ADD_FAILURE() << "no conversion"; return 0; });
  const json ended = wait_until_ended(start("audio-cut", "late.mp4", {{"start", 60}, {"end", nullptr}}));
  EXPECT_EQ(ended["state"], "failed");
  EXPECT_EQ(ended["error"], "Output file is empty, nothing was encoded");
  EXPECT_EQ(runner_.started().size(), 1u);
  EXPECT_TRUE(names_in(root_ / "out").empty());
}

TEST_F(MediaJobsTest, InputsAreOnlyFilesTheUserGaveAndUploadsAreRemovedAfterTheirJob) {
  convert_with([](const FakeRun& run) {
    std::ofstream(output_of(run)) << "wav";
    return 0;
  });
  // A file the user dropped or chose is found by its name, size and modification time.
  jobs_.remember_file(input_);
  struct stat info;
  ASSERT_EQ(::stat(input_.c_str(), &info), 0);
  // Looks a file up the way a page describes it, with the modification time in milliseconds.
  const auto input_call = [&](double modified_ms) {
    return value(call("media_input", {{"name", "clip.mp4"}, {"size", fs::file_size(input_)},
                                      {"lastModified", modified_ms}}));
  };
  // Times are compared in whole seconds: 640 ms into the file's own second still matches, and the
  // start of the next second does not.
  EXPECT_TRUE(input_call(static_cast<double>(info.st_mtim.tv_sec) * 1000 + 640).is_string());
  EXPECT_EQ(input_call(static_cast<double>(info.st_mtim.tv_sec + 1) * 1000), json(nullptr));
  // A file that was never remembered gives null, not an error.
  EXPECT_EQ(value(call("media_input", {{"name", "passwd"}, {"size", 100}, {"lastModified", 0}})), json(nullptr));

  const std::string upload =
      value(call("media_upload_begin", {{"dirPath", (root_ / "out").string()}, {"fileName", "made.mp4"}}));
  // An upload is an ordinary save session, so its bytes go in through the shared `saves_`. It must
  // be finished before it can become an input.
  ASSERT_EQ(saves_.find(upload)->write("bytes", 5), std::nullopt);
  ASSERT_TRUE(std::holds_alternative<json>(saves_.finish(upload)));
  EXPECT_EQ(value(call("media_upload_done", {{"token", "forged"}})), json({{"error", "unknown upload"}}));
  // Exchanges the upload's token for an input token, which is the one `media_start` accepts.
  const std::string token = value(call("media_upload_done", {{"token", upload}}));
  const json job = value(call("media_start", {{"input", token}, {"target", "wav"}, {"options", json::object()},
                                              {"dirPath", (root_ / "out").string()}, {"fileName", "made.wav"}}));
  EXPECT_EQ(wait_until_ended(job)["state"], "done");
  // made.mp4 was uploaded into this same folder and is gone after the job; only the result is
  // left.
  EXPECT_EQ(names_in(root_ / "out"), std::set<std::string>{"made.wav"});
  EXPECT_EQ(value(call("media_start", {{"input", token}, {"target", "wav"}, {"options", json::object()},
                                       {"dirPath", (root_ / "out").string()}, {"fileName", "made.wav"}})),
            json({{"error", "unknown input"}}))
      << "a token serves one job";
}

TEST(MediaJobsWithoutFfmpeg, SayNotAvailable) {
  platform::NullShellServices shell;
  testing::FakeProcessRunner runner;
  SaveSessions saves(shell);
  MediaJobs jobs(shell, saves, runner, "");
  EXPECT_EQ(std::get<json>(*jobs.invoke("media_available", json::object())), json(false));
  // The refusal comes at once as a command error, not as a job that fails later, and no probe is
  // started.
  const auto started = jobs.invoke("media_start", {{"input", jobs.issue_input("/tmp/x.mp4")}, {"target", "mp3"},
                                                   {"dirPath", "/tmp"}, {"fileName", "x.mp3"}});
  EXPECT_EQ(std::get<HostCommandError>(*started).message, "FFmpeg is not available");
  EXPECT_TRUE(runner.started().empty());
}

}  // namespace
}  // namespace zelto
