#pragma once

#include <string>
#include <string_view>

namespace zelto::tools {

// Brotli quality of the embedded UI. The shipped executable gets the smallest pack; test builds
// trade a few megabytes for a pack made in seconds instead of minutes. Both decode to the same bytes.
inline constexpr int kShippingAssetQuality = 11;
inline constexpr int kTestAssetQuality = 5;

// One Brotli stream of `raw` (generic mode, largest window). Throws std::runtime_error on failure.
std::string brotli_compress(std::string_view raw, int quality);

}  // namespace zelto::tools
