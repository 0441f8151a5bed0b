/*
 * Exercises the registry that trades a dropped file's path, type and size for a token, with a
 * ten-byte file registered before each test. `plan_read` judges page, origin, token and range and
 * answers with an HTTP-style status, going by the registered size; `read_file_range` fetches bytes
 * by path. The last test goes through `HostCommands`, which keeps a registry of its own, so tokens
 * do not carry over between the two.
 */
#include "core/commands/dropped_files.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/application_context.hpp"
#include "core/commands/host_commands.hpp"
#include "platform/null/null_shell_services.hpp"
#include "fake_process_runner.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "zelto://app/web/index.html";
const AccessPolicy kPolicy{"main", "zelto", "app", {}};

class DroppedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zelto-drops-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    path_ = root_ / "vídeo grande.mkv";
    std::ofstream(path_, std::ios::binary) << "0123456789";
    token_ = drops_.add(path_, "video/x-matroska", 10);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The query is joined straight to the token, as in the token followed by `?offset=3&length=4`. A
  // null origin means the request has no Origin header.
  DropRead plan(const std::string& query, const char* origin = nullptr, const char* page = kPage) {
    return drops_.plan_read(kPolicy, page, origin, token_ + query);
  }

  fs::path root_;
  fs::path path_;
  DroppedFiles drops_;
  std::string token_;
};

TEST_F(DroppedFilesTest, RangesInsideTheFileAreReadOthersRefused) {
  struct Case {
    const char* query;
    int status;
    uint64_t offset;
    uint64_t length;
  };
  // The two huge numbers wrap in 64 bits: 1 + 18446744073709551615 is 0 and 18446744073709551615 +
  // 2 is 1, and both would pass a plain `offset + length <= 10`. The first answers 413, not 416,
  // so the limit on length wins over the check against the file's end.
  const std::array cases{
      // The whole file, and ranges that touch its ends.
      Case{"", 200, 0, 10},
      Case{"?offset=0&length=10", 206, 0, 10},
      Case{"?offset=3&length=4", 206, 3, 4},
      Case{"?offset=9&length=1", 206, 9, 1},
      Case{"?offset=10&length=0", 206, 10, 0},
      // Past the end, or overflowing when added.
      Case{"?offset=9&length=2", 416, 0, 0},
      Case{"?offset=11&length=0", 416, 0, 0},
      Case{"?offset=1&length=18446744073709551615", 413, 0, 0},
      Case{"?offset=18446744073709551615&length=2", 416, 0, 0},
      // Malformed: one half missing, signs, text, overflow of the number itself.
      Case{"?offset=3", 400, 0, 0},
      Case{"?length=3", 400, 0, 0},
      Case{"?offset=-1&length=3", 400, 0, 0},
      Case{"?offset=1x&length=3", 400, 0, 0},
      Case{"?offset=99999999999999999999&length=1", 400, 0, 0},
  };
  for (const Case& c : cases) {
    const DropRead read = plan(c.query);
    EXPECT_EQ(read.status, c.status) << c.query << ": " << read.error;
    if (read.status >= 400) {
      EXPECT_FALSE(read.error.empty()) << c.query;
      continue;
    }
    EXPECT_EQ(read.file.path, path_);
    EXPECT_EQ(read.file.type, "video/x-matroska");
    EXPECT_EQ(read.offset, c.offset) << c.query;
    EXPECT_EQ(read.length, c.length) << c.query;
  }
}

TEST_F(DroppedFilesTest, ALargeFileIsReadInSlicesNotInOneRange) {
  // The size is taken from the caller, not from the disk: the same ten-byte file is registered
  // again as 6 GiB, so no large file has to be written.
  const std::string token = drops_.add(path_, "", 6ull << 30);
  const auto at = [&](uint64_t offset, uint64_t length) {
    return drops_.plan_read(kPolicy, kPage, nullptr,
                            token + "?offset=" + std::to_string(offset) +
                                "&length=" + std::to_string(length))
        .status;
  };
  // The offset is 6434062336, beyond what 32 bits hold, and the 8 MiB slice ends exactly at
  // 6442450944, the registered size.
  EXPECT_EQ(at((6ull << 30) - (8 << 20), 8 << 20), 206);
  EXPECT_EQ(at(0, DroppedFiles::kMaxRange), 206);
  EXPECT_EQ(at(0, DroppedFiles::kMaxRange + 1), 413);
}

TEST_F(DroppedFilesTest, OnlyOurPageAndTokensWeIssuedAreServed) {
  EXPECT_EQ(plan("", "zelto://app").status, 200) << "our own Origin header";
  EXPECT_EQ(plan("", "https://example.com").status, 403);
  // The text `null` is what browsers send for an opaque origin: a header that is present and
  // foreign, unlike `nullptr`.
  EXPECT_EQ(plan("", "null").status, 403);
  EXPECT_EQ(plan("", nullptr, "https://example.com/").status, 403) << "another page in the view";
  EXPECT_EQ(plan("", nullptr, "zelto://other/index.html").status, 403);

  // Hex digits never issued, an empty token and a path all get the same 404, as the registry holds
  // none of them.
  EXPECT_EQ(drops_.plan_read(kPolicy, kPage, nullptr, "0123456789abcdef0123456789abcdef").status, 404);
  EXPECT_EQ(drops_.plan_read(kPolicy, kPage, nullptr, "").status, 404);
  EXPECT_EQ(drops_.plan_read(kPolicy, kPage, nullptr, "../../etc/passwd").status, 404);
  const std::string other = drops_.add(root_ / "otro.txt", "", 1);
  EXPECT_NE(other, token_);
  EXPECT_EQ(drops_.find(other)->path, root_ / "otro.txt");
  EXPECT_EQ(plan("?offset=0&length=4").status, 206) << "a token serves every read, not just one";
}

TEST_F(DroppedFilesTest, RangeReadsGiveTheBytesOrTheReason) {
  std::string bytes;
  EXPECT_EQ(read_file_range(path_, 3, 4, bytes), std::nullopt);
  EXPECT_EQ(bytes, "3456");
  // Zero bytes at the very end is a valid read, and it must clear the "3456" left in `bytes`.
  EXPECT_EQ(read_file_range(path_, 10, 0, bytes), std::nullopt);
  EXPECT_EQ(bytes, "");
  // The file changed after the drop: a short read is an error, never a short answer.
  EXPECT_NE(read_file_range(path_, 8, 4, bytes), std::nullopt);
  // Bytes 8 and 9 do exist, so a partial read left in place would show up here as "89".
  EXPECT_EQ(bytes, "");
  EXPECT_NE(read_file_range(root_ / "borrado.mkv", 0, 1, bytes), std::nullopt);
}

TEST_F(DroppedFilesTest, MediaJobsTakeADroppedFileByItsToken) {
  platform::NullShellServices shell;
  testing::FakeProcessRunner processes;
  HostCommands commands(shell, processes);
  const std::string token = commands.drops().add(path_, "video/x-matroska", 10);
  // Starts out as an error so that the `ASSERT` below fails if the callback never ran.
  CommandResult answer = HostCommandError{"no reply"};
  commands.invoke("media_input", {{"token", token}}, [&](CommandResult r) { answer = std::move(r); });
  ASSERT_TRUE(std::holds_alternative<nlohmann::json>(answer)) << std::get<HostCommandError>(answer).message;
  const auto input = std::get<nlohmann::json>(answer);
  EXPECT_TRUE(input.is_string() && input.get<std::string>().size() == 32) << input.dump();
  EXPECT_NE(input, token) << "the job's input token is not the drop token";

  commands.invoke("media_input", {{"token", token_}}, [&](CommandResult r) { answer = std::move(r); });
  EXPECT_EQ(answer, CommandResult(HostCommandError{"unknown dropped file"})) << "another registry's token";
  commands.invoke("media_input", {{"token", 7}}, [&](CommandResult r) { answer = std::move(r); });
  EXPECT_EQ(answer, CommandResult(HostCommandError{"unknown dropped file"}));
}

}  // namespace
}  // namespace zelto
