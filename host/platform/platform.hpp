#pragma once

// The interfaces the portable core needs from a desktop platform. One backend implements them
// (platform/gtk); platform/null serves the unit tests.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelto {
class ApplicationContext;
class HostCommands;
}  // namespace zelto

namespace zelto::platform {

// Outcome of the folder picker: a folder, a cancel (neither set) or an error text.
struct FolderChoice {
  std::optional<std::string> folder;
  std::optional<std::string> error;
};

// Shell operations behind the native commands. Error results are user-facing texts.
class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // The user's Downloads folder, or nothing when it cannot be determined.
  virtual std::optional<std::filesystem::path> downloads_dir() = 0;
  // Opens `path` with its associated application; never passes it through a shell.
  virtual std::optional<std::string> open_with_default_app(const std::string& path) = 0;
  // Shows `path` selected in the file manager; never passes it through a shell.
  virtual std::optional<std::string> reveal_in_file_manager(const std::string& path) = 0;
  // Shows the folder picker without blocking the caller; `done` runs later on the main thread.
  virtual void pick_folder(std::function<void(FolderChoice)> done) = 0;
};

// A program started without a shell, its standard output and error on pipes.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  using LineHandler = std::function<void(const std::string& line)>;
  // Reads both outputs until they close, a line at a time (without "\n" or "\r\n"), then waits
  // for the program to end. Returns its exit status, or -1 when a signal ended it.
  virtual int wait(const LineHandler& on_output, const LineHandler& on_error) = 0;
  // Ends the program at once; safe from any thread, and does nothing once it has been waited for.
  virtual void kill() = 0;
};

// Starts programs for the core (FFmpeg for the media jobs); unit tests pass a scripted one.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts `program` with `args` and nothing on its standard input; the error text when it
  // cannot start.
  virtual std::variant<std::unique_ptr<ChildProcess>, std::string> start(
      const std::string& program, const std::vector<std::string>& args) = 0;
  // The executable `name` found in PATH, or empty.
  virtual std::string find_program(std::string_view name) = 0;
};

// The system's process runner (a process-wide instance).
ProcessRunner& process_runner();

// A file the core writes itself (a result sent in pieces); closed when destroyed.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all `size` bytes; the system's error text on failure.
  virtual std::optional<std::string> write(const char* data, size_t size) = 0;
  // Closes the file: some file systems report a failed write only here.
  virtual std::optional<std::string> close() = 0;
};

// Creates `path` for writing; fails when it exists. The error text on failure.
std::variant<std::unique_ptr<OutputFile>, std::string> create_new_file(
    const std::filesystem::path& path);

// Reads up to `size` bytes at `offset` of `path` into `out`: the count read (short only at the end
// of the file), or the error text.
std::variant<uint64_t, std::string> read_file_at(const std::filesystem::path& path,
                                                 uint64_t offset, char* out, uint64_t size);

enum class MoveStatus { moved, target_exists, failed };
struct MoveResult {
  MoveStatus status;
  std::string error;  // when failed
};
// Moves `from` to `to` unless `to` exists, also when another writer races for that name.
MoveResult move_without_replacing(const std::filesystem::path& from,
                                  const std::filesystem::path& to);

// Runs `task` on a new thread with a stack of `stack_bytes` and waits for it. Returns false when
// the thread cannot be created.
bool run_on_thread_with_stack(size_t stack_bytes, const std::function<void()>& task);

// Per-user single-instance guard keyed by the application identifier.
class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // Called on the main thread for each later launch, with its working directory and arguments.
  using ActivationHandler =
      std::function<void(const std::string& cwd, const std::vector<std::string>& args)>;
  virtual void set_activation_handler(ActivationHandler handler) = 0;
};

struct InstanceClaim {
  std::unique_ptr<InstanceGuard> guard;  // set for the first instance
  bool forwarded = false;                // another instance runs and received our launch
  std::string error;                     // neither: the guard could not be set up
};

// Claims the instance, or forwards `cwd` and `args` to the instance that holds it.
InstanceClaim claim_single_instance(std::string_view identifier, const std::string& cwd,
                                    const std::vector<std::string>& args);

// Hooks for the functional tests; production passes none.
class DesktopApp;
struct DesktopHooks {
  // Runs after each load of the main window's web view has finished.
  std::function<void(DesktopApp&, const std::string& uri)> on_load_finished;
  // Runs after a later launch has brought the window forward.
  std::function<void()> on_activated;
  // Lets a WebDriver session drive the main window's web view and writes the page's console to
  // standard output. Only the automation test host sets it; the shipped executable never does.
  bool allow_automation = false;
  // Replaces the real cameras and microphones by the engine's mock capture devices.
  bool mock_capture_devices = false;
};

// The window, web view, scheme, bridge and tray of one running application.
class DesktopApp {
 public:
  virtual ~DesktopApp() = default;

  // Runs the event loop until the window closes or quit() is called; returns the exit code.
  virtual int run() = 0;
  virtual void quit(int exit_code) = 0;

  // Un-minimises, shows and focuses the main window (the single-instance path).
  virtual void bring_forward() = 0;

  // Test seams.
  virtual void load_uri(const std::string& uri) = 0;
  // Runs an async function body in the page's world; `done` gets its JSON result or an error.
  virtual void run_page_script(const std::string& body,
                               std::function<void(bool ok, std::string json)> done) = 0;
  // Hands files to the page as a drop at (x, y), the path the window's drop signal takes.
  virtual void deliver_dropped_uris(const std::vector<std::string>& uris, int x, int y) = 0;
  // Activates the tray menu item `id` ("show", "quit") as a click would; false without a tray.
  virtual bool activate_tray_item(const std::string& id) = 0;
};

// Builds the application: window "main" on the start page, scheme, bridge, tray.
// Throws std::runtime_error when the toolkit cannot start.
std::unique_ptr<DesktopApp> create_desktop_app(const ApplicationContext& context,
                                               HostCommands& commands, DesktopHooks hooks = {});

// The backend's shell operations (a process-wide instance).
ShellServices& shell_services();

}  // namespace zelto::platform
