/*
 * Runs `HashJobs` against real files: a dropped file's token starts a job, the job is polled by
 * its id, and the last status brings the digests or the reason of failure. Hashing goes on after
 * the start command has answered, so the tests poll with a deadline. Each test builds its own
 * `HashJobs` on the fixture's registry, which outlives it and can take new files while it is in
 * use.
 */
#include "core/commands/hash_jobs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/commands/dropped_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class HashJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zelto-hash-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A dropped file of `size` bytes, each i % 251, or a sparse one of zeros.
  std::string drop(const std::string& name, uint64_t size, bool sparse = false) {
    const auto path = root_ / name;
    if (sparse) {
      std::ofstream(path, std::ios::binary).close();
      // Growing the empty file gives it its full length, read back as zeros, without writing that
      // many bytes here.
      fs::resize_file(path, size);
    } else {
      std::string bytes(size, '\0');
      // 251 is prime, so the pattern does not line up with power-of-two blocks: the byte at
      // 8388608 is 188, not 0. Blocks skipped, repeated or swapped therefore change the digests.
      for (uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
      std::ofstream(path, std::ios::binary) << bytes;
    }
    return drops_.add(path, "", size);
  }

  // `invoke` returns an empty optional for a command it does not handle, which is not the same as
  // an error answer. Here that counts as a test failure.
  CommandResult call(HashJobs& jobs, const char* command, json args) {
    auto result = jobs.invoke(command, args);
    EXPECT_TRUE(result.has_value()) << command;
    return result ? *result : CommandResult{HostCommandError{"no answer"}};
  }

  // Polls a job until it leaves "running"; every running status is checked on the way.
  json finish(HashJobs& jobs, const std::string& id) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    uint64_t last = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto status = std::get<json>(call(jobs, "hash_status", {{"job", id}}));
      // This status has to be handed back as it is: a finished job is forgotten once its status
      // has been read, so asking again would give "unknown job".
      if (status["state"] != "running") return status;
      EXPECT_GE(status["done"].get<uint64_t>(), last);
      EXPECT_LE(status["done"].get<uint64_t>(), status["size"].get<uint64_t>());
      last = status["done"];
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the job never finished";
    return {};
  }

  fs::path root_;
  DroppedFiles drops_;
};

TEST_F(HashJobsTest, FileOfSeveralSlicesGetsTheFiveDigestsThenIsForgotten) {
  HashJobs jobs(drops_);
  // 16777221 bytes: two blocks of 8 MiB and a tail of five, so the digests cover a short last
  // block too.
  const auto token = drop("datos.bin", 2 * (8u << 20) + 5);
  const auto id = std::get<json>(call(jobs, "hash_start", {{"token", token}})).get<std::string>();
  const auto status = finish(jobs, id);
  ASSERT_EQ(status["state"], "done") << status.dump();
  EXPECT_EQ(status["done"], 2 * (8u << 20) + 5);
  const json expected = {
      {"MD5", "6ff4bfd42b50c465949fddf07a5b58de"},
      {"SHA-1", "924fe1834e06eb4d3b0aa0e6be096471210e8913"},
      {"SHA-256", "de44529cece48237d30967c74f61b9541b809af36ede33d34537e06b5bd946a5"},
      {"SHA-384",
       "49e856caa1ddf65141ea259add5383b8d82947f2f98adae1cba1891fc970b6ff8357fb1f89a3bed6c4c34a9e37c8d8d5"},
      {"SHA-512",
       "944db341f64b89bb1f640a9eaf16d6c97d5275d360cf752851c62885f5b14ee4a76ab00add47c4ceb182e0275954a87461746f06594200fe288179006d74438c"},
  };
  EXPECT_EQ(status["digests"], expected);
  EXPECT_EQ(std::get<HostCommandError>(call(jobs, "hash_status", {{"job", id}})).message, "unknown job");
}

TEST_F(HashJobsTest, EmptyFileHasTheDigestsOfNothing) {
  HashJobs jobs(drops_);
  const auto id = std::get<json>(call(jobs, "hash_start", {{"token", drop("vacío", 0)}})).get<std::string>();
  const auto status = finish(jobs, id);
  // With no bytes to read, the job must still end with digests; these are the well-known ones of
  // empty input.
  EXPECT_EQ(status["digests"]["MD5"], "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(status["digests"]["SHA-256"], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(HashJobsTest, RefusesWhatThePageMayNotName) {
  HashJobs jobs(drops_);
  const auto error = [&](const char* command, json args) {
    return std::get<HostCommandError>(call(jobs, command, std::move(args))).message;
  };
  // A string that is no token gets as far as the lookup; a number is refused earlier, as an
  // argument error.
  EXPECT_EQ(error("hash_start", {{"token", "not-issued"}}), "unknown dropped file");
  EXPECT_EQ(error("hash_start", {{"token", 7}}),
            "invalid argument `token` for command `hash_start`: missing or of the wrong type");
  EXPECT_EQ(error("hash_status", json::object()),
            "invalid argument `job` for command `hash_status`: missing or of the wrong type");
  EXPECT_EQ(error("hash_cancel", {{"job", "nope"}}), "unknown job");
  EXPECT_FALSE(jobs.invoke("media_start", json::object()).has_value());
}

TEST_F(HashJobsTest, CancelStopsAtOnceAndTheNextFileIsHashed) {
  HashJobs jobs(drops_);
  // 8 GiB is far more than can be hashed between the start and the cancel, so the job is still
  // unfinished when it is cancelled.
  const auto big = drop("grande.img", 8ull << 30, true);
  const auto id = std::get<json>(call(jobs, "hash_start", {{"token", big}})).get<std::string>();
  EXPECT_EQ(std::get<json>(call(jobs, "hash_cancel", {{"job", id}})), nullptr);
  EXPECT_EQ(std::get<HostCommandError>(call(jobs, "hash_status", {{"job", id}})).message, "unknown job");

  const auto next = std::get<json>(call(jobs, "hash_start", {{"token", drop("hola.txt", 0)}}));
  EXPECT_EQ(finish(jobs, next.get<std::string>())["state"], "done");
  // A job still running when the host ends is stopped, not waited for to the end of its file.
  call(jobs, "hash_start", {{"token", big}});
}

TEST_F(HashJobsTest, FileCutShortAfterTheDropFailsWithItsReason) {
  HashJobs jobs(drops_);
  const auto token = drop("menguante.bin", 20u << 20);
  // The registry still holds 20 MiB for this token, so the start is accepted and the shortfall
  // shows up later, as a failed job.
  fs::resize_file(root_ / "menguante.bin", 1u << 20);
  const auto id = std::get<json>(call(jobs, "hash_start", {{"token", token}})).get<std::string>();
  const auto status = finish(jobs, id);
  EXPECT_EQ(status["state"], "failed");
  EXPECT_EQ(status["error"], "the file is shorter than when it was dropped");
}

}  // namespace
}  // namespace zelto
