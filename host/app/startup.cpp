#include "app/startup.hpp"

#include <glib.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/application_context.hpp"
#include "core/commands/host_commands.hpp"
#include "core/logging.hpp"

namespace zelto {
namespace {

void install_log_sink() {
  set_log_sink([](LogLevel level, std::string_view message) {
    const GLogLevelFlags flags = level == LogLevel::debug     ? G_LOG_LEVEL_DEBUG
                                 : level == LogLevel::info    ? G_LOG_LEVEL_INFO
                                 : level == LogLevel::warning ? G_LOG_LEVEL_WARNING
                                                              : G_LOG_LEVEL_CRITICAL;
    g_log("zelto", flags, "%.*s", static_cast<int>(message.size()), message.data());
  });
}

int fatal(const std::string& message, int exit_code) {
  std::fprintf(stderr, "%s: %s\n", std::string(kProductName).c_str(), message.c_str());
  return exit_code;
}

}  // namespace

int run_host(const std::vector<std::string>& forwarded_args, platform::DesktopHooks hooks) {
  install_log_sink();

  // 1. The single-instance guard comes first, so a second launch ends before any window exists.
  std::error_code error;
  const std::string cwd = std::filesystem::current_path(error).string();
  platform::InstanceClaim claim = platform::claim_single_instance(kIdentifier, cwd, forwarded_args);
  if (claim.forwarded) return 0;
  if (!claim.guard) return fatal("single-instance guard failed: " + claim.error, 1);

  // 2. The context holds large generated tables: it is built on a thread with a big stack.
  std::unique_ptr<const ApplicationContext> context;
  std::string context_failure = "unknown error";
  const bool ran = platform::run_on_thread_with_stack(kStartupStackBytes, [&] {
    try {
      context = ApplicationContext::build(embedded_asset_table());
    } catch (const std::exception& e) {
      context_failure = e.what();
    }
  });
  if (!ran) return fatal("cannot create the start-up thread", 1);
  if (!context)
    return fatal("cannot build the application context: " + context_failure,
                 kContextFailureExitCode);

  // 3.–6. Command handler, application, tray, main window.
  HostCommands commands(platform::shell_services(), platform::process_runner());
  const auto on_activated = hooks.on_activated;
  std::unique_ptr<platform::DesktopApp> app;
  try {
    app = platform::create_desktop_app(*context, commands, std::move(hooks));
  } catch (const std::exception& e) {
    return fatal(std::string("cannot start: ") + e.what(), 1);
  }
  platform::DesktopApp* running = app.get();
  claim.guard->set_activation_handler(
      [running, on_activated](const std::string&, const std::vector<std::string>&) {
        // The forwarded directory and arguments are discarded: a second launch opens nothing.
        running->bring_forward();
        if (on_activated) on_activated();
      });

  // 7. Event loop on the main thread.
  const int exit_code = app->run();
  claim.guard->set_activation_handler({});
  return exit_code;
}

}  // namespace zelto
