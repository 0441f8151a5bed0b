/*
 * Text helpers for data that arrives as raw bytes or URL parts: UTF-8 repair, percent decoding,
 * query lookup, counts and comparisons without regard to case. Percent decoding ends in the UTF-8
 * repair, so its result is valid whatever bytes the escapes spell. Letter case is folded for ASCII
 * only, independent of the locale.
 */
#include "core/text.hpp"

#include <charconv>
#include <cstdint>

namespace zelto {
namespace {

// U+FFFD, the replacement character, encoded in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Gives -1 for a character that is not a hexadecimal digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Copies valid sequences whole and moves on by at least one byte each round, so it ends on any
// input.
std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  while (i < n) {
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
      out.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    // The number of continuation bytes that must follow the lead byte.
    size_t need = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      // The narrowed ranges refuse overlong forms after E0 and F0, surrogates after ED, and values
      // above U+10FFFF after F4.
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      // A stray continuation byte, C0, C1 or anything from F5 up can start no sequence and is
      // replaced alone.
      out.append(kReplacement);
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k <= need; ++k) {
      if (i + k >= n) break;
      const uint8_t b = byte(i + k);
      const uint8_t min = (k == 1) ? lo : 0x80;
      const uint8_t max = (k == 1) ? hi : 0xBF;
      if (b < min || b > max) break;
    }
    // k passes need only when every continuation byte was present and in range.
    if (k == need + 1) {
      out.append(bytes.substr(i, need + 1));
      i += need + 1;
    } else {
      // The lead byte and the valid continuation bytes seen so far form one invalid subpart.
      out.append(kReplacement);
      // The byte that broke the sequence is read again as a new start: E2 82 41 gives one U+FFFD
      // and then "A".
      i += k;
    }
  }
  return out;
}

// Repairs after decoding, because one character may span several escapes: "%C3%A9" becomes a
// single "é". A plus sign stays a plus sign.
std::string percent_decode(std::string_view text) {
  std::string raw;
  raw.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int h = hex_value(text[i + 1]);
      const int l = hex_value(text[i + 2]);
      if (h >= 0 && l >= 0) {
        raw.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    raw.push_back(text[i]);
  }
  return to_valid_utf8(raw);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  // The size test comes first, so the subtraction cannot wrap below zero.
  return text.size() >= suffix.size() &&
         equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// The first matching key wins. The value is not percent-decoded, and it is a view into the query's
// text, valid only as long as that text is.
std::optional<std::string_view> query_value(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::optional<uint64_t> parse_count(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" parses as 12 without an error, so the end position must be checked too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zelto
