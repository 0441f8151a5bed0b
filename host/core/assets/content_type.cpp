/*
 * Picks the MIME type of a served file from its bytes first and its name second.
 * content_type_for() is the entry point: it tries the binary signatures, then the leading markup,
 * and falls back to the extension table when neither matches. Paths ending in .svg go straight to
 * the table. The returned views point at string literals, so they outlive the call.
 */
#include "core/assets/content_type.hpp"

#include <array>
#include <string>

#include "core/text.hpp"

namespace zelto {
namespace {

struct Signature {
  size_t offset;
  // Entries need the sv suffix when they contain NUL bytes: a plain literal would be cut at the
  // first one, so "\0asm" would become an empty magic that matches every body.
  std::string_view magic;
  std::string_view type;
};

using namespace std::string_view_literals;

// Binary signatures at fixed offsets; the first match wins.
constexpr std::array kSignatures = {
    Signature{0, "\x89PNG\r\n\x1A\n"sv, "image/png"},
    Signature{0, "\xFF\xD8\xFF"sv, "image/jpeg"},
    Signature{0, "GIF87a"sv, "image/gif"},
    Signature{0, "GIF89a"sv, "image/gif"},
    Signature{8, "WEBP"sv, "image/webp"},  // checked with RIFF below
    Signature{4, "ftypavif"sv, "image/avif"},
    Signature{4, "ftypheic"sv, "image/heic"},
    Signature{0, "II*\0"sv, "image/tiff"},
    Signature{0, "MM\0*"sv, "image/tiff"},
    Signature{0, "\0\0\1\0"sv, "image/vnd.microsoft.icon"},
    Signature{0, "BM"sv, "image/bmp"},
    Signature{0, "\0asm"sv, "application/wasm"},
    Signature{0, "wOFF"sv, "font/woff"},
    Signature{0, "wOF2"sv, "font/woff2"},
    Signature{0, "\0\1\0\0\0"sv, "font/ttf"},
    Signature{0, "OTTO"sv, "font/otf"},
    Signature{0, "%PDF-"sv, "application/pdf"},
    Signature{0, "PK\3\4"sv, "application/zip"},
    Signature{0, "\x1F\x8B\x08"sv, "application/gzip"},
    Signature{0, "ID3"sv, "audio/mpeg"},
    Signature{0, "OggS"sv, "audio/ogg"},
    Signature{0, "fLaC"sv, "audio/flac"},
    Signature{8, "WAVE"sv, "audio/wav"},  // checked with RIFF below
    Signature{4, "ftyp"sv, "video/mp4"},
    Signature{0, "\x1A\x45\xDF\xA3"sv, "video/webm"},
};

// Leading tags that mark HTML text (WHATWG MIME sniffing), each followed by a space or '>'.
constexpr std::array kHtmlTags = {"<!DOCTYPE HTML"sv,
                                  "<HTML"sv,
                                  "<HEAD"sv,
                                  "<SCRIPT"sv,
                                  "<IFRAME"sv,
                                  "<H1"sv,
                                  "<DIV"sv,
                                  "<FONT"sv,
                                  "<TABLE"sv,
                                  "<A"sv,
                                  "<STYLE"sv,
                                  "<TITLE"sv,
                                  "<B"sv,
                                  "<BODY"sv,
                                  "<BR"sv,
                                  "<P"sv};

// Offset 8 doubles as the marker for RIFF containers, whose form type follows the four-byte tag
// and four-byte size. A new signature at offset 8 would therefore also require "RIFF" at the
// start.
bool is_riff_signature(const Signature& s) {
  return s.offset == 8;
}

std::optional<std::string_view> sniff_markup(std::string_view body) {
  // A UTF-8 byte order mark would otherwise hide the first tag from the comparisons below.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  size_t i = 0;
  while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' ||
                             body[i] == '\r' || body[i] == '\f')) {
    ++i;
  }
  // For a body of nothing but whitespace i equals the size, which leaves an empty view; the substr
  // calls below accept that and nothing matches.
  body.remove_prefix(i);
  if (body.substr(0, 4) == "<!--") return "text/html";
  if (body.substr(0, 5) == "<?xml") return "text/xml";
  for (std::string_view tag : kHtmlTags) {
    // The strict size comparison guarantees a byte after the tag to read. That byte tells apart
    // tags sharing a prefix: "<br>" fails against "<B" because 'r' follows, then matches "<BR"
    // followed by '>'.
    if (body.size() > tag.size() && starts_with_ignoring_case(body, tag)) {
      const char next = body[tag.size()];
      if (next == ' ' || next == '>') return "text/html";
    }
  }
  return std::nullopt;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only A to Z change, so the result does not depend on the locale and UTF-8 bytes stay intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::optional<std::string_view> sniff_content_type(std::string_view body) {
  // Order matters where signatures overlap: a body with "ftypavif" at byte 4 also fits the shorter
  // "ftyp" entry, and is reported as image/avif only because that entry is listed earlier.
  for (const Signature& s : kSignatures) {
    // Without this check substr would throw std::out_of_range whenever the offset lies beyond the
    // end, as with a 3-byte body and offset 8.
    if (body.size() < s.offset + s.magic.size()) continue;
    if (body.substr(s.offset, s.magic.size()) != s.magic) continue;
    if (is_riff_signature(s) && body.substr(0, 4) != "RIFF") continue;
    return s.type;
  }
  return sniff_markup(body);
}

std::string_view content_type_for_extension(std::string_view path) {
  const size_t dot = path.rfind('.');
  // "/web/App.CSS" yields "css". With no dot the whole path is compared, so "/readme" keeps its
  // slash and falls through to the default.
  const std::string extension =
      lower_ascii(dot == std::string_view::npos ? path : path.substr(dot + 1));
  struct Mapping {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr std::array kTypes = {
      Mapping{"bin", "application/octet-stream"},
      Mapping{"css", "text/css"},
      Mapping{"less", "text/css"},
      Mapping{"sass", "text/css"},
      Mapping{"styl", "text/css"},
      Mapping{"csv", "text/csv"},
      Mapping{"html", "text/html"},
      Mapping{"ico", "image/vnd.microsoft.icon"},
      Mapping{"js", "text/javascript"},
      Mapping{"mjs", "text/javascript"},
      Mapping{"json", "application/json"},
      Mapping{"jsonld", "application/ld+json"},
      Mapping{"mp4", "video/mp4"},
      Mapping{"rtf", "application/rtf"},
      Mapping{"svg", "image/svg+xml"},
      Mapping{"txt", "text/plain"},
      Mapping{"wasm", "application/wasm"},
      Mapping{"webmanifest", "application/manifest+json"},
  };
  for (const Mapping& m : kTypes) {
    if (m.extension == extension) return m.type;
  }
  // Unknown bytes are never offered as a page: a browser would run HTML found in them.
  return "application/octet-stream";
}

std::string_view content_type_for(std::string_view request_path, std::string_view body) {
  // SVG is text, so sniffing would report text/xml for a file that opens with an XML declaration,
  // or text/html for one that opens with a comment. The extension gives image/svg+xml instead.
  if (!ends_with_ignoring_case(request_path, ".svg")) {
    if (auto sniffed = sniff_content_type(body)) return *sniffed;
  }
  return content_type_for_extension(request_path);
}

}  // namespace zelto
