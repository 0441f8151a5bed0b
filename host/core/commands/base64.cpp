/*
 * Decodes Base64 in two passes: the first validates the whole text, the second converts symbols to
 * bytes. The first pass also finds where the data ends and padding starts, and the length, padding
 * and last-symbol checks build on that position. No output is produced until all checks have
 * passed, and empty input gives an empty vector.
 */
#include "core/commands/base64.hpp"

#include <array>
#include <cstdint>

namespace zelto {
namespace {

constexpr int8_t kPad = -2;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> make_decode_table() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) {
    // The cast keeps the index non-negative where char is signed. Symbol values run from 0 to 63,
    // so they cannot collide with the negative marks.
    table[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
  }
  table['='] = kPad;
  return table;
}

constexpr auto kDecode = make_decode_table();

Base64Error symbol_error(std::string_view prefix, uint8_t byte, size_t offset) {
  return {std::string(prefix) + " " + std::to_string(byte) + ", offset " + std::to_string(offset) +
          "."};
}

}  // namespace

std::variant<std::vector<unsigned char>, Base64Error> decode_base64_strict(std::string_view text) {
  // Padding may only form the tail of the input; a '=' followed by a data symbol is a bad symbol.
  size_t data_length = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const int8_t value = kDecode[byte];
    if (value == kInvalid) return symbol_error("Invalid symbol", byte, i);
    if (value == kPad) {
      // data_length equal to the text size means no '=' has been seen yet, so only the first one
      // sets it. "TQ==" gives 2.
      if (data_length == text.size()) data_length = i;
    } else if (data_length != text.size()) {
      // Data after padding started: the first '=' is the offending symbol.
      return symbol_error("Invalid symbol", '=', data_length);
    }
  }
  const size_t remainder = data_length % 4;
  // One leftover symbol carries 6 bits, too few for a byte.
  if (remainder == 1) return Base64Error{"Invalid input length: " + std::to_string(text.size())};
  const size_t padding = text.size() - data_length;
  const size_t expected_padding = remainder == 0 ? 0 : 4 - remainder;
  if (padding != expected_padding) return Base64Error{"Invalid padding"};

  if (remainder != 0) {
    const size_t last = data_length - 1;
    const auto byte = static_cast<uint8_t>(text[last]);
    // Two leftover symbols hold 12 bits, of which 4 are unused; three hold 18, of which 2 are
    // unused. "TQ==" passes because Q is 16, while "TR==" fails because R is 17 and sets the
    // lowest bit.
    const int unused_bits_mask = remainder == 2 ? 0x0F : 0x03;
    if ((kDecode[byte] & unused_bits_mask) != 0) {
      return symbol_error("Invalid last symbol", byte, last);
    }
  }

  std::vector<unsigned char> out;
  out.reserve(data_length / 4 * 3 + 2);
  uint32_t accumulator = 0;
  int bits = 0;
  for (size_t i = 0; i < data_length; ++i) {
    accumulator =
        (accumulator << 6) | static_cast<uint32_t>(kDecode[static_cast<uint8_t>(text[i])]);
    bits += 6;
    // A byte is emitted once 8 bits are waiting. For "TQ==", 19 and 16 combine to 1232 with 12
    // bits; shifting right by 4 gives 77, the letter M. Older bits that overflow the accumulator
    // have already been written.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((accumulator >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace zelto
