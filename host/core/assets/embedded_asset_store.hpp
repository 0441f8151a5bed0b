#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/assets/asset_table.hpp"

namespace zelto {

// A compressed entry that does not decode: a build defect.
class CorruptAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Read-only view over the generated table: constant-time lookup by key and one Brotli decode per
// request (nothing is cached). Safe to use from several threads at once.
class EmbeddedAssetStore {
 public:
  struct Entry {
    std::string_view key;
    std::span<const unsigned char> compressed;
    size_t original_size;
    std::span<const std::string_view> script_hashes;
  };

  // Throws std::invalid_argument on a malformed table (duplicate or relative keys).
  explicit EmbeddedAssetStore(const AssetTable& table);

  const Entry* find(std::string_view key) const;
  std::string decompress(const Entry& entry) const;  // throws CorruptAssetError

  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }
  std::span<const unsigned char> icon_png() const { return icon_png_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, size_t> index_;
  std::span<const unsigned char> icon_png_;
};

}  // namespace zelto
