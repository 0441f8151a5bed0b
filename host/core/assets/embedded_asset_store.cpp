/*
 * Turns the generated asset table into a lookup structure and unpacks single entries on demand.
 * The constructor checks each record, copies its description into a vector and maps its key to the
 * position there; find and decompress then only read. Keys, compressed bytes and script hashes
 * stay views of the table's data, so that data must outlive the store.
 */
#include "core/assets/embedded_asset_store.hpp"

#include <brotli/decode.h>

namespace zelto {

EmbeddedAssetStore::EmbeddedAssetStore(const AssetTable& table) : icon_png_(table.icon_png) {
  entries_.reserve(table.records.size());
  index_.reserve(table.records.size());
  for (const AssetRecord& record : table.records) {
    if (record.key.empty() || record.key.front() != '/') {
      throw std::invalid_argument("asset key is not absolute: " + std::string(record.key));
    }
    // Checked before subspan, which has undefined behaviour when the range leaves the span. First
    // hash 3 with count 2 needs a table of at least 5 hashes.
    if (record.first_hash + static_cast<size_t>(record.hash_count) > table.script_hashes.size()) {
      throw std::invalid_argument("asset hash range out of bounds: " + std::string(record.key));
    }
    Entry entry{record.key,
                {table.blob + record.offset, record.compressed_size},
                record.original_size,
                table.script_hashes.subspan(record.first_hash, record.hash_count)};
    // The size before push_back is the position the new entry is about to take, so the two steps
    // must stay in this order.
    if (!index_.emplace(record.key, entries_.size()).second) {
      throw std::invalid_argument("duplicate asset key: " + std::string(record.key));
    }
    entries_.push_back(entry);
  }
}

const EmbeddedAssetStore::Entry* EmbeddedAssetStore::find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

std::string EmbeddedAssetStore::decompress(const Entry& entry) const {
  std::string out(entry.original_size, '\0');
  size_t decoded_size = out.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &decoded_size,
                              reinterpret_cast<uint8_t*>(out.data()));
  // The buffer holds exactly original_size bytes, so longer output already fails in the decoder;
  // the size comparison catches output that is shorter.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != entry.original_size) {
    throw CorruptAssetError("corrupt embedded asset: " + std::string(entry.key));
  }
  return out;
}

}  // namespace zelto
