/*
 * Checks two functions that look at an asset's text: one picks a media type from path and body,
 * the other lists the inline scripts of a page. For the type, a recognised signature in the body
 * decides first, then the extension, and plain bytes are the fallback; svg paths skip the
 * signature step.
 */
#include "core/assets/content_type.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/assets/inline_scripts.hpp"

namespace zelto {
namespace {

using namespace std::string_view_literals;

// Bodies use the sv suffix because a plain literal would be cut at its first zero byte: the wasm
// body starts with one and would become empty.
struct Case {
  std::string_view path;
  std::string_view body;
  std::string_view type;
};

// The extension is what follows the last dot: ffmpeg-core.wasm.002 ends in 002, which has no type
// of its own, so the answer is plain bytes. The page under /missing.png is still text/html,
// because leading white space does not hide its doctype.
constexpr std::array kCases = {
    // signatures win over the extension
    Case{"/a.js", "\x89PNG\r\n\x1A\nrest"sv, "image/png"},
    Case{"/x.bin", "\0asm\1\0\0\0"sv, "application/wasm"},
    Case{"/f.ttf", "\0\1\0\0\0\x10"sv, "font/ttf"},
    Case{"/f.woff2", "wOF2...."sv, "font/woff2"},
    Case{"/p.webp", "RIFF\x10\0\0\0WEBPVP8 "sv, "image/webp"},
    Case{"/s.wav", "RIFF\x10\0\0\0WAVEfmt "sv, "audio/wav"},
    Case{"/t.gz", "\x1F\x8B\x08\0"sv, "application/gzip"},
    Case{"/missing.png", "\n  <!DOCTYPE html><html>"sv, "text/html"},
    Case{"/page", "<html>"sv, "text/html"},
    Case{"/sitemap.xml", "<?xml version=\"1.0\"?>"sv, "text/xml"},
    // an .svg request is never sniffed
    Case{"/web/favicon.svg", "<?xml version=\"1.0\"?><svg/>"sv, "image/svg+xml"},
    Case{"/ICON.SVG", "<html>"sv, "image/svg+xml"},
    // no signature: the extension table
    Case{"/styles.css", "body{}"sv, "text/css"},
    Case{"/x.less", "a{}"sv, "text/css"},
    Case{"/chrome.js", "export {}"sv, "text/javascript"},
    Case{"/w.mjs", "export {}"sv, "text/javascript"},
    Case{"/d.json", "{}"sv, "application/json"},
    Case{"/d.jsonld", "{}"sv, "application/ld+json"},
    Case{"/robots.txt", "User-agent: *"sv, "text/plain"},
    Case{"/a.csv", "a,b"sv, "text/csv"},
    Case{"/f.ico", "xx"sv, "image/vnd.microsoft.icon"},
    Case{"/b.bin", "xx"sv, "application/octet-stream"},
    Case{"/v.mp4", "xx"sv, "video/mp4"},
    Case{"/d.rtf", "{\\rtf1"sv, "application/rtf"},
    Case{"/m.wasm", "xx"sv, "application/wasm"},
    Case{"/site.webmanifest", "{}"sv, "application/manifest+json"},
    // anything else is bytes, never a page; the whole path counts as the extension when there is no dot
    Case{"/web/ffmpeg/ffmpeg-core.wasm.002", "\x0b\x30\x55"sv, "application/octet-stream"},
    Case{"/eng.traineddata", "\x07\x3c"sv, "application/octet-stream"},
    Case{"/convertir", "plain words"sv, "application/octet-stream"},
    Case{"/web/assets/chunk.js.map.v2", "{\"version\":3}"sv, "application/octet-stream"},
    Case{"/upload.unknown", "<html><script>"sv, "text/html"},  // sniffed: gets the policy
    // "<b" alone is not a tag name followed by a space or '>'
    Case{"/notes.txt", "<bogus"sv, "text/plain"},
};

TEST(ContentType, SignatureThenExtension) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.path));
    EXPECT_EQ(content_type_for(c.path, c.body), c.type);
  }
}

struct ScriptCase {
  std::string_view html;
  std::vector<std::string_view> scripts;
};

// A closing angle bracket inside a quoted attribute does not end the tag, and a closing tag needs
// its full name, so the cut-off one inside the string passed to e stays part of the script.
TEST(InlineScripts, TextOfEachInlineScriptInDocumentOrder) {
  const std::array cases = {
      ScriptCase{"<script>a()</script><script src=x.js></script><SCRIPT type=module>b()</SCRIPT>",
                 {"a()", "b()"}},
      ScriptCase{"<!-- <script>hidden()</script> --><script nonce=\"__N__\">c()</script>", {"c()"}},
      ScriptCase{"<script data-x='a>b'>d()</script>", {"d()"}},
      ScriptCase{"<script>\n  e('</scrip');\n</script>", {"\n  e('</scrip');\n"}},
      ScriptCase{"<scripts>no</scripts><noscript>x</noscript>", {}},
      ScriptCase{"<script>", {}},  // unterminated: nothing
      ScriptCase{"<script></script>", {""}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(std::string(c.html));
    // Compared as text, order included; an empty script counts as one empty text, while the
    // unterminated one counts as none.
    EXPECT_EQ(inline_script_texts(c.html), c.scripts);
  }
}

}  // namespace
}  // namespace zelto
