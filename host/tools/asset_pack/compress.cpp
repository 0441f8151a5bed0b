/*
 * Compresses a byte string in one call into a single Brotli stream, throwing on a bad quality or
 * encoder failure.
 */
#include "tools/asset_pack/compress.hpp"

#include <brotli/encode.h>

#include <cstdint>
#include <stdexcept>

namespace zelto::tools {

std::string brotli_compress(std::string_view raw, int quality) {
  if (quality < BROTLI_MIN_QUALITY || quality > BROTLI_MAX_QUALITY) {
    throw std::runtime_error("brotli quality out of range: " + std::to_string(quality));
  }
  size_t size = BrotliEncoderMaxCompressedSize(raw.size());
  // A zero bound means the worst case does not fit in size_t.
  if (size == 0) size = raw.size() + 1024;
  std::string out(size, '\0');
  // size goes in as the buffer's capacity and comes back as the bytes written, so the resize below
  // drops the unused tail.
  if (!BrotliEncoderCompress(quality, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, raw.size(),
                             reinterpret_cast<const uint8_t*>(raw.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

}  // namespace zelto::tools
