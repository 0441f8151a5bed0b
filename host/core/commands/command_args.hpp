#pragma once

// Arguments of the job commands (media_*, hash_*): one string looked up by name, and the rejection
// when it is missing or not a string.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/commands/host_commands.hpp"

namespace zelto {

inline std::optional<std::string> string_arg(const nlohmann::json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return std::nullopt;
  return args[key].get<std::string>();
}

inline HostCommandError missing(const char* key, std::string_view command) {
  return HostCommandError{"invalid argument `" + std::string(key) + "` for command `" +
                          std::string(command) + "`: missing or of the wrong type"};
}

}  // namespace zelto
