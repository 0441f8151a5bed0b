/*
 * Keeps a token-to-file map and decides which bytes of a dropped file a request may have.
 * plan_read only checks and plans, against the size recorded at the drop; read_file_range does the
 * disk access afterwards and notices if the file has shrunk since. The map is guarded by a mutex,
 * and lookups return copies, so a result stays usable after the lock is released.
 */
#include "core/commands/dropped_files.hpp"

#include "core/application_context.hpp"
#include "core/commands/save_sessions.hpp"
#include "core/text.hpp"

namespace zelto {
namespace {

DropRead refused(int status, std::string error) {
  DropRead read;
  read.status = status;
  read.error = std::move(error);
  return read;
}

}  // namespace

std::string DroppedFiles::add(const std::filesystem::path& path, std::string type, uint64_t size) {
  const std::string token = random_token();
  std::lock_guard lock(mutex_);
  files_[token] = {path, std::move(type), size};
  return token;
}

std::optional<DroppedFile> DroppedFiles::find(const std::string& token) const {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(token);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

DropRead DroppedFiles::plan_read(const AccessPolicy& policy, std::string_view page_uri,
                                 const char* origin, std::string_view token_and_query) const {
  // This comes before the token lookup, so a refused page gets 403 whether or not the token
  // exists.
  if (!policy.admits_page("main", page_uri) || (origin != nullptr && policy.origin() != origin)) {
    return refused(403, "access denied");
  }
  const size_t question = token_and_query.find('?');
  const std::string token(token_and_query.substr(0, question));
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : token_and_query.substr(question + 1);
  const auto file = find(token);
  if (!file) return refused(404, "unknown dropped file");

  DropRead read;
  read.file = *file;
  const auto offset_text = query_value(query, "offset");
  const auto length_text = query_value(query, "length");
  // Without either parameter the defaults of status 200 and offset 0 stand, and kMaxRange is not
  // applied. Giving just one of the two ends in the 400 below.
  if (!offset_text && !length_text) {
    read.length = file->size;
    return read;
  }
  const auto offset = offset_text ? parse_count(*offset_text) : std::nullopt;
  const auto length = length_text ? parse_count(*length_text) : std::nullopt;
  if (!offset || !length) return refused(400, "offset and length must both be byte counts");
  if (*length > kMaxRange) return refused(413, "range too large");
  // The first test keeps the subtraction from wrapping, and adding offset and length could
  // overflow. In a file of 100 bytes, offset 90 allows length 10 but not 11; offset 100 with
  // length 0 is accepted.
  if (*offset > file->size || *length > file->size - *offset) {
    return refused(416, "range outside the file");
  }
  read.status = 206;
  read.offset = *offset;
  read.length = *length;
  return read;
}

std::optional<std::string> read_file_range(const std::filesystem::path& path, uint64_t offset,
                                           uint64_t length, std::string& out) {
  out.resize(length);
  const auto read = platform::read_file_at(path, offset, out.data(), length);
  std::optional<std::string> failure;
  if (const auto* error = std::get_if<std::string>(&read)) {
    failure = *error;
  } else if (std::get<uint64_t>(read) < length) {
    failure = "the file is shorter than when it was dropped";
  }
  // The buffer was already resized and perhaps partly filled, so it is emptied to keep those bytes
  // from passing as a result.
  if (failure) out.clear();
  return failure;
}

}  // namespace zelto
