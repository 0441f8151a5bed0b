#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelto::tools {

// FIPS 180-4 SHA-256, enough for hashing inline scripts and cache keys at build time.
std::array<uint8_t, 32> sha256(std::string_view data);
std::string base64_encode(const uint8_t* data, size_t size);
std::string hex_encode(const uint8_t* data, size_t size);

}  // namespace zelto::tools
