#pragma once

#include <functional>
#include <string_view>

namespace zelto {

enum class LogLevel { debug, info, warning, error };

// The core logs through one sink; the platform installs one that forwards to its own log.
// Without a sink, warnings and errors go to stderr and the rest is dropped.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void set_log_sink(LogSink sink);
void log_message(LogLevel level, std::string_view message);

}  // namespace zelto
