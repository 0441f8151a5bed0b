/*
 * Starts programs with posix_spawn and streams their output by line. The runner makes two pipes,
 * gives the write ends to the program and passes the read ends with the process id to a child
 * object, which owns them from then on. wait() drains both pipes before it reaps the process,
 * while kill() may come from another thread; a mutex and the reaped flag keep that signal from
 * hitting a process id already given back.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/platform.hpp"

extern char** environ;

namespace zelto::platform {
namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

class PosixChild final : public ChildProcess {
 public:
  PosixChild(pid_t pid, int out, int err) : pid_(pid), fds_{out, err} {}
  ~PosixChild() override {
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
    // A child nobody waited for is killed first, as reap() would otherwise block until the program
    // ended by itself.
    if (!reaped_) {
      kill();
      reap();
    }
  }

  int wait(const LineHandler& on_output, const LineHandler& on_error) override {
    read_lines(on_output, on_error);
    return reap();
  }

  void kill() override {
    std::lock_guard lock(mutex_);
    if (!reaped_) ::kill(pid_, SIGKILL);
  }

 private:
  // Reads both pipes until they close, handing over complete lines.
  void read_lines(const LineHandler& on_output, const LineHandler& on_error) {
    std::string pending[2];
    // Both pipes are polled together: reading one to its end first could hang once the program
    // fills the other and stops.
    pollfd fds[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    const LineHandler* handlers[2] = {&on_output, &on_error};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
          // End of file also ends an unfinished last line, so output such as "a\nb" still yields
          // "b".
          if (!pending[i].empty()) (*handlers[i])(pending[i]);
          ::close(fds[i].fd);
          // poll() skips negative descriptors, and the -1 in fds_ keeps the destructor from
          // closing this one again.
          fds[i].fd = fds_[i] = -1;
          --open;
          continue;
        }
        pending[i].append(buffer, static_cast<size_t>(n));
        size_t newline;
        while ((newline = pending[i].find('\n')) != std::string::npos) {
          std::string line = pending[i].substr(0, newline);
          if (!line.empty() && line.back() == '\r') line.pop_back();
          pending[i].erase(0, newline + 1);
          (*handlers[i])(line);
        }
      }
    }
  }

  // Waits for the end without reaping first, so kill() never reaches a recycled process id.
  int reap() {
    siginfo_t info{};
    // WNOWAIT leaves the ended process as a zombie, which keeps its id reserved. This long wait
    // runs without the mutex, so kill() can still get through and end it.
    while (::waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int status = 0;
    {
      std::lock_guard lock(mutex_);
      // Set under the lock together with the real reaping: a kill() that gets the lock later sees
      // the flag and sends nothing.
      reaped_ = true;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const pid_t pid_;
  int fds_[2];
  std::mutex mutex_;
  bool reaped_ = false;
};

class PosixProcessRunner final : public ProcessRunner {
 public:
  std::variant<std::unique_ptr<ChildProcess>, std::string> start(
      const std::string& program, const std::vector<std::string>& args) override {
    int out[2], err[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile; the copies made on 1
    // and 2 below do not inherit the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return errno_text(errno);
    if (::pipe2(err, O_CLOEXEC) != 0) {
      ::close(out[0]), ::close(out[1]);
      return errno_text(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failure =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write ends must go too, or the read ends would never report end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]), ::close(err[1]);
    // posix_spawn returns its error number, so errno is not consulted.
    if (failure != 0) {
      ::close(out[0]), ::close(err[0]);
      return errno_text(failure);
    }
    return std::make_unique<PosixChild>(pid, out[0], err[0]);
  }

  std::string find_program(std::string_view name) override {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      // With "/usr/bin:/bin" the ends are 8 and 13; start then becomes 14, past the size, and the
      // loop stops. Empty entries are skipped.
      const size_t end = std::min(dirs.find(':', start), dirs.size());
      const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
      if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
    return "";
  }
};

}  // namespace

ProcessRunner& process_runner() {
  static PosixProcessRunner runner;
  return runner;
}

}  // namespace zelto::platform
