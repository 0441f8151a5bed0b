#pragma once

#include <optional>
#include <string_view>

namespace zelto {

// Type recognised from the leading bytes, or nothing. Plain text is never reported.
std::optional<std::string_view> sniff_content_type(std::string_view body);

// Type from the text after the last '.' of `path` (the whole path when there is none);
// application/octet-stream when the table does not know it.
std::string_view content_type_for_extension(std::string_view path);

// The response type: the sniffed type unless the path ends in ".svg", else by extension.
// Pages (entries ending in ".html") are typed by the responder, whatever the request path.
// `request_path` is the requested path, not the key of a fallback entry.
std::string_view content_type_for(std::string_view request_path, std::string_view body);

}  // namespace zelto
