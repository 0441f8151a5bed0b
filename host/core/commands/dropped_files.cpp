#include "core/commands/dropped_files.hpp"

#include <charconv>

#include "core/application_context.hpp"
#include "core/commands/save_sessions.hpp"

namespace zelto {
namespace {

// The value of `key` in a query ("a=1&b=2"), or nothing when absent.
std::optional<std::string_view> query_value(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::optional<uint64_t> parse_count(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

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
  if (!offset_text && !length_text) {
    read.length = file->size;
    return read;
  }
  const auto offset = parse_count(offset_text);
  const auto length = parse_count(length_text);
  if (!offset || !length) return refused(400, "offset and length must both be byte counts");
  if (*length > kMaxRange) return refused(413, "range too large");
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
  if (failure) out.clear();
  return failure;
}

}  // namespace zelto
