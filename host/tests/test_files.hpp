#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zelto::testing {

// The whole file as bytes; empty when it cannot be read (the assertion that follows then fails).
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace zelto::testing
