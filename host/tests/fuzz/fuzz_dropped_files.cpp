// A scheme request for a dropped file is refused unless it comes from our page and names a range
// within the file, and a range granted reads exactly those bytes, or fails cleanly when the file
// has shrunk since the drop. Input: one byte choosing the page and the Origin header, then what
// follows the drop prefix, where a leading "A" or "B" stands for the token of one of two files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/application_context.hpp"
#include "core/commands/dropped_files.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSize = 1000;

struct Drops {
  fs::path folder = fs::temp_directory_path() / ("zelto-fuzz-drops-" + std::to_string(::getpid()));
  std::string content;
  zelto::DroppedFiles files;
  std::string whole;   // token of a file as it was dropped
  std::string shrunk;  // token of a file that lost half its bytes after the drop

  Drops() {
    fs::create_directories(folder);
    for (uint64_t i = 0; i < kSize; ++i) content += static_cast<char>('a' + i % 26);
    std::ofstream(folder / "whole.bin", std::ios::binary) << content;
    std::ofstream(folder / "shrunk.bin", std::ios::binary) << content.substr(0, kSize / 2);
    whole = files.add(folder / "whole.bin", "video/mp4", kSize);
    shrunk = files.add(folder / "shrunk.bin", "", kSize);
  }
  ~Drops() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drops drops;
  static const zelto::AccessPolicy policy{"main", "zelto", "app", {}};
  if (size == 0) return 0;
  const bool our_page = (data[0] & 1) == 0;
  const char* origin = (data[0] & 6) == 0 ? nullptr : (data[0] & 6) == 2 ? "zelto://app" : "zelto://evil";
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool names_whole = rest.starts_with("A"), names_shrunk = rest.starts_with("B");
  if (names_whole) rest.replace(0, 1, drops.whole);
  if (names_shrunk) rest.replace(0, 1, drops.shrunk);

  const char* page = our_page ? "zelto://app/web/index.html" : "zelto://app.evil/index.html";
  const zelto::DropRead read = drops.files.plan_read(policy, page, origin, rest);
  const bool allowed = our_page && (origin == nullptr || std::string_view(origin) == "zelto://app");
  if (!allowed && read.status != 403) std::abort();
  if (read.status == 200 && read.length != kSize) std::abort();
  if (read.status != 206) return 0;
  if (!(names_whole || names_shrunk) || read.length > zelto::DroppedFiles::kMaxRange ||
      read.offset > kSize || read.length > kSize - read.offset) {
    std::abort();
  }
  std::string bytes;
  const auto failure = zelto::read_file_range(read.file.path, read.offset, read.length, bytes);
  const uint64_t on_disk = names_whole ? kSize : kSize / 2;
  // An empty range reads nothing wherever it starts, even past the end of a file that shrank.
  if (read.offset + read.length <= on_disk || read.length == 0) {
    if (failure || bytes != std::string_view(drops.content).substr(read.offset, read.length)) std::abort();
  } else if (!failure || !bytes.empty()) {
    std::abort();
  }
  return 0;
}
