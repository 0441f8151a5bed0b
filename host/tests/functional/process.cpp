/*
 * Starts a program with its standard output sent to a file, then polls that file and the child's
 * state. Every check for an exit goes through wait(), which keeps the status once the child is
 * reaped, so later calls answer from the stored value.
 */
#include "functional/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace zelto::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::filesystem::path& output)
    : output_(output) {
  pid_ = ::fork();
  if (pid_ == 0) {
    // Added on top of the inherited environment, replacing variables of the same name.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    // execv needs a closing null pointer and does not search PATH, so argv[0] must be a path. If
    // it fails, the child exits with 127.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  terminate();
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Death by signal is reported as in a shell: SIGTERM, 15, gives 143.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

// Gives an empty string while the file cannot be opened, as when the child has not created it yet.
std::string ChildProcess::output() const {
  std::ifstream in(output_);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::optional<std::string> ChildProcess::wait_for_line(const std::string& prefix,
                                                       std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    std::istringstream lines(output());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    if (std::chrono::steady_clock::now() >= deadline || !running()) {
      // One last look: the line may have come with the exit.
      std::istringstream last(output());
      for (std::string line; std::getline(last, line);) {
        if (line.starts_with(prefix)) return line.substr(prefix.size());
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool ChildProcess::running() {
  return !wait(std::chrono::milliseconds(0)).has_value();
}

void ChildProcess::terminate() {
  // A reaped pid may already belong to another process, so it must not be signalled.
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGTERM);
  if (!wait(std::chrono::milliseconds(3000))) {
    ::kill(pid_, SIGKILL);
    wait(std::chrono::milliseconds(3000));
  }
}

}  // namespace zelto::testing
