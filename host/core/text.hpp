#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// Returns `bytes` with every invalid UTF-8 sequence replaced by U+FFFD (one per maximal
// invalid subpart, as WHATWG decoders do).
std::string to_valid_utf8(std::string_view bytes);

// Decodes %XX sequences. Malformed sequences ("%", "%4", "%zz") are kept as written;
// the decoded bytes are then repaired to valid UTF-8.
std::string percent_decode(std::string_view text);

// The value of `key` in a query ("a=1&b=2"), or nothing when absent; a key without '=' has none.
std::optional<std::string_view> query_value(std::string_view query, std::string_view key);

// A count written in decimal digits only (no sign, no space), or nothing, also on overflow.
std::optional<uint64_t> parse_count(std::string_view text);

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

}  // namespace zelto
