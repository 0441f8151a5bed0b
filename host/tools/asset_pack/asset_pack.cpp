// Build step: packs a UI tree into the table linked into the executable.
//
//   asset_pack --root DIR --icon PNG --out DIR [--cache DIR] [--quality N]
//
// Writes DIR/asset_blob.bin (every file Brotli-compressed, concatenated), DIR/asset_blob.S
// (includes the blob as read-only data) and DIR/asset_table.cpp (keys, offsets, sizes and the
// inline-script hashes of each HTML file). Compressed files are cached by content hash so a
// rebuild only compresses what changed.

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/assets/inline_scripts.hpp"
#include "tools/asset_pack/sha256.hpp"

namespace fs = std::filesystem;
using zelto::tools::base64_encode;
using zelto::tools::hex_encode;
using zelto::tools::sha256;

namespace {

struct Options {
  fs::path root;
  fs::path icon;
  fs::path out;
  fs::path cache;
  int quality = 11;
};

struct PackedFile {
  std::string key;
  fs::path source;
  std::string raw;
  std::string compressed;
  std::vector<std::string> script_hashes;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void write_file(const fs::path& path, std::string_view data) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

// Only rewrites a file whose content changed, so unchanged outputs do not trigger recompiles.
void write_if_changed(const fs::path& path, std::string_view data) {
  std::error_code error;
  if (fs::exists(path, error) && read_file(path) == data) return;
  write_file(path, data);
}

std::string brotli_compress(const std::string& raw, int quality) {
  size_t size = BrotliEncoderMaxCompressedSize(raw.size());
  if (size == 0) size = raw.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, raw.size(),
                             reinterpret_cast<const uint8_t*>(raw.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string compress_cached(const PackedFile& file, const Options& options) {
  if (options.cache.empty()) return brotli_compress(file.raw, options.quality);
  const auto digest = sha256(file.raw);
  const fs::path cached = options.cache / (hex_encode(digest.data(), digest.size()) + ".q" +
                                           std::to_string(options.quality) + ".br");
  std::error_code error;
  if (fs::exists(cached, error)) return read_file(cached);
  std::string compressed = brotli_compress(file.raw, options.quality);
  write_file(cached, compressed);
  return compressed;
}

// A C++ string literal for arbitrary bytes (octal escapes, so no digit can extend an escape).
std::string cpp_literal(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F || c == '?') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--root")
      options.root = value;
    else if (flag == "--icon")
      options.icon = value;
    else if (flag == "--out")
      options.out = value;
    else if (flag == "--cache")
      options.cache = value;
    else if (flag == "--quality")
      options.quality = std::stoi(value);
    else
      throw std::runtime_error("unknown option " + flag);
  }
  if (options.root.empty() || options.out.empty() || options.icon.empty()) {
    throw std::runtime_error(
        "usage: asset_pack --root DIR --icon PNG --out DIR [--cache DIR] [--quality N]");
  }
  if (!fs::is_directory(options.root)) {
    throw std::runtime_error("UI tree not found: " + options.root.string());
  }
  return options;
}

std::vector<PackedFile> collect(const fs::path& root) {
  std::vector<PackedFile> files;
  for (const auto& item :
       fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
    if (!item.is_regular_file()) continue;
    PackedFile file;
    file.source = item.path();
    file.key = "/";
    file.key += fs::relative(item.path(), root).generic_string();
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return files;
}

std::string table_source(const std::vector<PackedFile>& files, size_t icon_offset,
                         size_t icon_size) {
  std::ostringstream out;
  out << "// Generated by asset_pack. Do not edit.\n"
      << "#include \"core/assets/asset_table.hpp\"\n\n"
      << "extern \"C\" const unsigned char zelto_asset_blob[];\n\n"
      << "namespace {\n\nusing namespace std::string_view_literals;\n\n"
      << "constexpr std::string_view kHashes[] = {\n";
  size_t hash_count = 0;
  for (const auto& file : files) {
    for (const auto& hash : file.script_hashes) {
      out << "    " << cpp_literal(hash) << "sv,\n";
      ++hash_count;
    }
  }
  if (hash_count == 0) out << "    \"\"sv,\n";
  out << "};\n\nconstexpr zelto::AssetRecord kRecords[] = {\n";
  size_t offset = 0;
  size_t first_hash = 0;
  for (const auto& file : files) {
    out << "    {" << cpp_literal(file.key) << "sv, " << offset << "u, " << file.compressed.size()
        << "u, " << file.raw.size() << "u, " << first_hash << "u, " << file.script_hashes.size()
        << "u},\n";
    offset += file.compressed.size();
    first_hash += file.script_hashes.size();
  }
  out << "};\n\n}  // namespace\n\n"
      << "const zelto::AssetTable& zelto::embedded_asset_table() {\n"
      << "  static const AssetTable table{kRecords, zelto_asset_blob,\n"
      << "                                std::span(kHashes, " << hash_count << "),\n"
      << "                                {zelto_asset_blob + " << icon_offset << ", " << icon_size
      << "}};\n"
      << "  return table;\n}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parse_options(argc, argv);
    fs::create_directories(options.out);
    if (!options.cache.empty()) fs::create_directories(options.cache);

    std::vector<PackedFile> files = collect(options.root);
    if (files.empty()) throw std::runtime_error("UI tree is empty: " + options.root.string());
    for (auto& file : files) {
      file.raw = read_file(file.source);
      if (file.key.ends_with(".html")) {
        for (std::string_view script : zelto::inline_script_texts(file.raw)) {
          const auto digest = sha256(script);
          file.script_hashes.push_back("'sha256-" + base64_encode(digest.data(), digest.size()) +
                                       "'");
        }
      }
    }

    // Largest first so the two workers finish together.
    std::vector<PackedFile*> order;
    for (auto& file : files) order.push_back(&file);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->raw.size() > b->raw.size(); });
    std::atomic<size_t> next{0};
    std::string failure;
    std::mutex failure_mutex;
    const unsigned workers = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&] {
        for (size_t i = next++; i < order.size(); i = next++) {
          try {
            order[i]->compressed = compress_cached(*order[i], options);
          } catch (const std::exception& e) {
            std::lock_guard lock(failure_mutex);
            failure = e.what();
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
    if (!failure.empty()) throw std::runtime_error(failure);

    std::string blob;
    for (const auto& file : files) blob += file.compressed;
    const size_t icon_offset = blob.size();
    const std::string icon = read_file(options.icon);
    blob += icon;

    write_if_changed(options.out / "asset_blob.bin", blob);
    const std::string assembly =
        "  .section .rodata\n"
        "  .balign 16\n"
        "  .global zelto_asset_blob\n"
        "  .type zelto_asset_blob, @object\n"
        "zelto_asset_blob:\n"
        "  .incbin \"" +
        (options.out / "asset_blob.bin").string() +
        "\"\n"
        "  .byte 0\n"
        "  .section .note.GNU-stack,\"\",@progbits\n";
    write_if_changed(options.out / "asset_blob.S", assembly);
    write_if_changed(options.out / "asset_table.cpp",
                     table_source(files, icon_offset, icon.size()));

    size_t raw_total = 0;
    for (const auto& file : files) raw_total += file.raw.size();
    std::cout << "asset_pack: " << files.size() << " files, " << raw_total << " bytes -> "
              << blob.size() << " bytes\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "asset_pack: " << e.what() << "\n";
    return 1;
  }
}
