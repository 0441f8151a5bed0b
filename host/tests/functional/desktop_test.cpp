// The real GTK backend in a display (run under xvfb-run): each test starts the test host as a
// separate process with its own HOME and XDG folders, as a user's session would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "functional/process.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ChildProcess;

using testing::read_file;

// Gives each test its own folder tree and session bus, and starts the host as a child process
// inside them. The tests steer it by command-line switches and page scripts, and read its answers
// from marker lines such as ZELTO_READY and ZELTO_RESULT in its output.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "functional tests need a display (xvfb-run)";
    // The process id and the test name together keep parallel test runs out of each other's
    // folders; leftovers under a reused id are removed before the tree is built.
    root_ = fs::temp_directory_path() /
            ("zelto-functional-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* dir : {"home", "config", "data", "cache", "run"})
      fs::create_directories(root_ / dir);
    ::chmod((root_ / "run").c_str(), 0700);
    // The Downloads folder comes from the XDG user-dirs configuration, as on a desktop.
    std::ofstream(root_ / "config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n";
    // Needs the run folder created above, and must come before any start(), since environment()
    // passes on the bus address it stores.
    start_session_bus();
  }
  void TearDown() override {
    // The guard matters when no bus was started: kill() with the initial -1 would signal every
    // process the user may signal. The daemon has forked away from the test, so nothing else ends
    // it.
    if (bus_pid_ > 0) ::kill(bus_pid_, SIGTERM);
    fs::remove_all(root_);
  }

  // A session bus of the test's own: without one, D-Bus autolaunch would start a bus bound to
  // the display that outlives the test and keeps pointing into its deleted runtime folder.
  void start_session_bus() {
    // With --fork the command returns once the daemon runs in the background, so reading the pipe
    // does not wait for the bus to end.
    const std::string command = "XDG_RUNTIME_DIR='" + (root_ / "run").string() +
                                "' dbus-daemon --session --fork --print-address=1 --print-pid=1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char address[512] = {}, pid[32] = {};
    // The address is read first and the process id second, each from a line of its own. fgets
    // keeps the newline, which is stripped from the address below; atoi stops at it by itself.
    const bool read =
        std::fgets(address, sizeof address, pipe) && std::fgets(pid, sizeof pid, pipe);
    ::pclose(pipe);
    ASSERT_TRUE(read) << "dbus-daemon did not start";
    bus_address_ = address;
    while (!bus_address_.empty() && bus_address_.back() == '\n') bus_address_.pop_back();
    bus_pid_ = std::atoi(pid);
  }

  // Every folder lies beneath root_, so two launches within one test share their storage and their
  // bus, while different tests share neither. The last two entries turn off GTK's accessibility
  // bridge and Mesa's shader cache on disk.
  std::map<std::string, std::string> environment() const {
    return {{"HOME", (root_ / "home").string()},
            {"XDG_CONFIG_HOME", (root_ / "config").string()},
            {"XDG_DATA_HOME", (root_ / "data").string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"XDG_RUNTIME_DIR", (root_ / "run").string()},
            {"DBUS_SESSION_BUS_ADDRESS", bus_address_},
            {"NO_AT_BRIDGE", "1"},
            {"MESA_SHADER_CACHE_DISABLE", "true"}};
  }

  std::unique_ptr<ChildProcess> start(std::vector<std::string> args,
                                      const std::string& binary = ZELTO_TEST_HOST) {
    args.insert(args.begin(), binary);
    // Numbered per launch, so that tests with several hosts keep each one's output apart:
    // out-1.txt, out-2.txt and so on.
    const fs::path output = root_ / ("out-" + std::to_string(++launches_) + ".txt");
    return std::make_unique<ChildProcess>(args, environment(), output);
  }

  // Runs the host once with `script` and returns the script's JSON result.
  nlohmann::json run_script(const std::string& script, std::vector<std::string> extra = {}) {
    // The script goes last, after switches such as --navigate or --drop that a test adds.
    extra.insert(extra.end(), {"--script", script});
    auto host = start(extra);
    const auto result = host->wait_for_line("ZELTO_RESULT ", 45s);
    // The exit status is checked even when no result came, so a host that hung or crashed is
    // reported along with its output.
    EXPECT_EQ(host->wait(10s), std::optional<int>(0)) << host->output();
    if (!result) {
      ADD_FAILURE() << "no result; output:\n" << host->output();
      return nullptr;
    }
    return nlohmann::json::parse(*result);
  }

  fs::path root_;
  int launches_ = 0;
  std::string bus_address_;
  // Stays -1 until the daemon has printed its id; TearDown relies on that.
  pid_t bus_pid_ = -1;
};

// Checks both the headers the scheme sends and their effect, by looking at which scripts really
// ran.
TEST_F(DesktopTest, LoadsTheHomePageWithThePolicyHeader) {
  // The injected script carries neither a nonce nor a listed hash, and the short pause gives it
  // the chance to run if the policy let it. A page cannot read the headers of its own load, so it
  // fetches its address a second time.
  auto host = start({"--script", R"JS(
      const injected = document.createElement('script');
      injected.textContent = 'window.injectedRan = true;';
      document.head.appendChild(injected);
      await new Promise((resolve) => setTimeout(resolve, 50));
      const again = await fetch(location.href);
      const part = await fetch('/web/ffmpeg/ffmpeg-core.wasm.002');
      return { href: location.href, title: document.title,
               csp: again.headers.get('Content-Security-Policy'), type: again.headers.get('Content-Type'),
               nosniff: again.headers.get('X-Content-Type-Options'),
               partType: part.headers.get('Content-Type'), partNosniff: part.headers.get('X-Content-Type-Options'),
               partCsp: part.headers.get('Content-Security-Policy'),
               inline: window.inlineScriptRan === true, nonce: window.nonceScriptRan === true,
               external: window.appScriptRan === true, injected: window.injectedRan === true };
    )JS"});
  const auto result = host->wait_for_line("ZELTO_RESULT ", 45s);
  ASSERT_TRUE(result) << host->output();
  EXPECT_EQ(host->wait(10s), std::optional<int>(0));
  const auto page = nlohmann::json::parse(*result);
  // The header as the scheme sends it, read back by the page itself.
  const std::string csp = page["csp"].is_string() ? page["csp"].get<std::string>() : "";
  // The expected prefix stops right after 'nonce-, which leaves the nonce value itself unchecked.
  EXPECT_TRUE(
      csp.starts_with("default-src 'self'; script-src 'self' 'wasm-unsafe-eval' blob: 'nonce-"))
      << csp;
  EXPECT_NE(csp.find("; connect-src 'self' blob: data:; object-src 'none'; base-uri 'self'"),
            std::string::npos)
      << csp;
  EXPECT_EQ(page["type"], "text/html; charset=utf-8");
  EXPECT_EQ(page["nosniff"], "nosniff");
  // A part without a known extension or signature is bytes, never a page.
  EXPECT_EQ(page["partType"], "application/octet-stream");
  EXPECT_EQ(page["partNosniff"], "nosniff");
  // headers.get() gives null for an absent header: the policy goes out with the page and not with
  // this binary part.
  EXPECT_TRUE(page["partCsp"].is_null());
  EXPECT_EQ(page["href"], "zelto://app/index.html");
  EXPECT_EQ(page["title"], "Fixture home");
  // The page's own scripts run (by hash, nonce and 'self'); a script injected later does not.
  EXPECT_EQ(page["inline"], true);
  EXPECT_EQ(page["nonce"], true);
  EXPECT_EQ(page["external"], true);
  EXPECT_EQ(page["injected"], false);
}

// The bridge object must be visible to the page while the raw message handler behind it is not,
// and neither a child frame nor a foreign page may see the bridge.
TEST_F(DesktopTest, BridgeExistsOnlyInOurMainFrame) {
  // A srcdoc frame shares its parent's origin, so the parent can look inside it. The "undefined"
  // below therefore means that the object is absent, not that access was blocked. Waiting for
  // onload makes sure the frame's own document is the one examined.
  const auto ours = run_script(R"JS(
      const frame = document.createElement('iframe');
      frame.srcdoc = '<p>child</p>';
      await new Promise((resolve) => { frame.onload = resolve; document.body.appendChild(frame); });
      return { top: typeof window.__ZELTO_HOST__,
               invoke: typeof (window.__ZELTO_HOST__ && window.__ZELTO_HOST__.invoke),
               handlerInPageWorld: typeof (window.webkit && window.webkit.messageHandlers &&
                                           window.webkit.messageHandlers.zelto),
               subframe: typeof frame.contentWindow.__ZELTO_HOST__ };
    )JS");
  EXPECT_EQ(ours["top"], "object");
  EXPECT_EQ(ours["invoke"], "function");
  EXPECT_EQ(ours["handlerInPageWorld"], "undefined");
  EXPECT_EQ(ours["subframe"], "undefined");

  // The same probes on a data: page; the reported protocol proves that the navigation happened and
  // that the answers do not come from the home page.
  const auto foreign = run_script(R"JS(
      return { origin: location.protocol, host: typeof window.__ZELTO_HOST__,
               handler: typeof (window.webkit && window.webkit.messageHandlers &&
                                window.webkit.messageHandlers.zelto) };
    )JS",
                                  {"--navigate", "data:text/html,<title>elsewhere</title>"});
  EXPECT_EQ(foreign["origin"], "data:");
  EXPECT_EQ(foreign["host"], "undefined");
  EXPECT_EQ(foreign["handler"], "undefined");
}

// What a page asks the capture devices for, and what it gets: the tracks' kinds or the refusal's name.
constexpr const char* kCaptureProbe = R"JS(
      if (!navigator.mediaDevices) return { video: 'unavailable' };
      const outcome = async (constraints) => {
        try {
          const stream = await navigator.mediaDevices.getUserMedia(constraints);
          const kinds = stream.getTracks().map((track) => track.kind).sort().join(',');
          stream.getTracks().forEach((track) => track.stop());
          return kinds;
        } catch (error) { return error.name; }
      };
      const video = await outcome({ video: true });
      const cameras = (await navigator.mediaDevices.enumerateDevices()).filter((d) => d.kind === 'videoinput');
      let switched = false, ended = '';
      if (cameras.length > 1) {
        const second = await navigator.mediaDevices.getUserMedia({ video: { deviceId: { exact: cameras[1].deviceId } } });
        const track = second.getVideoTracks()[0];
        switched = track.getSettings().deviceId === cameras[1].deviceId;
        second.getTracks().forEach((t) => t.stop());
        ended = track.readyState;
      }
      return { video, cameras: cameras.length, switched, ended,
               audio: await outcome({ audio: true }), both: await outcome({ audio: true, video: true }) };
    )JS";

// Permission is judged per request as a whole: video alone is granted, audio alone is refused, and
// asking for both is refused rather than cut down to video.
TEST_F(DesktopTest, OurPageGetsTheCameraAloneAndNothingElse) {
  const auto ours = run_script(kCaptureProbe, {"--mock-capture-devices"});
  EXPECT_EQ(ours["video"], "video");
  // More than one camera is needed for the probe to try a switch. With a single one, switched
  // would stay false and ended would stay empty.
  EXPECT_EQ(ours["cameras"], 2);
  EXPECT_EQ(ours["switched"], true);
  // A stopped track reports "ended", which shows that the page can release the second camera.
  EXPECT_EQ(ours["ended"], "ended");
  EXPECT_EQ(ours["audio"], "NotAllowedError");
  EXPECT_EQ(ours["both"], "NotAllowedError");

  const auto foreign = run_script(
      kCaptureProbe, {"--mock-capture-devices", "--navigate", "data:text/html,<title>elsewhere</title>"});
  // A foreign page may find no mediaDevices at all or get a refusal under some error name, so only
  // the grant itself is ruled out.
  EXPECT_NE(foreign["video"], "video") << foreign.dump();
}

// An empty dirPath selects the Downloads folder. The calls run in order, because the second save
// needs the first file in place to show the renaming.
TEST_F(DesktopTest, PageSavesIntoTheDownloadsFolder) {
  const auto result = run_script(R"JS(
      const host = window.__ZELTO_HOST__;
      const dir = await host.invoke('get_default_download_dir');
      const saved = await host.invoke('save_file', { dirPath: '', fileName: 'hola.txt', base64Data: 'aG9sYQ==' });
      const again = await host.invoke('save_file', { dirPath: '', fileName: 'sub/hola.txt', base64Data: 'b3RybyDDsQ==' });
      const outcome = async (call) => { try { return { value: await call() }; } catch (e) { return { error: e, type: typeof e }; } };
      return { dir, saved, again,
               badPadding: await outcome(() => host.invoke('save_file', { dirPath: '', fileName: 'x.txt', base64Data: 'aG9sYQ' })),
               missing: await outcome(() => host.invoke('open_file', {})),
               unknown: await outcome(() => host.invoke('format_disk', {})) };
    )JS");
  const fs::path downloads = root_ / "home" / "Descargas";
  EXPECT_EQ(result["dir"], downloads.string());
  EXPECT_EQ(result["saved"], (downloads / "hola.txt").string());
  // The requested name was sub/hola.txt: the folder part is dropped, and since hola.txt already
  // exists the file becomes "hola (1).txt".
  EXPECT_EQ(result["again"], (downloads / "hola (1).txt").string());
  EXPECT_EQ(read_file(downloads / "hola.txt"), "hola");
  EXPECT_EQ(read_file(downloads / "hola (1).txt"), "otro ñ");
  // Refused data must not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(downloads / "x.txt"));
  // The bridge rejects with a plain string rather than an Error object, so the page compares or
  // shows the caught value directly.
  EXPECT_EQ(result["badPadding"],
            (nlohmann::json{{"error", "Invalid padding"}, {"type", "string"}}));
  EXPECT_EQ(result["missing"]["error"],
            "invalid argument `path` for command `open_file`: missing required key `path`");
  EXPECT_EQ(result["unknown"]["error"], "unknown command `format_disk`");
}

// The page's browser fallback (an <a download> of a blob) lands in Downloads, never replacing
// a file already there; notifications are pre-granted; navigation never leaves our pages.
TEST_F(DesktopTest, DownloadsNotificationsAndNavigationStayInTheApp) {
  const fs::path downloads = root_ / "home" / "Descargas";
  // The folder and an older file of the same name exist before the page starts, which forces the
  // download to pick another name.
  fs::create_directories(downloads);
  std::ofstream(downloads / "informe.txt") << "older";
  // Notifications go to the desktop's notification service on the session bus.
  ChildProcess monitor({"/usr/bin/dbus-monitor", "--address", bus_address_,
                        "interface='org.freedesktop.Notifications'"},
                       environment(), root_ / "notifications.txt");
  // The monitor shows only what passes while it is connected, so the test waits for its first
  // output before the page may send a notification.
  ASSERT_TRUE(monitor.wait_for_line("signal", 10s)) << monitor.output();
  // The navigation comes last, since the page would be lost if it succeeded. The pause of 1.5
  // seconds gives both the download and the forbidden navigation time to take effect before the
  // address is read.
  const auto result = run_script(R"JS(
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob(['contenido'], { type: 'text/plain' }));
      link.download = 'informe.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      const permission = await Notification.requestPermission();
      let shown = 'no';
      try { new Notification('Zelto', { body: 'Conversión terminada' }); shown = 'yes'; } catch (e) { shown = String(e); }
      location.href = 'https://example.invalid/';
      await new Promise((resolve) => setTimeout(resolve, 1500));
      return { permission, shown, href: location.href };
    )JS");
  EXPECT_EQ(result["permission"], "granted");
  EXPECT_EQ(result["shown"], "yes");
  EXPECT_EQ(result["href"], "zelto://app/index.html");
  // Both files are checked: the older one must keep its content, and the new one must hold the
  // blob's text.
  EXPECT_EQ(read_file(downloads / "informe.txt"), "older");
  EXPECT_EQ(read_file(downloads / "informe (1).txt"), "contenido");
  // Read only after the host has exited, when the notification has long been sent.
  const std::string notified = monitor.output();
  EXPECT_NE(notified.find("member=Notify"), std::string::npos) << notified;
  EXPECT_NE(notified.find("\"Conversión terminada\""), std::string::npos) << notified;
  EXPECT_NE(notified.find("notification-icon.png"), std::string::npos) << notified;  // the app icon
}

// Two separate host processes run over the same root_, so what the second one reads must have come
// from disk.
TEST_F(DesktopTest, LocalStorageAndIndexedDbSurviveARestart) {
  // The promise resolves on the transaction's oncomplete and not on the put itself, as the data is
  // only committed then and the process ends soon after the script returns.
  const auto written = run_script(R"JS(
      localStorage.setItem('zelto-test', 'guardado ñ');
      await new Promise((resolve, reject) => {
        const open = indexedDB.open('zelto-test-db', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('kv');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('kv', 'readwrite');
          tx.objectStore('kv').put({ n: 42, blob: new Blob(['abc'], { type: 'text/plain' }) }, 'k');
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
      });
      return true;
    )JS");
  ASSERT_EQ(written, true);

  // Opens the same database version, so no upgrade runs. If the store had not survived, the
  // transaction on kv would fail rather than find an empty store.
  const auto read = run_script(R"JS(
      const value = await new Promise((resolve, reject) => {
        const open = indexedDB.open('zelto-test-db', 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const request = open.result.transaction('kv').objectStore('kv').get('k');
          request.onsuccess = () => resolve(request.result);
          request.onerror = () => reject(request.error);
        };
      });
      return { local: localStorage.getItem('zelto-test'), n: value && value.n,
               blob: value && value.blob ? await value.blob.text() : null };
    )JS");
  // The ñ shows that text outside ASCII survives storage as well.
  EXPECT_EQ(read["local"], "guardado ñ");
  EXPECT_EQ(read["n"], 42);
  EXPECT_EQ(read["blob"], "abc");
  // The storage must land beneath the XDG data folder given to the host, not in the home of the
  // user running the tests.
  EXPECT_TRUE(fs::exists(root_ / "data" / "vuz.eduvoradovar.idoraza"));
}

TEST_F(DesktopTest, SecondLaunchForwardsAndExits) {
  // --stay keeps the first host running after it is ready, so it still holds the instance when the
  // second starts.
  auto first = start({"--stay"});
  ASSERT_TRUE(first->wait_for_line("ZELTO_READY", 45s)) << first->output();

  // The second launch hands its arguments over and exits 0 without a window of its own. How fast it
  // does so is a matter for a quiet machine (well under a second there); a busy one stretches the
  // dynamic loader's work, so the test allows it time.
  auto second = start({"some-file.png"});
  EXPECT_EQ(second->wait(20s), std::optional<int>(0));
  EXPECT_EQ(second->output().find("ZELTO_READY"), std::string::npos);
  // The activation line appears in the first host's output, which proves that the launch was
  // forwarded and that the second did not simply exit.
  EXPECT_TRUE(first->wait_for_line("ZELTO_ACTIVATED", 20s)) << first->output();
  EXPECT_TRUE(first->running());
  first->terminate();

  // With the first instance gone, the next launch becomes the instance itself.
  auto third = start({});
  // This launch has no --stay, so it reports ready and then ends by itself with 0. Reaching ready
  // at all shows that the ended first instance no longer holds the claim.
  EXPECT_TRUE(third->wait_for_line("ZELTO_READY", 45s)) << third->output();
  EXPECT_EQ(third->wait(10s), std::optional<int>(0));
}

TEST_F(DesktopTest, ClosingTheWindowEndsTheProgram) {
  auto host = start({"--stay"});
  ASSERT_TRUE(host->wait_for_line("ZELTO_READY", 45s)) << host->output();
  // The inner quotes keep the two words one argument for the shell. The helper exits 0 once the
  // close request is sent, without waiting for the window to go, so the exit is awaited
  // separately.
  ASSERT_EQ(std::system((std::string(ZELTO_CLOSE_WINDOW) + " 'Zelto Rurovud'").c_str()), 0);
  EXPECT_EQ(host->wait(10s), std::optional<int>(0));
}

// The folder picker does not block the page's other commands, and closing it is a cancel: null.
TEST_F(DesktopTest, CancelledFolderPickerAnswersNull) {
  // The picker's promise is left pending while a second command is awaited. If the picker blocked
  // the host, meanwhile could not be answered until the picker closed.
  auto host = start({"--script", R"JS(
      const host = window.__ZELTO_HOST__;
      const picking = host.invoke('select_folder');
      const meanwhile = await host.invoke('get_default_download_dir');
      return { meanwhile, picked: await picking };
    )JS"});
  ASSERT_TRUE(host->wait_for_line("ZELTO_READY", 45s)) << host->output();
  // The picker has no title of its own, so GTK names it after the application.
  bool closed = false;
  // Tries for about 20 seconds (100 rounds of 200 ms). The helper fails while fewer than two
  // windows carry the title, so it cannot close the main window by mistake before the picker
  // appears.
  for (int i = 0; i < 100 && !closed; ++i) {
    std::this_thread::sleep_for(200ms);
    closed =
        std::system((std::string(ZELTO_CLOSE_WINDOW) + " --dialog 'Zelto Rurovud'").c_str()) == 0;
  }
  ASSERT_TRUE(closed) << "no folder picker appeared";
  const auto result = host->wait_for_line("ZELTO_RESULT ", 20s);
  ASSERT_TRUE(result) << host->output();
  const auto answer = nlohmann::json::parse(*result);
  // Cancelling must resolve to null; a rejection would have ended the script with no picked value.
  EXPECT_EQ(answer["picked"], nullptr);
  EXPECT_EQ(answer["meanwhile"], (root_ / "home" / "Descargas").string());
  EXPECT_EQ(host->wait(10s), std::optional<int>(0));
}

// The tray menu: "show" keeps the program running with its window, "quit" ends it with 0 while
// the window is open.
TEST_F(DesktopTest, TrayMenuShowKeepsRunningAndQuitExitsZero) {
  auto shown = start({"--stay", "--tray", "show"});
  EXPECT_EQ(shown->wait_for_line("ZELTO_TRAY ", 45s), std::optional<std::string>("found"))
      << shown->output();
  // wait() gives no value while the process still runs, so half a second without an exit counts as
  // staying open. This host has to be ended explicitly before the second one starts, or the second
  // launch would be forwarded to it.
  EXPECT_FALSE(shown->wait(500ms).has_value());
  shown->terminate();

  auto quitting = start({"--stay", "--tray", "quit"});
  EXPECT_EQ(quitting->wait_for_line("ZELTO_TRAY ", 45s), std::optional<std::string>("found"))
      << quitting->output();
  // --stay rules out an ordinary end after loading, so the exit must come from the menu item.
  EXPECT_EQ(quitting->wait(10s), std::optional<int>(0));
}

TEST_F(DesktopTest, ContextFailureExitsWithCode101) {
  // Starts a different test binary, ZELTO_TEST_HOST_NO_HOME, in the usual environment and expects
  // its failure as a definite exit code instead of a crash or a hang.
  auto host = start({}, ZELTO_TEST_HOST_NO_HOME);
  EXPECT_EQ(host->wait(20s), std::optional<int>(101));
}

// Polls for window.dropped, which the drop page sets, for up to 15 seconds (300 rounds of 50 ms).
// It returns null when nothing arrives, so the caller gets a readable failure instead of a missing
// result.
constexpr const char* kAwaitDrop = R"JS(
    for (let i = 0; i < 300 && !window.dropped; ++i) await new Promise((r) => setTimeout(r, 50));
    return window.dropped || null;
  )JS";

// Shared by the simulated and the real drag, so both must give the page the same events and the
// same file. An ASSERT here leaves only this helper; the calling test goes on.
void expect_dropped_file(const nlohmann::json& dropped) {
  ASSERT_TRUE(dropped.is_object()) << dropped.dump();
  EXPECT_EQ(dropped["events"], (nlohmann::json{"dragenter", "dragover", "drop"}));
  EXPECT_EQ(dropped["target"], "zone");
  ASSERT_EQ(dropped["files"].size(), 1u);
  const auto& file = dropped["files"][0];
  EXPECT_EQ(file["isFile"], true);
  EXPECT_EQ(file["name"], "notas de prueba.txt");
  EXPECT_EQ(file["type"], "text/plain");
  EXPECT_EQ(file["size"], 6);
  // Six bytes, the last one zero: text handling that stops at a zero byte would lose it. The slice
  // checked next holds bytes 1 to 4, without the leading h and the final zero.
  EXPECT_EQ(file["bytes"], (nlohmann::json{0x68, 0x6f, 0x6c, 0x61, 0x0a, 0x00}));
  // The bytes are read from the host on demand, by range.
  EXPECT_EQ(file["sliced"], (nlohmann::json{0x6f, 0x6c, 0x61, 0x0a}));
  // The explicit length is needed because a string built from the bare literal would end before
  // the zero byte and have 5 characters.
  EXPECT_EQ(file["text"], std::string("hola\n\0", 6));
  // A token the host never issued must be answered with 404 and not with some other file.
  EXPECT_EQ(dropped["unknownToken"], 404);
}

TEST_F(DesktopTest, DroppedFileReachesThePageDropHandler) {
  const fs::path file = root_ / "home" / "notas de prueba.txt";
  // The length of 6 makes the stream write the zero byte too; the size and byte checks depend on
  // it.
  std::ofstream(file, std::ios::binary) << std::string("hola\n\0", 6);
  // --drop hands the file over inside the host at the point 300,300, with no pointer or second
  // application involved. The name contains spaces, so the path must also survive its conversion
  // to a URI and back.
  expect_dropped_file(run_script(kAwaitDrop, {"--navigate", "zelto://app/drop.html", "--drop",
                                              file.string(), "--drop-at", "300,300"}));
}

// A real XDND drag from another application, the pointer driven by xdotool.
TEST_F(DesktopTest, FileDraggedFromAnotherApplicationReachesThePage) {
  const fs::path file = root_ / "home" / "notas de prueba.txt";
  std::ofstream(file, std::ios::binary) << std::string("hola\n\0", 6);
  auto host = start({"--navigate", "zelto://app/drop.html", "--script", kAwaitDrop});
  ASSERT_TRUE(host->wait_for_line("ZELTO_READY", 45s)) << host->output();
  std::this_thread::sleep_for(500ms);  // the drop page loads after the home page

  // The drag source shares the host's display but is a process of its own, so the file crosses a
  // real application boundary. It must report READY before the pointer moves, or the press would
  // hit nothing.
  auto source = std::make_unique<ChildProcess>(
      std::vector<std::string>{ZELTO_DRAG_SOURCE, file.string(), "20", "880"}, environment(),
      root_ / "drag-source.txt");
  ASSERT_TRUE(source->wait_for_line("READY", 20s)) << source->output();
  std::this_thread::sleep_for(300ms);
  // A short move after the press starts the drag, and the steps that follow let the page see the
  // pointer enter and hover before the release. The pauses give both applications time to exchange
  // their drag messages; a single jump could skip the dragover event that the check expects.
  const std::string drag =
      "xdotool mousemove 100 940 sleep 0.2 mousedown 1 sleep 0.2 mousemove 110 930 sleep 0.1 "
      "mousemove 200 800 sleep 0.1 mousemove 400 500 sleep 0.1 mousemove 420 480 sleep 0.3 "
      "mouseup 1";
  ASSERT_EQ(std::system(drag.c_str()), 0) << "xdotool is required for this test";

  // The script has been polling while the drag was set up, so its result appears soon after the
  // drop.
  const auto result = host->wait_for_line("ZELTO_RESULT ", 30s);
  ASSERT_TRUE(result) << host->output();
  expect_dropped_file(nlohmann::json::parse(*result));
  EXPECT_EQ(host->wait(10s), std::optional<int>(0));
}

// Results posted to the scheme in pieces: written off the main thread, never overwriting, and
// only from our own page.
TEST_F(DesktopTest, PageSavesLargeResultsInPiecesWithoutBase64) {
  // The size of three pieces plus 5 bytes gives four posts, at offsets 0, 8, 16 and 24 MiB, and
  // only the 5-byte one carries last=1. Each post is awaited before the next, so every offset
  // equals the bytes already sent.
  const auto result = run_script(R"JS(
      const host = window.__ZELTO_HOST__;
      const post = async (token, query, body) => {
        const response = await fetch(`/.zelto-save/${token}?${query}`, { method: 'POST', body });
        return { status: response.status, answer: await response.json() };
      };
      const piece = 8 * 1024 * 1024;
      const bytes = new Uint8Array(3 * piece + 5);
      for (let i = 0; i < bytes.length; i += 4096) bytes[i] = (i / 4096) & 255;
      const big = await host.invoke('save_begin', { dirPath: '', fileName: 'big.bin' });
      const statuses = [];
      let last;
      for (let offset = 0; offset < bytes.length; offset += piece) {
        const end = Math.min(bytes.length, offset + piece);
        last = await post(big, `offset=${offset}${end === bytes.length ? '&last=1' : ''}`,
                          bytes.slice(offset, end).buffer);
        statuses.push(last.status);
      }
      const one = async (name) => {
        const token = await host.invoke('save_begin', { dirPath: '', fileName: name });
        return (await post(token, 'offset=0&last=1', new TextEncoder().encode(name).buffer)).answer;
      };
      const racing = await Promise.all([one('same.txt'), one('same.txt')]);
      const skipped = await host.invoke('save_begin', { dirPath: '', fileName: 'gap.bin' });
      const gap = await post(skipped, 'offset=10&last=1', new ArrayBuffer(1));
      const unknown = await post('0123456789abcdef', 'offset=0&last=1', new ArrayBuffer(1));
      return { statuses, last, racing: racing.map((r) => r.path).sort(), gap, unknown };
    )JS");
  const fs::path downloads = root_ / "home" / "Descargas";
  // One status per piece: intermediate pieces are acknowledged with 200 just like the last.
  EXPECT_EQ(result["statuses"], nlohmann::json({200, 200, 200, 200}));
  EXPECT_EQ(result["last"]["answer"]["path"], (downloads / "big.bin").string());
  const std::string big = read_file(downloads / "big.bin");
  // Must stop the test on a mismatch, since the next check indexes into the content.
  ASSERT_EQ(big.size(), 3u * 8 * 1024 * 1024 + 5);
  // Every 4096th byte holds its block number modulo 256, so block 300 must hold 44.
  EXPECT_EQ(static_cast<unsigned char>(big[4096 * 300]), 300 & 255);
  // Two saves of one name run at the same time and must end in two files. The page sorts the
  // paths, and the space in "same (1).txt" sorts before the dot in "same.txt", hence this order
  // whichever save won.
  EXPECT_EQ(result["racing"], nlohmann::json({(downloads / "same (1).txt").string(),
                                              (downloads / "same.txt").string()}));
  // Both saves sent their requested name as content, so the check holds for either winner.
  EXPECT_EQ(read_file(downloads / "same (1).txt"), "same.txt");
  // The piece claims 10 bytes before it although none were sent. Accepting it would leave a hole
  // in the file, so it is refused as a bad request, while a token that was never issued gets 404.
  EXPECT_EQ(result["gap"]["status"], 400);
  EXPECT_EQ(result["unknown"]["status"], 404);
  for (const auto& entry : fs::directory_iterator(downloads)) {
    // rfind() with position 0 tests only the start of the name, giving 0 for a match. The refused
    // gap save is covered too: its working file must be gone as well as those of the finished
    // saves.
    EXPECT_NE(entry.path().filename().string().rfind(".zelto-", 0), 0u)
        << "temporary file left: " << entry.path();
  }
}

}  // namespace
}  // namespace zelto
