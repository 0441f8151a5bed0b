/*
 * Compares the asset store with the files it was packed from, then feeds it hand-made tables that
 * break its rules. Faults in the table itself stop construction, while a damaged or mislabelled
 * stream shows up when that entry is decompressed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/assets/embedded_asset_store.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

namespace fs = std::filesystem;

using testing::read_file;

// The packed table holds every file of the fixture tree, byte for byte, under its absolute key.
TEST(EmbeddedAssetStore, HoldsEveryFileOfThePackedTree) {
  const EmbeddedAssetStore store(embedded_asset_table());
  const fs::path root = ZELTO_FIXTURE_SITE;
  size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    ++files;
    std::string key = "/";
    // generic_string keeps forward slashes, so web/index.html under the root becomes the key
    // /web/index.html.
    key += fs::relative(item.path(), root).generic_string();
    SCOPED_TRACE(key);
    const auto* entry = store.find(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(store.decompress(*entry), read_file(item.path()));
    // Data that does not compress may grow a little, but by less than 16 bytes.
    EXPECT_LT(entry->compressed.size(), entry->original_size + 16);
  }
  // The loop proves that no file is missing; equal counts prove that the table has no extra
  // entries.
  EXPECT_EQ(store.size(), files);
  EXPECT_FALSE(store.icon_png().empty());
  EXPECT_EQ(store.find("index.html"), nullptr);  // keys are absolute
}

TEST(EmbeddedAssetStore, RejectsMalformedTablesAndCorruptEntries) {
  static constexpr unsigned char blob[] = {0x8b, 0x00, 0x80, 'h',  'i',
                                           0x03, 0xde, 0xad, 0xbe, 0xef};
  const std::array<std::string_view, 0> no_hashes{};

  const std::array duplicate = {AssetRecord{"/a", 0, 5, 2, 0, 0}, AssetRecord{"/a", 0, 5, 2, 0, 0}};
  EXPECT_THROW(EmbeddedAssetStore(AssetTable{duplicate, blob, no_hashes, {}}),
               std::invalid_argument);
  const std::array relative = {AssetRecord{"a", 0, 5, 2, 0, 0}};
  EXPECT_THROW(EmbeddedAssetStore(AssetTable{relative, blob, no_hashes, {}}),
               std::invalid_argument);
  // The record claims one hash while the table's hash list is empty.
  const std::array hash_overrun = {AssetRecord{"/a.html", 0, 5, 2, 0, 1}};
  EXPECT_THROW(EmbeddedAssetStore(AssetTable{hash_overrun, blob, no_hashes, {}}),
               std::invalid_argument);

  // "/ok" is a valid Brotli stream of "hi"; "/bad" is garbage; "/short" lies about its size.
  const std::array records = {AssetRecord{"/ok", 0, 6, 2, 0, 0}, AssetRecord{"/bad", 6, 4, 2, 0, 0},
                              AssetRecord{"/short", 0, 6, 3, 0, 0}};
  // The ranges of 6 and 4 bytes fill the 10-byte blob exactly, so construction succeeds; /short
  // promises 3 bytes where its stream holds 2.
  const EmbeddedAssetStore store(AssetTable{records, blob, no_hashes, {}});
  EXPECT_EQ(store.decompress(*store.find("/ok")), "hi");
  EXPECT_THROW(store.decompress(*store.find("/bad")), CorruptAssetError);
  EXPECT_THROW(store.decompress(*store.find("/short")), CorruptAssetError);
}

}  // namespace
}  // namespace zelto
