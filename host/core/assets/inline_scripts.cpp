/*
 * Finds inline scripts with one forward scan over the markup, without building a document tree.
 * Each '<' either opens a comment, which is skipped, or a script tag, whose attributes are parsed
 * to find where the content begins, or is stepped over. An unterminated comment, tag or script
 * ends the scan, and the scripts found before it are still returned. The results are views into
 * the input, which must outlive them.
 */
#include "core/assets/inline_scripts.hpp"

#include "core/text.hpp"

namespace zelto {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

size_t find_ignoring_case(std::string_view text, std::string_view needle, size_t from) {
  // Adding on the left avoids the unsigned wrap that text.size() - needle.size() would give for a
  // text shorter than the needle.
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (starts_with_ignoring_case(text.substr(i), needle)) return i;
  }
  return std::string_view::npos;
}

// Parses the attributes of a start tag beginning after its name at `pos`. Returns the position
// just past '>' (or npos) and whether a src attribute was present.
size_t parse_attributes(std::string_view html, size_t pos, bool& has_src) {
  has_src = false;
  while (pos < html.size()) {
    while (pos < html.size() && (is_space(html[pos]) || html[pos] == '/')) ++pos;
    if (pos >= html.size()) return std::string_view::npos;
    if (html[pos] == '>') return pos + 1;
    const size_t name_start = pos;
    while (pos < html.size() && !is_space(html[pos]) && html[pos] != '/' && html[pos] != '>' &&
           html[pos] != '=') {
      ++pos;
    }
    const std::string_view name = html.substr(name_start, pos - name_start);
    // The length test demands the whole name, so "srcset" does not count as src.
    if (name.size() == 3 && starts_with_ignoring_case(name, "src")) has_src = true;
    while (pos < html.size() && is_space(html[pos])) ++pos;
    if (pos < html.size() && html[pos] == '=') {
      ++pos;
      while (pos < html.size() && is_space(html[pos])) ++pos;
      if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
        // Jumps to the matching quote, so a '>' inside a quoted value, as in data-a="x>y", does
        // not end the tag.
        const size_t close = html.find(html[pos], pos + 1);
        if (close == std::string_view::npos) return std::string_view::npos;
        pos = close + 1;
      } else {
        while (pos < html.size() && !is_space(html[pos]) && html[pos] != '>') ++pos;
      }
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> inline_script_texts(std::string_view html) {
  std::vector<std::string_view> scripts;
  size_t pos = 0;
  while (true) {
    const size_t lt = html.find('<', pos);
    if (lt == std::string_view::npos) break;
    if (html.substr(lt, 4) == "<!--") {
      const size_t end = html.find("-->", lt + 4);
      if (end == std::string_view::npos) break;
      pos = end + 3;
      continue;
    }
    const std::string_view rest = html.substr(lt + 1);
    // The character after the name must end it, otherwise "<scripts>" would match; the size test
    // keeps rest[6] in range.
    if (!starts_with_ignoring_case(rest, "script") || rest.size() <= 6 ||
        !(is_space(rest[6]) || rest[6] == '>' || rest[6] == '/')) {
      pos = lt + 1;
      continue;
    }
    bool has_src = false;
    const size_t content_start = parse_attributes(html, lt + 7, has_src);
    if (content_start == std::string_view::npos) break;
    const size_t content_end = find_ignoring_case(html, "</script", content_start);
    if (content_end == std::string_view::npos) break;
    if (!has_src) scripts.push_back(html.substr(content_start, content_end - content_start));
    // Steps over the 8 characters of "</script"; the search for the next '<' passes the rest of
    // the end tag. For "<script>a</script>" the content runs from 8 to 9 and the scan resumes at
    // 17.
    pos = content_end + 8;
  }
  return scripts;
}

}  // namespace zelto
