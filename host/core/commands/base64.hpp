#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelto {

struct Base64Error {
  std::string message;
};

// Strict standard Base64 (RFC 4648 alphabet with '+' and '/'): '=' padding is required and
// must be canonical, no white space, no line breaks, no non-zero trailing bits.
// Errors, checked in this order:
//   "Invalid symbol <byte>, offset <offset>."      a byte outside the alphabet, or '=' before data
//   "Invalid input length: <length>"                data symbols leave one lone symbol
//   "Invalid padding"                               missing, short or excess '='
//   "Invalid last symbol <byte>, offset <offset>."  the last symbol carries non-zero unused bits
std::variant<std::vector<unsigned char>, Base64Error> decode_base64_strict(std::string_view text);

}  // namespace zelto
