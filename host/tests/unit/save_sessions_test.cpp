/*
 * Checks files that are saved in pieces. `begin` opens a temporary file and returns a token,
 * `find` gives the save to write to, and `finish` places the file under its final name and returns
 * the path; `abort` drops it. The tests look at the folder between these steps, hidden files
 * included. Names, folders, concurrent saves and the clean-up of unfinished ones are covered as
 * well.
 */
#include "core/commands/save_sessions.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "../test_files.hpp"
#include "platform/null/null_shell_services.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

// Gives a test an empty folder and its own sessions, so tokens and file counts do not mix between
// tests.
class SaveSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zelto-saves-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    shell_.downloads = root_ / "Descargas";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string begin(const fs::path& folder, const std::string& name) {
    const CommandResult result = saves_.begin(folder.string(), name);
    const auto* token = std::get_if<nlohmann::json>(&result);
    // The streamed message is evaluated only when the check fails, so reading the error does not
    // throw after a success.
    EXPECT_NE(token, nullptr) << std::get<HostCommandError>(result).message;
    return token != nullptr ? token->get<std::string>() : "";
  }
  // Folds both outcomes into one string, a path or "error: …", so one comparison covers either.
  static std::string value_or_error(const CommandResult& result) {
    if (const auto* error = std::get_if<HostCommandError>(&result)) return "error: " + error->message;
    return std::get<nlohmann::json>(result).get<std::string>();
  }
  // Names in a folder, hidden temporary files included.
  static std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path root_;
  platform::NullShellServices shell_;
  SaveSessions saves_{shell_};
};

TEST_F(SaveSessionsTest, PiecesLandInOrderUnderTheFinalNameOnlyWhenFinished) {
  const std::string token = begin(root_ / "out", "video.mp4");
  const auto save = saves_.find(token);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->write("abc", 3), std::nullopt);
  // An empty piece is accepted and adds nothing: 3 + 0 + 3 = 6 bytes written.
  EXPECT_EQ(save->write("", 0), std::nullopt);
  EXPECT_EQ(save->write("def", 3), std::nullopt);
  EXPECT_EQ(save->written(), 6u);
  EXPECT_FALSE(fs::exists(root_ / "out" / "video.mp4")) << "visible before it is complete";

  EXPECT_EQ(value_or_error(saves_.finish(token)), (root_ / "out" / "video.mp4").string());
  EXPECT_EQ(read_file(root_ / "out" / "video.mp4"), "abcdef");
  EXPECT_EQ(names_in(root_ / "out"), std::set<std::string>{"video.mp4"});
  EXPECT_EQ(saves_.find(token), nullptr) << "a finished token is spent";
  EXPECT_EQ(value_or_error(saves_.finish(token)), "error: unknown save");
}

TEST_F(SaveSessionsTest, FollowsTheFolderAndNameRulesOfSaveFile) {
  // Both kinds of slash separate folders, so only `c.txt` is left of the name and the file cannot
  // land outside the chosen folder.
  EXPECT_EQ(value_or_error(saves_.finish(begin("", "a/b\\c.txt"))),
            (root_ / "Descargas" / "c.txt").string());
  // `dir/..` is refused because its last part is `..`; the check applies to what remains after the
  // folders are cut off.
  for (const char* bad : {"", ".", "..", "dir/.."}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(value_or_error(saves_.begin((root_ / "x").string(), bad)),
              "error: Invalid file name");
  }
  EXPECT_TRUE(fs::is_directory(root_ / "x")) << "the folder is created before the name is checked";
  // With no downloads folder known there is nowhere to fall back to.
  shell_.downloads.reset();
  EXPECT_EQ(value_or_error(saves_.begin("", "a.txt")), "error: unknown path");
}

// The temporary file's name must fit the file system's limit (255 bytes) whenever the final name
// does, so every name save_file takes is taken in pieces too.
TEST_F(SaveSessionsTest, TakesNamesAsLongAsTheFileSystemAllows) {
  // 251 + 4 = 255 bytes, the longest name allowed. A temporary name made by adding a prefix to it
  // would be too long.
  const std::string name = std::string(251, 'n') + ".mp4";
  const std::string token = begin(root_ / "out", name);
  ASSERT_NE(saves_.find(token), nullptr);
  EXPECT_EQ(saves_.find(token)->write("abc", 3), std::nullopt);
  EXPECT_EQ(value_or_error(saves_.finish(token)), (root_ / "out" / name).string());
  EXPECT_EQ(read_file(root_ / "out" / name), "abc");
  // One byte more cannot be placed: refused before any piece is sent.
  EXPECT_EQ(value_or_error(saves_.begin((root_ / "out").string(), "n" + name)),
            "error: File name too long");
}

TEST_F(SaveSessionsTest, NeverOverwritesAndTwoRacingSavesOfOneNameGiveTwoFiles) {
  fs::create_directories(root_ / "out");
  { std::ofstream(root_ / "out" / "clip.mp3") << "old"; }
  constexpr int kWriters = 8;
  std::vector<std::string> tokens;
  // All tokens are issued before any save finishes, so the eight compete for the same name.
  for (int i = 0; i < kWriters; ++i) tokens.push_back(begin(root_ / "out", "clip.mp3"));
  // Sized in advance: each thread writes only its own element, so no lock is needed around the
  // results.
  std::vector<std::string> paths(kWriters);
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i) {
    // `i` is copied, because the loop changes it while the threads run.
    threads.emplace_back([&, i] {
      const std::string content = "take " + std::to_string(i);
      saves_.find(tokens[i])->write(content.data(), content.size());
      paths[i] = value_or_error(saves_.finish(tokens[i]));
    });
  }
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(read_file(root_ / "out" / "clip.mp3"), "old");
  std::set<std::string> distinct(paths.begin(), paths.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kWriters));
  for (int i = 0; i < kWriters; ++i) {
    EXPECT_EQ(read_file(paths[i]), "take " + std::to_string(i)) << paths[i];
  }
  EXPECT_TRUE(distinct.count((root_ / "out" / "clip (1).mp3").string()));
  // The old file and the eight new ones make 9; a leftover temporary file would raise the count.
  EXPECT_EQ(names_in(root_ / "out").size(), static_cast<size_t>(kWriters + 1))
      << "no temporary file left";
}

TEST_F(SaveSessionsTest, AnAbortedSaveLeavesNoFileBehind) {
  const std::string aborted = begin(root_, "a.bin");
  saves_.find(aborted)->write("xyz", 3);
  saves_.abort(aborted);
  // Aborting an unknown token does nothing.
  saves_.abort("never-issued");
  EXPECT_TRUE(names_in(root_).empty());

}

TEST_F(SaveSessionsTest, UnfinishedSavesAreRemovedWhenTheHostEnds) {
  {
    // A separate instance in an inner scope, so that its destructor runs before the last check.
    SaveSessions saves(shell_);
    const CommandResult token = saves.begin(root_.string(), "c.bin");
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(token));
    // The temporary file exists as soon as the save begins, before any piece is written.
    EXPECT_EQ(names_in(root_).size(), 1u);
  }
  EXPECT_TRUE(names_in(root_).empty());
}

}  // namespace
}  // namespace zelto
