/*
 * Drives the desktop controller as a web view would, with a fake process runner, null shell
 * services and a real temporary folder in place of the desktop. Page messages are admitted and
 * then dispatched; scheme requests are routed by address first, and the rest of the route is then
 * handed to the asset, save or drop handling. Saves and drops work by token: one call hands it out
 * and later calls present it, so the steps inside those tests depend on their order.
 */
#include "core/desktop/desktop_controller.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/application_context.hpp"
#include "core/commands/host_commands.hpp"
#include "core/commands/save_sessions.hpp"
#include "platform/null/null_shell_services.hpp"
#include "fake_process_runner.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Target = SchemeRoute::Target;

constexpr const char* kPage = "zelto://app/web/index.html";

// Gives each test its own folder and controller. Members are built in the order they are declared,
// and commands_ takes shell_ and processes_ while controller_ takes context_ and commands_, so
// that order must stay.
class DesktopControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs side by side apart; remove_all then clears what an
    // earlier run with the same id may have left.
    root_ = fs::temp_directory_path() /
            ("zelto-controller-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Only the path is set here; tests that need the folder create it themselves.
    shell_.downloads = root_ / "Descargas";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Sends a message the way a page does and returns the reply. A message refused at admission is
  // not dispatched.
  PageReply call(std::string_view page, std::string_view message) {
    auto admitted = controller_.admit_message(page, message);
    if (auto* refusal = std::get_if<PageReply>(&admitted)) return *refusal;
    // Stands when dispatch gives no reply. The callback writes to this local by reference, so the
    // helper suits commands that answer before dispatch returns.
    PageReply answer{false, "no reply"};
    controller_.dispatch(std::get<PageCall>(admitted), [&](PageReply reply) { answer = reply; });
    return answer;
  }

  fs::path root_;
  std::unique_ptr<const ApplicationContext> context_ =
      ApplicationContext::build(embedded_asset_table());
  platform::NullShellServices shell_;
  testing::FakeProcessRunner processes_;
  HostCommands commands_{shell_, processes_};
  DesktopController controller_{*context_, commands_};
};

TEST_F(DesktopControllerTest, OnlyOurMainPageCallsListedCommands) {
  struct Case {
    const char* page;
    const char* message;
    PageReply reply;
  };
  // A successful reply is JSON text, so the expected path is dumped with its quotes; open_file,
  // which has no result to give, answers null.
  const std::string downloads = json((root_ / "Descargas").string()).dump();
  const std::array cases{
      Case{kPage, R"({"command":"get_default_download_dir","args":{}})", {true, downloads}},
      Case{"zelto://app", R"({"command":"get_default_download_dir"})", {true, downloads}},
      // Other origins, look-alike hosts and no page at all.
      Case{"https://example.com/", R"({"command":"get_default_download_dir"})", {false, "access denied"}},
      Case{"zelto://app.evil/", R"({"command":"get_default_download_dir"})", {false, "access denied"}},
      Case{"zelto://apple/x", R"({"command":"get_default_download_dir"})", {false, "access denied"}},
      Case{"", R"({"command":"get_default_download_dir"})", {false, "access denied"}},
      // Messages that are not a call.
      Case{kPage, "not json", {false, "malformed command message"}},
      Case{kPage, R"(["save_file"])", {false, "malformed command message"}},
      Case{kPage, R"({"command":7})", {false, "malformed command message"}},
      Case{kPage, R"({"args":{}})", {false, "malformed command message"}},
      // Commands outside the policy's list never reach the handler.
      Case{kPage, R"({"command":"eval","args":{}})", {false, "unknown command `eval`"}},
      // Listed commands answer with their own errors.
      Case{kPage, R"({"command":"open_file","args":{"path":1}})",
           {false, "invalid argument `path` for command `open_file`: expected a string, got a number"}},
      Case{kPage, R"({"command":"open_file","args":{"path":"/tmp/a.txt"}})", {true, "null"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call(c.page, c.message), c.reply) << c.page << " " << c.message;
  }
  // The single entry shows that the call with a numeric path was turned down before it reached the
  // shell.
  EXPECT_EQ(shell_.opened, std::vector<std::string>{"/tmp/a.txt"});
}

TEST_F(DesktopControllerTest, RepliesAreJsonTextEvenForInvalidUtf8) {
  // A lone E9 byte is not valid UTF-8, and dumping it as it stands would make the JSON library
  // throw. It comes back as EF BF BD, the replacement character U+FFFD.
  shell_.downloads = root_ / "caf\xE9";
  EXPECT_EQ(call(kPage, R"({"command":"get_default_download_dir"})"),
            (PageReply{true, json((root_ / "caf\xEF\xBF\xBD").string()).dump()}));
}

TEST_F(DesktopControllerTest, RoutesRequestsByHostAndPath) {
  struct Case {
    const char* uri;
    SchemeRoute route;
  };
  // The second field of a route is the path with its query for assets, what follows the prefix for
  // drops and saves, and the message for refusals. Fragments, user names and ports are ignored. In
  // /a/./b/../../c the two double dots remove b and then a, leaving /c. The drop prefix ends in a
  // slash, so .zelto-drops is an ordinary path.
  const std::array cases{
      Case{"zelto://app/", {Target::asset, "/"}},
      Case{"zelto://app", {Target::asset, ""}},
      Case{"zelto://app/web/index.html?lang=en#top", {Target::asset, "/web/index.html?lang=en"}},
      Case{"zelto://user@app:8080/a.js", {Target::asset, "/a.js"}},
      // Dot segments are resolved before the prefixes are matched.
      Case{"zelto://app/web/../.zelto-drop/abc", {Target::dropped_file, "abc"}},
      Case{"zelto://app/a/./b/../../c", {Target::asset, "/c"}},
      Case{"zelto://app/../../etc/passwd", {Target::asset, "/etc/passwd"}},
      Case{"zelto://app/.zelto-drop/0123?offset=0&length=8", {Target::dropped_file, "0123?offset=0&length=8"}},
      Case{"zelto://app/.zelto-save/tok?offset=0&last=1", {Target::save_piece, "tok?offset=0&last=1"}},
      Case{"zelto://app/.zelto-drops/x", {Target::asset, "/.zelto-drops/x"}},
      // Any other host is refused.
      Case{"zelto://other/", {Target::refused, "unknown host in zelto://other/"}},
      Case{"zelto://APP/", {Target::refused, "unknown host in zelto://APP/"}},
      Case{"zelto:///index.html", {Target::refused, "unknown host in zelto:///index.html"}},
      Case{"zelto:app/index.html", {Target::refused, "unknown host in zelto:app/index.html"}},
  };
  for (const Case& c : cases) EXPECT_EQ(controller_.route_request(c.uri), c.route) << c.uri;
}

TEST_F(DesktopControllerTest, AssetRepliesDeclareTheirTypeAndPagesCarryThePolicy) {
  // Gives an empty string for a missing header, which is how the check on data.json below shows
  // that it carries no policy.
  const auto header = [](const SchemeReply& reply, std::string_view name) -> std::string {
    for (const auto& [key, value] : reply.headers) {
      if (key == name) return value;
    }
    return "";
  };
  const auto page = std::get<SchemeReply>(controller_.asset_reply("/"));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
  EXPECT_EQ(header(page, "Content-Type"), page.content_type);
  EXPECT_EQ(header(page, "X-Content-Type-Options"), "nosniff");
  EXPECT_TRUE(header(page, "Content-Security-Policy").starts_with("default-src"));

  const auto data = std::get<SchemeReply>(controller_.asset_reply("/data.json"));
  EXPECT_EQ(data.content_type, "application/json; charset=utf-8");
  EXPECT_EQ(header(data, "Content-Security-Policy"), "");
  const auto icon = std::get<SchemeReply>(controller_.asset_reply("/assets/icon.png"));
  EXPECT_EQ(icon.content_type, "image/png");
  EXPECT_EQ(icon.body, testing::read_file(ZELTO_FIXTURE_SITE "/assets/icon.png"));
}

TEST_F(DesktopControllerTest, SavePiecesComeFromOurPageAsPostsWithAnOffset) {
  struct Case {
    const char* page;
    const char* origin;
    const char* method;
    const char* rest;
    int refused_with;  // 0: planned
    uint64_t offset;
    bool last;
  };
  // The query may come in either order, and last=0 is the same as leaving it out. An offset is
  // plain digits: -1 and 1e3 are refused, and 99999999999999999999 exceeds 18446744073709551615,
  // the 64-bit maximum, so it is refused instead of wrapping.
  const std::array cases{
      Case{kPage, nullptr, "POST", "tok?offset=0", 0, 0, false},
      Case{kPage, "zelto://app", "POST", "tok?offset=42&last=1", 0, 42, true},
      Case{kPage, nullptr, "POST", "tok?last=1&offset=7", 0, 7, true},
      Case{kPage, nullptr, "POST", "tok?offset=7&last=0", 0, 7, false},
      Case{"https://example.com/", nullptr, "POST", "tok?offset=0", 403, 0, false},
      Case{kPage, "https://example.com", "POST", "tok?offset=0", 403, 0, false},
      Case{kPage, nullptr, "GET", "tok?offset=0", 405, 0, false},
      Case{kPage, nullptr, "POST", "tok", 400, 0, false},
      Case{kPage, nullptr, "POST", "tok?offset=", 400, 0, false},
      Case{kPage, nullptr, "POST", "tok?offset=-1", 400, 0, false},
      Case{kPage, nullptr, "POST", "tok?offset=1e3", 400, 0, false},
      Case{kPage, nullptr, "POST", "tok?offset=99999999999999999999", 400, 0, false},
  };
  for (const Case& c : cases) {
    const SavePiece piece = controller_.plan_save_piece(c.page, c.origin, c.method, c.rest);
    EXPECT_EQ(piece.refusal ? piece.refusal->status : 0, c.refused_with) << c.rest;
    if (piece.refusal) {
      EXPECT_EQ(piece.refusal->content_type, "application/json; charset=utf-8");
      continue;
    }
    EXPECT_EQ(piece.token, "tok");
    EXPECT_EQ(piece.offset, c.offset) << c.rest;
    EXPECT_EQ(piece.last, c.last) << c.rest;
  }
}

// A body handed over in reads of at most `chunk` bytes, or failing after the first.
BodyReader body_of(std::string bytes, size_t chunk, bool fail = false) {
  // The position lives in the closure, so each reader serves one body once. A count of zero marks
  // the end: "hello " with a chunk of 4 is read as 4, 2 and 0 bytes.
  return [bytes = std::move(bytes), chunk, fail, at = size_t{0}](char* out, size_t size) mutable
         -> std::variant<size_t, std::string> {
    // The first read must deliver something for this to trigger, so a failing body needs at least
    // one byte.
    if (fail && at > 0) return std::string("connection reset");
    const size_t n = std::min({chunk, size, bytes.size() - at});
    bytes.copy(out, n, at);
    at += n;
    return n;
  };
}

TEST_F(DesktopControllerTest, SavePiecesAreWrittenInOrderThenPlacedWithoutOverwriting) {
  fs::create_directories(shell_.downloads.value());
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // save looks for a free name.
  std::ofstream(*shell_.downloads / "out.txt") << "kept";
  const auto begin = [&] {
    // An empty folder name stands for the downloads folder.
    return std::get<json>(commands_.saves().begin("", "out.txt")).get<std::string>();
  };
  const auto piece = [&](const std::string& token, uint64_t offset, bool last) {
    return SavePiece{std::nullopt, token, offset, last};
  };
  const std::string token = begin();
  EXPECT_EQ(controller_.write_save_piece(piece(token, 0, false), body_of("hello ", 4)).body, "{}");
  // Six bytes are written by now, so a piece at offset 3 is out of order.
  const SchemeReply early = controller_.write_save_piece(piece(token, 3, true), body_of("x", 1));
  EXPECT_EQ(early.status, 400);
  EXPECT_EQ(early.body, R"({"error":"piece out of order"})");
  // Offset 6 would have fitted, so this error shows that the save itself is gone.
  EXPECT_EQ(controller_.write_save_piece(piece(token, 6, true), body_of("", 1)).body,
            R"({"error":"unknown save"})")
      << "a piece out of order abandons the save";

  const std::string second = begin();
  EXPECT_EQ(controller_.write_save_piece(piece(second, 0, false), body_of("hello ", 4)).status, 200);
  const SchemeReply placed = controller_.write_save_piece(piece(second, 6, true), body_of("world", 2));
  EXPECT_EQ(placed.status, 200);
  EXPECT_EQ(json::parse(placed.body)["path"], (*shell_.downloads / "out (1).txt").string());
  EXPECT_EQ(testing::read_file(*shell_.downloads / "out (1).txt"), "hello world");
  EXPECT_EQ(testing::read_file(*shell_.downloads / "out.txt"), "kept");

  const std::string third = begin();
  // The first read yields one byte and the second fails, so a save already under way has to be
  // dropped.
  const SchemeReply broken = controller_.write_save_piece(piece(third, 0, true), body_of("abc", 1, true));
  EXPECT_EQ(broken.status, 500);
  EXPECT_EQ(broken.body, R"({"error":"connection reset"})");
  EXPECT_EQ(commands_.saves().find(third), nullptr);
  // The two entries are out.txt and out (1).txt; the abandoned first save and the broken third
  // left nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(*shell_.downloads), {}), 2)
      << "no temporary file is left";
}

TEST_F(DesktopControllerTest, NavigationStaysInTheAppAndOnlyUserLinksLeaveIt) {
  using Kind = NavigationKind;
  using Decision = NavigationDecision;
  struct Case {
    const char* uri;
    Kind kind;
    bool user;
    Decision decision;
  };
  // For web links a new window is enough to open them outside, even with the user flag off. Our
  // own pages asked for in a new window load in the existing one. A data address is allowed in
  // place but ignored in a new window, and file and javascript addresses are ignored even when the
  // user followed them. The scheme matches in any letter case, unlike the host in routing.
  const std::array cases{
      Case{"zelto://app/web/", Kind::navigation, false, Decision::allow},
      Case{"ZELTO://app/web/", Kind::navigation, false, Decision::allow},
      Case{"zelto://app/web/", Kind::new_window, false, Decision::load_in_window},
      Case{"about:blank", Kind::navigation, false, Decision::allow},
      Case{"blob:zelto://app/1234", Kind::navigation, false, Decision::allow},
      Case{"data:text/plain,x", Kind::navigation, false, Decision::allow},
      Case{"data:text/plain,x", Kind::new_window, true, Decision::ignore},
      // Links elsewhere go to the system's handler when the user followed them.
      Case{"https://example.com/", Kind::navigation, true, Decision::open_outside},
      Case{"http://example.com/", Kind::new_window, false, Decision::open_outside},
      Case{"mailto:a@example.com", Kind::navigation, true, Decision::open_outside},
      Case{"https://example.com/", Kind::navigation, false, Decision::ignore},
      Case{"file:///etc/passwd", Kind::navigation, true, Decision::ignore},
      Case{"javascript:alert(1)", Kind::new_window, true, Decision::ignore},
      Case{"no scheme", Kind::navigation, true, Decision::ignore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controller_.decide_navigation(c.uri, c.kind, c.user), c.decision) << c.uri;
  }
  EXPECT_EQ(controller_.start_uri(), "zelto://app/index.html");
  EXPECT_EQ(controller_.page_pattern(), "zelto://app/*");
}

TEST_F(DesktopControllerTest, PermissionsGoToOurPagesForNotificationsAndTheCameraOnly) {
  EXPECT_TRUE(controller_.grants_permission(PermissionKind::notification, kPage));
  EXPECT_TRUE(controller_.grants_permission(PermissionKind::camera_only, kPage));
  EXPECT_FALSE(controller_.grants_permission(PermissionKind::other, kPage));
  EXPECT_FALSE(controller_.grants_permission(PermissionKind::camera_only, "https://example.com/"));
}

TEST_F(DesktopControllerTest, DroppedFilesReachThePageAsTokensReadableByOurPageOnly) {
  const fs::path path = root_ / "vídeo.mkv";
  std::ofstream(path, std::ios::binary) << "0123456789";
  EXPECT_EQ(controller_.accept_drop(1, 2, {}), std::nullopt);
  // The notes file is not created on disk, yet it gets an entry, so the payload rests on the
  // details passed in.
  const auto payload = controller_.accept_drop(
      10, 20, {{path, "vídeo.mkv", "video/x-matroska", 10, 1.5e12},
               {root_ / "notes", "notes", "application/octet-stream", 0, 0}});
  ASSERT_TRUE(payload);
  const json drop = json::parse(*payload);
  EXPECT_EQ(drop["x"], 10);
  EXPECT_EQ(drop["y"], 20);
  ASSERT_EQ(drop["files"].size(), 2u);
  const json& file = drop["files"][0];
  const std::string token = file["token"];
  EXPECT_EQ(file["url"], "zelto://app/.zelto-drop/" + token);
  EXPECT_EQ(file["name"], "vídeo.mkv");
  EXPECT_EQ(file["type"], "video/x-matroska");
  EXPECT_EQ(file["size"], 10);
  EXPECT_EQ(file["lastModified"], 1.5e12);
  EXPECT_EQ(drop["files"][1]["type"], "") << "an unknown type is no type";

  // Follows the address as the page would: routing strips the prefix and leaves the token with its
  // query, which asks for 3 bytes from offset 2 and is answered with 206, partial content.
  const SchemeRoute route = controller_.route_request(file["url"].get<std::string>() + "?offset=2&length=3");
  ASSERT_EQ(route.target, Target::dropped_file);
  const DropRead read = controller_.plan_drop_read(kPage, nullptr, route.rest);
  EXPECT_EQ(read.status, 206);
  EXPECT_EQ(read.file.path, path);
  // Token and range are the same as above, so the refusal comes from the page alone.
  EXPECT_EQ(controller_.plan_drop_read("https://example.com/", nullptr, route.rest).status, 403);
  // Media jobs take the dropped file by its token.
  EXPECT_EQ(call(kPage, json{{"command", "media_input"}, {"args", {{"token", token}}}}.dump()).ok, true);
}

TEST_F(DesktopControllerTest, DownloadsLandInDownloadsUnderAFreeName) {
  struct Case {
    const char* suggested;
    const char* name;
  };
  fs::create_directories(*shell_.downloads);
  std::ofstream(*shell_.downloads / "report.pdf") << "x";
  // Folders are dropped from the suggestion: ../../etc/report.pdf becomes report.pdf, which is
  // taken and so turns into report (1).pdf. Suggestions with no usable name become download.
  // Getting report (1).pdf twice shows that asking for a destination creates no file.
  const std::array cases{
      Case{"photo.png", "photo.png"},
      Case{"report.pdf", "report (1).pdf"},
      Case{"../../etc/report.pdf", "report (1).pdf"},
      Case{"", "download"},
      Case{"..", "download"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controller_.download_destination(c.suggested), *shell_.downloads / c.name) << c.suggested;
  }
  // Without a downloads folder there is no destination to offer.
  shell_.downloads.reset();
  EXPECT_EQ(controller_.download_destination("photo.png"), std::nullopt);
}

}  // namespace
}  // namespace zelto
