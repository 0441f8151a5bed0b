#pragma once

// Files dropped on the window. The page gets a token, the name and the size of each, never the
// bytes up front: it reads what it needs through the scheme, the whole file or one range at a
// time, and hands the token to the media commands so FFmpeg reads the file from disk.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zelto {

struct AccessPolicy;

struct DroppedFile {
  std::filesystem::path path;
  std::string type;  // MIME type, empty when unknown
  uint64_t size = 0;
};

// What one scheme request for a dropped file gets.
struct DropRead {
  int status = 200;   // 200 the whole file, 206 one range; 400/403/404/413/416 refused
  std::string error;  // why it was refused
  DroppedFile file;
  uint64_t offset = 0;
  uint64_t length = 0;
};

class DroppedFiles {
 public:
  // The largest range one request may ask for; the page reads large files in slices.
  static constexpr uint64_t kMaxRange = 64ull << 20;

  // Registers a dropped file; the result is its token (kept for the life of the process).
  std::string add(const std::filesystem::path& path, std::string type, uint64_t size);
  std::optional<DroppedFile> find(const std::string& token) const;

  // Decides a read: only from our own main page (`page_uri` admitted by `policy`; an Origin
  // header, when the request has one, must be ours), only for a token this host issued, and
  // only within the file. `token_and_query` is what follows the drop prefix of the request path:
  // "<token>" for the whole file, "<token>?offset=N&length=M" for one range.
  DropRead plan_read(const AccessPolicy& policy, std::string_view page_uri, const char* origin,
                     std::string_view token_and_query) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, DroppedFile> files_;
};

// Reads `length` bytes at `offset` of `path` into `out`; the error text on failure, also when the
// file is shorter than it was when dropped.
std::optional<std::string> read_file_range(const std::filesystem::path& path, uint64_t offset,
                                           uint64_t length, std::string& out);

}  // namespace zelto
