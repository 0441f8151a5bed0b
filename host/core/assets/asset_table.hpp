#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zelto {

// One file of the embedded UI tree, as emitted by the asset_pack build tool.
struct AssetRecord {
  std::string_view key;    // "/web/index.html": absolute, forward slashes
  size_t offset;           // into AssetTable::blob
  size_t compressed_size;  // Brotli stream length
  size_t original_size;    // bytes after decompression
  uint32_t first_hash;     // into AssetTable::script_hashes
  uint32_t hash_count;     // inline-script hash sources of an HTML file, in document order
};

struct AssetTable {
  std::span<const AssetRecord> records;
  const unsigned char* blob;
  std::span<const std::string_view> script_hashes;  // "'sha256-…'"
  std::span<const unsigned char> icon_png;          // application icon, stored uncompressed
};

// Defined by the generated table that is linked into the executable (or into a test).
const AssetTable& embedded_asset_table();

}  // namespace zelto
