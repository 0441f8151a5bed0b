/*
 * Tests the commands a page can call on the host: saving files, opening or revealing paths, and
 * choosing a folder. A null shell plays the desktop: tests set its answers beforehand and read
 * back what it was asked to do, while saved files go to a real temporary folder. Some tests call a
 * command's method directly; others use `call`, which goes through `invoke` and so also covers the
 * checks on command names and argument types.
 */
#include "core/commands/host_commands.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/null/null_shell_services.hpp"
#include "fake_process_runner.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;

using testing::read_file;

class HostCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zelto-commands-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Only the path is set and no folder is made, so a save there shows that the command creates
    // it. The path lies inside `root_`, so the checks that `root_` is empty also catch a stray
    // save to the default folder.
    shell_.downloads = root_ / "Descargas";
  }
  void TearDown() override { fs::remove_all(root_); }

  CommandResult call(std::string_view command, const nlohmann::json& args) {
    // `answer` is a local captured by reference, so the callback must run before `invoke` returns;
    // a later answer would write to a dead variable. The `EXPECT` reports an answer that has not
    // come in time.
    std::optional<CommandResult> answer;
    commands_.invoke(command, args, [&](CommandResult result) { answer = std::move(result); });
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(HostCommandError{"no answer"});
  }

  static std::string error_of(const CommandResult& result) {
    const auto* error = std::get_if<HostCommandError>(&result);
    return error != nullptr ? error->message : "(no error)";
  }
  // An error becomes a JSON string such as "(error) unknown path", so a failed comparison prints
  // the reason instead of throwing from the variant.
  static nlohmann::json value_of(const CommandResult& result) {
    const auto* value = std::get_if<nlohmann::json>(&result);
    return value != nullptr ? *value : nlohmann::json("(error) " + error_of(result));
  }

  fs::path root_;
  platform::NullShellServices shell_;
  testing::FakeProcessRunner processes_;
  // Declared last because it is built from the shell and the process runner: members are built in
  // this order and destroyed in reverse. Changes made to the shell afterwards still take effect,
  // as with `downloads` in `SetUp`.
  HostCommands commands_{shell_, processes_};
};

TEST_F(HostCommandsTest, SaveFileWithoutFolderWritesIntoDownloads) {
  const auto result = commands_.save_file("", "hola.txt", "aG9sYQ==");
  EXPECT_EQ(value_of(result), (root_ / "Descargas" / "hola.txt").string());
  EXPECT_EQ(read_file(root_ / "Descargas" / "hola.txt"), "hola");

  shell_.downloads.reset();
  EXPECT_EQ(error_of(commands_.save_file("", "hola.txt", "aG9sYQ==")), "unknown path");
  EXPECT_EQ(error_of(commands_.get_default_download_dir()), "unknown path");
}

TEST_F(HostCommandsTest, SaveFileCreatesTheWholeFolderChain) {
  const fs::path folder = root_ / "a" / "b c" / "d";
  const auto result = commands_.save_file(folder.string(), "x.bin", "AAEC");
  EXPECT_EQ(value_of(result), (folder / "x.bin").string());
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  EXPECT_EQ(read_file(folder / "x.bin"), std::string("\0\1\2", 3));
}

TEST_F(HostCommandsTest, SaveFileKeepsOnlyTheFinalNameComponent) {
  // Both `/` and `\` count as separators, and one at the end is dropped: `dir/e.txt/` leaves
  // `e.txt`.
  const std::array<std::pair<const char*, const char*>, 6> cases = {{
      {"..\\evil.txt", "evil.txt"},
      {"../../evil2.txt", "evil2.txt"},
      {"a/b.png", "b.png"},
      {"C:\\x\\c.png", "c.png"},
      {"/etc/d.png", "d.png"},
      {"dir/e.txt/", "e.txt"},
  }};
  for (const auto& [given, kept] : cases) {
    SCOPED_TRACE(given);
    EXPECT_EQ(value_of(commands_.save_file(root_.string(), given, "")), (root_ / kept).string());
  }
  // Six entries for six names: each file landed directly in `root_`, and no `a` or `dir` folder
  // was made on the way.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 6);
}

TEST_F(HostCommandsTest, SaveFileRejectsNamesWithoutAFileAfterCreatingTheFolder) {
  // Once the folders are cut off, each of these comes down to nothing, `.` or `..`: `x\.` leaves
  // `.` and `a/..` leaves `..`.
  for (const char* name : {"", ".", "..", "a/..", "/", "\\", "x\\."}) {
    SCOPED_TRACE(name);
    const fs::path folder = root_ / "made";
    fs::remove_all(folder);
    EXPECT_EQ(error_of(commands_.save_file(folder.string(), name, "aG9sYQ==")),
              "Invalid file name");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
  }
  // Seven characters, the zero included. Without the length the string would be just `a`, a valid
  // name.
  const std::string with_nul("a\0b.txt", 7);
  EXPECT_EQ(error_of(commands_.save_file(root_.string(), with_nul, "")), "Invalid file name");
}

TEST_F(HostCommandsTest, SaveFileWithBadBase64WritesNothing) {
  // `aG9sYQ` lacks the `==` that fills its last group of four. In the next case the newline is
  // character 10 and stands at index 4, right after `aG9s`. Both must be found before a file is
  // created.
  EXPECT_EQ(error_of(commands_.save_file(root_.string(), "x.txt", "aG9sYQ")), "Invalid padding");
  EXPECT_EQ(error_of(commands_.save_file(root_.string(), "x.txt", "aG9s\nYQ==")),
            "Invalid symbol 10, offset 4.");
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(HostCommandsTest, SaveFileWithEmptyDataCreatesAnEmptyFile) {
  EXPECT_EQ(value_of(commands_.save_file(root_.string(), "empty.txt", "")),
            (root_ / "empty.txt").string());
  EXPECT_TRUE(fs::exists(root_ / "empty.txt"));
  EXPECT_EQ(fs::file_size(root_ / "empty.txt"), 0u);
}

// Two results with one name both survive: the later one gets a numbered name.
TEST_F(HostCommandsTest, SaveFileNeverOverwrites) {
  // The number goes before the last extension only, so `archive.tar.gz` becomes `archive.tar
  // (1).gz`. A dot at the start begins no extension: `.env` gets its number at the end, like
  // `README`.
  const std::array<std::pair<const char*, const char*>, 4> names = {{
      {"report.pdf", "report (1).pdf"},
      {"archive.tar.gz", "archive.tar (1).gz"},
      {".env", ".env (1)"},
      {"README", "README (1)"},
  }};
  for (const auto& [name, second_name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value_of(commands_.save_file(root_.string(), name, "Zmlyc3Q=")),
              (root_ / name).string());
    EXPECT_EQ(value_of(commands_.save_file(root_.string(), name, "c2Vjb25k")),
              (root_ / second_name).string());
    EXPECT_EQ(read_file(root_ / name), "first");
    EXPECT_EQ(read_file(root_ / second_name), "second");
  }
  // With `report.pdf` and `report (1).pdf` both taken, the numbering goes on to 2.
  commands_.save_file(root_.string(), "report.pdf", "dGhpcmQ=");
  EXPECT_EQ(read_file(root_ / "report (2).pdf"), "third");
}

TEST_F(HostCommandsTest, SaveFileReportsTheSystemErrorWhenTheFolderCannotBeMade) {
  std::ofstream(root_ / "plain-file") << "x";
  const std::string error =
      error_of(commands_.save_file((root_ / "plain-file" / "sub").string(), "a.txt", ""));
  // A plain file where a parent folder should be gives ENOTDIR. Its text is fetched at run time,
  // as the wording depends on the platform.
  EXPECT_EQ(error, std::generic_category().message(ENOTDIR));
}

TEST_F(HostCommandsTest, RejectsMissingOrNonStringArgumentsBeforeRunning) {
  struct Case {
    const char* command;
    nlohmann::json args;
    const char* error;
  };
  const std::array cases = {
      Case{"save_file",
           {{"fileName", "a"}, {"base64Data", ""}},
           "invalid argument `dirPath` for command `save_file`: missing required key `dirPath`"},
      Case{"save_file",
           {{"dirPath", ""}, {"fileName", 3}, {"base64Data", ""}},
           "invalid argument `fileName` for command `save_file`: expected a string, got a number"},
      Case{"save_file",
           {{"dirPath", ""}, {"fileName", "a"}, {"base64Data", nullptr}},
           "invalid argument `base64Data` for command `save_file`: expected a string, got null"},
      Case{"open_file", nlohmann::json::object(),
           "invalid argument `path` for command `open_file`: missing required key `path`"},
      Case{
          "show_in_folder",
          {{"path", {{"x", 1}}}},
          "invalid argument `path` for command `show_in_folder`: expected a string, got an object"},
      Case{"open_file", nlohmann::json::array({"/tmp/x"}),
           "invalid arguments for command `open_file`: expected an object of named arguments, got "
           "an array"},
      Case{"delete_everything", nlohmann::json::object(), "unknown command `delete_everything`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(error_of(call(c.command, c.args)), c.error);
  }
  EXPECT_TRUE(shell_.opened.empty());
  EXPECT_TRUE(shell_.revealed.empty());
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(HostCommandsTest, DispatchesEachCommandWithItsArguments) {
  // Null in place of an object is accepted for a command that needs no arguments, and unknown keys
  // are ignored both here and in `save_file`.
  EXPECT_EQ(value_of(call("get_default_download_dir", nullptr)), (root_ / "Descargas").string());
  EXPECT_EQ(value_of(call("get_default_download_dir", {{"ignored", 1}})),
            (root_ / "Descargas").string());
  EXPECT_EQ(
      value_of(call("save_file",
                    {{"dirPath", ""}, {"fileName", "n.txt"}, {"base64Data", ""}, {"extra", 1}})),
      (root_ / "Descargas" / "n.txt").string());

  // Paths reach the shell unchanged, spaces and quotes included; null on success.
  const std::string odd = (root_ / "my \"odd\" file; $(x).txt").string();
  EXPECT_EQ(value_of(call("open_file", {{"path", odd}})), nullptr);
  EXPECT_EQ(value_of(call("show_in_folder", {{"path", odd}})), nullptr);
  EXPECT_EQ(shell_.opened, std::vector<std::string>{odd});
  EXPECT_EQ(shell_.revealed, std::vector<std::string>{odd});
  shell_.open_failure = "No application is registered";
  shell_.reveal_failure = "Failed to execute child process";
  EXPECT_EQ(error_of(call("open_file", {{"path", odd}})), "No application is registered");
  EXPECT_EQ(error_of(call("show_in_folder", {{"path", odd}})), "Failed to execute child process");
}

TEST_F(HostCommandsTest, SelectFolderAnswersFolderNullOrError) {
  // The choice holds a folder and an error. With both empty, as when nothing was chosen, the
  // answer is null and not an error.
  shell_.next_folder_choice = {"/home/u/Música", std::nullopt};
  EXPECT_EQ(value_of(call("select_folder", nlohmann::json::object())), "/home/u/Música");
  shell_.next_folder_choice = {};
  EXPECT_EQ(value_of(call("select_folder", nlohmann::json::object())), nullptr);
  shell_.next_folder_choice = {std::nullopt, "cannot show the dialog"};
  EXPECT_EQ(error_of(call("select_folder", nlohmann::json::object())), "cannot show the dialog");
}

TEST(PathText, InvalidUtf8IsReplacedNotRejected) {
  // The byte FF never occurs in UTF-8; it comes out as EF BF BD, which encodes U+FFFD. The
  // literals are split because a `b` right after `\xFF` would be read as one more hex digit.
  EXPECT_EQ(path_to_text(fs::path("/tmp/a\xFF"
                                  "b")),
            "/tmp/a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace zelto
