// The host as the functional tests drive it: the same start-up and backend as the executable,
// over the fixture table, with a few options that only this test seam reads.
//
//   zelto-test-host [--navigate URI] [--drop PATH] [--drop-at X,Y] [--script JS] [--stay]
//                   [--tray ITEM] [--mock-capture-devices]
//
// After the first load it prints "ZELTO_READY"; then (after --navigate
// has loaded, if given) it drops --drop at the point, runs --script as an async function body
// in the page and prints "ZELTO_RESULT <json>" or "ZELTO_ERROR <message>", and quits unless
// --stay. A later launch that reaches it prints "ZELTO_ACTIVATED". --tray activates a tray menu
// item after the script (printing "ZELTO_TRAY <found>"). --mock-capture-devices gives the page the
// engine's mock camera and microphone instead of the machine's.

#include <glib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.hpp"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string navigate, drop, script, tray_item;
  int drop_x = 640, drop_y = 400;
  bool stay = false;
  bool mock_capture_devices = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool has_value = i + 1 < argc;
    if (option == "--navigate" && has_value)
      navigate = argv[++i];
    else if (option == "--drop" && has_value)
      drop = argv[++i];
    else if (option == "--drop-at" && has_value)
      std::sscanf(argv[++i], "%d,%d", &drop_x, &drop_y);
    else if (option == "--script" && has_value)
      script = argv[++i];
    else if (option == "--tray" && has_value)
      tray_item = argv[++i];
    else if (option == "--stay")
      stay = true;
    else if (option == "--mock-capture-devices")
      mock_capture_devices = true;
  }

  int loads = 0;
  zelto::platform::DesktopHooks hooks;
  hooks.mock_capture_devices = mock_capture_devices;
  hooks.on_load_finished = [&](zelto::platform::DesktopApp& app, const std::string&) {
    ++loads;
    if (loads == 1) {
      say("ZELTO_READY");
      if (!navigate.empty()) {
        app.load_uri(navigate);
        return;
      }
    } else if (loads > 2 || navigate.empty()) {
      return;
    }
    if (!drop.empty()) {
      gchar* uri = g_filename_to_uri(drop.c_str(), nullptr, nullptr);
      app.deliver_dropped_uris({uri}, drop_x, drop_y);
      g_free(uri);
    }
    const auto finish = [&app, stay, tray_item] {
      if (!tray_item.empty()) {
        say(std::string("ZELTO_TRAY ") + (app.activate_tray_item(tray_item) ? "found" : "missing"));
      }
      if (!stay) app.quit(0);
    };
    if (script.empty()) {
      finish();
      return;
    }
    app.run_page_script(script, [finish](bool ok, std::string json) {
      say((ok ? "ZELTO_RESULT " : "ZELTO_ERROR ") + json);
      finish();
    });
  };
  hooks.on_activated = [] { say("ZELTO_ACTIVATED"); };
  return zelto::run_host(std::vector<std::string>(argv + 1, argv + argc), std::move(hooks));
}
