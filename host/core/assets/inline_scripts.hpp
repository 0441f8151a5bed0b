#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelto {

// The exact text content of each inline <script> element (one without a src attribute) of an
// HTML document, in document order. Comments are skipped; the content of a script ends at the
// first "</script" (ASCII case-insensitive), as the HTML tokenizer does for script data.
std::vector<std::string_view> inline_script_texts(std::string_view html);

}  // namespace zelto
