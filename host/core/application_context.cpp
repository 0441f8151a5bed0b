/*
 * Builds the read-only bundle the host starts from, and decides which page and command names are
 * admitted. build() runs the private constructor, which parses the version, wraps the asset table
 * and fills the policies. A malformed version or an absent start page leaves as
 * std::invalid_argument, which run_host turns into an exit code. The admission checks only read
 * the finished state.
 */
#include "core/application_context.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace zelto {
namespace {

unsigned parse_component(std::string_view part, std::string_view whole) {
  unsigned value = 0;
  const bool leading_zero = part.size() > 1 && part.front() == '0';
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || leading_zero || error != std::errc() || end != part.data() + part.size()) {
    throw std::invalid_argument("invalid version: " + std::string(whole));
  }
  return value;
}

}  // namespace

SemanticVersion SemanticVersion::parse(std::string_view text) {
  const size_t first = text.find('.');
  const size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
  if (second == std::string_view::npos) {
    throw std::invalid_argument("invalid version: " + std::string(text));
  }
  return {parse_component(text.substr(0, first), text),
          parse_component(text.substr(first + 1, second - first - 1), text),
          parse_component(text.substr(second + 1), text)};
}

std::string SemanticVersion::to_string() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

bool AccessPolicy::admits_page(std::string_view window, std::string_view page_uri) const {
  if (window != window_label) return false;
  const std::string prefix = origin() + "/";
  return page_uri.starts_with(prefix) || page_uri == origin();
}

bool AccessPolicy::admits_command(std::string_view command) const {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

ApplicationContext::ApplicationContext(const AssetTable& table)
    : product_name_(kProductName),
      version_(SemanticVersion::parse(kProductVersion)),
      identifier_(kIdentifier),
      author_("ZeltoSoftware"),
      description_("Conversor local y privado de archivos"),
      windows_{{"main", "index.html", std::string(kProductName), 1280, 800}},
      policy_(ContentSecurityPolicy::application_policy()),
      assets_(table),
      access_policy_{"main",
                     std::string(kScheme),
                     std::string(kSchemeHost),
                     {"save_file", "open_file", "show_in_folder", "select_folder",
                      "get_default_download_dir", "save_begin", "save_abort", "media_available", "media_input",
                      "media_upload_begin", "media_upload_done", "media_start", "media_status",
                      "media_cancel", "hash_start", "hash_status", "hash_cancel"}} {
  // The window names its page without the leading slash, while asset keys are absolute. Failing
  // here stops start-up before any window is created.
  if (assets_.find("/index.html") == nullptr) {
    throw std::invalid_argument("the embedded UI has no /index.html");
  }
}

std::unique_ptr<const ApplicationContext> ApplicationContext::build(const AssetTable& table) {
  // std::make_unique cannot reach the private constructor.
  return std::unique_ptr<const ApplicationContext>(new ApplicationContext(table));
}

}  // namespace zelto
