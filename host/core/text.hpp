#pragma once

#include <string>
#include <string_view>

namespace zelto {

// Returns `bytes` with every invalid UTF-8 sequence replaced by U+FFFD (one per maximal
// invalid subpart, as WHATWG decoders do).
std::string to_valid_utf8(std::string_view bytes);

// Decodes %XX sequences. Malformed sequences ("%", "%4", "%zz") are kept as written;
// the decoded bytes are then repaired to valid UTF-8.
std::string percent_decode(std::string_view text);

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

}  // namespace zelto
