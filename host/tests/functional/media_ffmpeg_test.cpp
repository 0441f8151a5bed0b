/*
 * Runs media jobs end to end with the machine's own FFmpeg, on clips generated in a temporary
 * folder. A test registers a file, trades its properties for a token, starts a job with that token
 * and polls the job's status until it leaves "running". Requests go in as named commands with JSON
 * arguments, and the upload test also writes through the save sessions that the jobs share.
 * Results are judged by the status JSON and often by the exact names left in the output folder, so
 * a stray temporary file fails those tests too.
 */
#include "core/media/media_jobs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/commands/save_sessions.hpp"
#include "platform/null/null_shell_services.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

// Media jobs through the system's FFmpeg and process runner; skipped on a machine without FFmpeg.
class MediaJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp here, so root_ stays empty; TearDown still runs and finds
    // nothing to remove.
    if (ffmpeg().empty()) GTEST_SKIP() << "no ffmpeg on this machine";
    // Process id and test name together keep tests running at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("zelto-media-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    shell_.downloads = root_ / "Descargas";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A generated clip with picture and sound.
  fs::path make_clip(const std::string& name, int seconds, const std::string& size = "160x120") {
    const fs::path path = root_ / name;
    // Both lavfi sources are endless, so `-t` is what ends the encode; 4 seconds at 15 frames per
    // second gives 60 frames. The quotes keep a path with spaces as one shell argument.
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i testsrc=size=" + size +
                                ":rate=15 -f lavfi -i sine=frequency=440 -t " + std::to_string(seconds) +
                                " -c:v libx264 -preset ultrafast -c:a aac -shortest '" + path.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return path;
  }

  CommandResult call(std::string_view command, const json& args) {
    // An empty optional means the name is not a media command, which is different from a command
    // that ran and returned an error.
    auto result = jobs_.invoke(command, args);
    EXPECT_TRUE(result.has_value()) << command;
    return result.value_or(HostCommandError{"not a media command"});
  }
  // Folds an error into {"error": message}, so a test can compare success or failure with a single
  // JSON equality.
  static json value(const CommandResult& result) {
    if (const auto* error = std::get_if<HostCommandError>(&result)) return json{{"error", error->message}};
    return std::get<json>(result);
  }

  // The token the page gets for a file the user dropped, found by its File properties.
  std::string token_for(const fs::path& path) {
    // Must come before media_input, which answers null for a file the host was not told about.
    jobs_.remember_file(path);
    struct stat info;
    ::stat(path.c_str(), &info);
    // The time is in milliseconds, built from whole seconds plus a fixed 640: 1700000000 s becomes
    // 1700000000640. The lookup therefore has to match even when the file's real sub-second part
    // differs.
    return value(call("media_input", {{"name", path.filename().string()},
                                      {"size", fs::file_size(path)},
                                      {"lastModified", static_cast<double>(info.st_mtim.tv_sec) * 1000 + 640}}))
        .get<std::string>();
  }

  // Gives the job id as a string, or an error object when the start is refused; calling
  // get<std::string>() on that object throws and fails the test.
  json start(const std::string& input, const std::string& target, const std::string& name,
             const json& options = json::object()) {
    return value(call("media_start", {{"input", input}, {"target", target}, {"options", options},
                                      {"dirPath", (root_ / "out").string()}, {"fileName", name}}));
  }

  // After 60 seconds this returns the last status, still "running", so the caller's state check
  // fails instead of the test hanging. An error reply has no state and ends the loop at once.
  json wait_until_ended(const std::string& job) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
      json status = value(call("media_status", {{"job", job}}));
      if (status["state"] != "running" || std::chrono::steady_clock::now() > deadline) return status;
      std::this_thread::sleep_for(20ms);
    }
  }

  std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  static std::string ffmpeg() { return platform::process_runner().find_program("ffmpeg"); }

  fs::path root_;
  platform::NullShellServices shell_;
  SaveSessions saves_{shell_};
  // Declared last because it is built from shell_ and saves_; members are destroyed in reverse
  // order, so both outlive the jobs.
  MediaJobs jobs_{shell_, saves_, platform::process_runner(), ffmpeg()};
};

TEST_F(MediaJobsTest, ConvertsADroppedFileFromDiskWithProgressNeverOverwriting) {
  const fs::path clip = make_clip("clip.mp4", 4);
  EXPECT_EQ(value(call("media_available", json::object())), json(true));
  const json first = wait_until_ended(start(token_for(clip), "webm", "clip.webm").get<std::string>());
  ASSERT_EQ(first["state"], "done") << first.dump();
  EXPECT_EQ(first["path"], (root_ / "out" / "clip.webm").string());
  EXPECT_EQ(first["progress"], 1.0);
  EXPECT_GT(first["size"].get<double>(), 0);

  // Asks for the name the first job already took, with a fresh token. The requested name keeps its
  // extension whatever the target, so the opus job ends up as "clip (1).webm".
  const json second = wait_until_ended(start(token_for(clip), "opus", "clip.webm").get<std::string>());
  ASSERT_EQ(second["state"], "done") << second.dump();
  EXPECT_EQ(second["path"], (root_ / "out" / "clip (1).webm").string());
  EXPECT_EQ(names_in(root_ / "out"), (std::set<std::string>{"clip.webm", "clip (1).webm"}));
  EXPECT_TRUE(fs::exists(clip)) << "the user's input is never touched";
}

TEST_F(MediaJobsTest, RefusesTokensItDidNotIssueAndOptionsOutsideTheTable) {
  const fs::path clip = make_clip("clip.mp4", 1);
  EXPECT_EQ(start("0123456789abcdef0123456789abcdef", "mp3", "x.mp3"), json({{"error", "unknown input"}}));
  // A file the user never gave the host gets no token.
  EXPECT_EQ(value(call("media_input", {{"name", "passwd"}, {"size", 100}, {"lastModified", 0}})), json(nullptr));

  const std::string token = token_for(clip);
  // Extra FFmpeg arguments packed into an allowed option are refused as one unknown value, not
  // split at the spaces.
  EXPECT_EQ(start(token, "mp4", "x.mp4", {{"preset", "veryfast -f null"}}),
            json({{"error", "option `preset` does not take \"veryfast -f null\""}}));
  EXPECT_EQ(start(token, "mp4", "x.mp4", {{"-filter_complex", "x"}}),
            json({{"error", "unknown option `-filter_complex` for mp4"}}));
  EXPECT_EQ(start(token, "exe", "x.exe"), json({{"error", "unknown target `exe`"}}));
  // The same token still works here, so the three refused starts above did not use it up.
  const json ok = start(token, "mp3", "x.mp3");
  ASSERT_TRUE(ok.is_string()) << ok.dump();
  EXPECT_EQ(start(token, "mp3", "x.mp3"), json({{"error", "unknown input"}})) << "a token serves one job";
  EXPECT_EQ(value(call("media_status", {{"job", "nope"}})), json({{"error", "unknown job"}}));
  EXPECT_FALSE(jobs_.invoke("save_file", json::object()).has_value());
  // Lets FFmpeg finish before TearDown deletes the folder it writes to.
  wait_until_ended(ok.get<std::string>());
}

// The audio pages' jobs: a stream-copy cut of a range and an extraction, each saved beside the others;
// a cut from past the end fails as an empty output instead of saving an empty file.
TEST_F(MediaJobsTest, RunsTheAudioPagesCutAndExtraction) {
  const fs::path clip = make_clip("clip.mp4", 4);
  const json cut = wait_until_ended(start(token_for(clip), "audio-cut", "clip_cut.mp4", {{"start", 1}, {"end", 3}}).get<std::string>());
  ASSERT_EQ(cut["state"], "done") << cut.dump();
  const json extract = wait_until_ended(
      start(token_for(clip), "audio-extract", "clip_audio.mp3", {{"format", "mp3"}, {"quality", "low"}}).get<std::string>());
  ASSERT_EQ(extract["state"], "done") << extract.dump();
  // The clip lasts 4 seconds, so a cut starting at 60 has nothing to copy.
  const json past = wait_until_ended(start(token_for(clip), "audio-cut", "late.mp4", {{"start", 60}, {"end", nullptr}}).get<std::string>());
  EXPECT_EQ(past["state"], "failed");
  EXPECT_EQ(past["error"], "Output file is empty, nothing was encoded");
  // "late.mp4" is absent, so the failed cut left neither a result nor a temporary file.
  EXPECT_EQ(names_in(root_ / "out"), (std::set<std::string>{"clip_cut.mp4", "clip_audio.mp3"}));
}

TEST_F(MediaJobsTest, AFailingInputGivesFfmpegsMessageAndNoFile) {
  const fs::path broken = root_ / "broken.mp4";
  // The stream is a temporary that closes at the end of this statement, so size and modification
  // time are final when token_for reads them.
  std::ofstream(broken) << std::string(4096, 'x');
  const json status = wait_until_ended(start(token_for(broken), "mp4", "broken.mp4").get<std::string>());
  EXPECT_EQ(status["state"], "failed");
  EXPECT_EQ(status["error"], "broken.mp4: Invalid data found when processing input");
  EXPECT_TRUE(names_in(root_ / "out").empty());
}

TEST_F(MediaJobsTest, CancelEndsFfmpegAndRemovesTheTemporaryFile) {
  // 40 seconds at 640x360 is 600 frames, meant to keep the encoder busy long enough to be caught
  // midway.
  const fs::path clip = make_clip("long.mp4", 40, "640x360");
  const std::string job = start(token_for(clip), "webm", "long.webm", {{"crf", 10}}).get<std::string>();
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  // Cancelling before any progress would not show that a working encode is stopped, so this waits
  // for the first non-zero value, for at most 30 seconds.
  while (value(call("media_status", {{"job", job}}))["progress"].get<double>() == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  const double progress = value(call("media_status", {{"job", job}}))["progress"];
  EXPECT_GT(progress, 0) << "progress comes from FFmpeg's out_time_us";
  EXPECT_LT(progress, 1);
  EXPECT_FALSE(names_in(root_ / "out").empty()) << "FFmpeg writes a temporary file while it runs";
  EXPECT_EQ(value(call("media_cancel", {{"job", job}})), json(nullptr));
  EXPECT_EQ(wait_until_ended(job)["state"], "cancelled");
  // Checked with no further wait, so the file has to be gone by the time the status reads
  // "cancelled".
  EXPECT_TRUE(names_in(root_ / "out").empty());

  // The next job works.
  EXPECT_EQ(wait_until_ended(start(token_for(clip), "mp3", "long.mp3", {{"trimEnd", 1}}).get<std::string>())["state"], "done");
}

TEST_F(MediaJobsTest, AnUploadedInputIsReadOnceAndRemovedAfterItsJob) {
  const fs::path clip = make_clip("made.mp4", 1);
  // The upload token names a save session: the bytes are written to it directly, finish closes it,
  // and media_upload_done then trades the same token for an input token.
  const std::string upload =
      value(call("media_upload_begin", {{"dirPath", (root_ / "out").string()}, {"fileName", "made.mp4"}}));
  const std::string bytes = [&] {
    std::ifstream in(clip, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_EQ(saves_.find(upload)->write(bytes.data(), bytes.size()), std::nullopt);
  ASSERT_TRUE(std::holds_alternative<json>(saves_.finish(upload)));
  EXPECT_EQ(value(call("media_upload_done", {{"token", "forged"}})), json({{"error", "unknown upload"}}));
  const std::string input = value(call("media_upload_done", {{"token", upload}}));
  const json status = wait_until_ended(start(input, "wav", "made.wav").get<std::string>());
  EXPECT_EQ(status["state"], "done") << status.dump();
  // The upload went to this same folder, so finding only the result shows that the input was
  // removed.
  EXPECT_EQ(names_in(root_ / "out"), std::set<std::string>{"made.wav"});
}

}  // namespace
}  // namespace zelto
