/*
 * Routes log messages through one process-wide sink that set_log_sink replaces and log_message
 * reads, both under sink_mutex.
 */
#include "core/logging.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace zelto {
namespace {

std::mutex sink_mutex;
LogSink& current_sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void set_log_sink(LogSink sink) {
  std::lock_guard lock(sink_mutex);
  current_sink() = std::move(sink);
}

void log_message(LogLevel level, std::string_view message) {
  LogSink sink;
  {
    std::lock_guard lock(sink_mutex);
    sink = current_sink();
  }
  // The copy runs outside the lock, so a sink may itself log without deadlocking.
  if (sink) {
    sink(level, message);
  } else if (level >= LogLevel::warning) {
    std::fprintf(stderr, "zelto: %.*s\n", static_cast<int>(message.size()), message.data());
  }
}

}  // namespace zelto
