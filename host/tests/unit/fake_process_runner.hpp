#pragma once

// A process runner for the unit tests: each start is recorded and runs a script of the test's
// instead of a program. A script emits lines, may write files, and returns the exit status; it
// may wait until the child is killed.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace zelto::testing {

class FakeChild;

struct FakeRun {
  const std::vector<std::string>& args;
  const platform::ChildProcess::LineHandler& out;
  const platform::ChildProcess::LineHandler& err;
  FakeChild& child;
};

using FakeScript = std::function<int(const FakeRun&)>;

class FakeChild final : public platform::ChildProcess {
 public:
  FakeChild(std::vector<std::string> args, FakeScript script)
      : args_(std::move(args)), script_(std::move(script)) {}

  int wait(const LineHandler& on_output, const LineHandler& on_error) override {
    return script_({args_, on_output, on_error, *this});
  }
  void kill() override {
    std::lock_guard lock(mutex_);
    killed_ = true;
    changed_.notify_all();
  }
  // Blocks until kill() (a script standing for a long run); false after `limit`.
  bool wait_until_killed(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return killed_; });
  }

 private:
  std::vector<std::string> args_;
  FakeScript script_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool killed_ = false;
};

class FakeProcessRunner final : public platform::ProcessRunner {
 public:
  // Runs for every start; `start_failure`, when set, is returned instead of starting.
  FakeScript script = [](const FakeRun&) { return 0; };
  std::optional<std::string> start_failure;

  std::variant<std::unique_ptr<platform::ChildProcess>, std::string> start(
      const std::string& program, const std::vector<std::string>& args) override {
    std::lock_guard lock(mutex_);
    started_.push_back(args);
    started_.back().insert(started_.back().begin(), program);
    if (start_failure) return *start_failure;
    return std::make_unique<FakeChild>(args, script);
  }
  std::string find_program(std::string_view name) override { return "/fake/bin/" + std::string(name); }

  // Each start's program and arguments.
  std::vector<std::vector<std::string>> started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<std::string>> started_;
};

}  // namespace zelto::testing
