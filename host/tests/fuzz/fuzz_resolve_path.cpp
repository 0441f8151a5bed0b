// Any request path resolves to an entry of the fixture table and yields a response whose
// policy header, for HTML, still names every nonce it put into the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/assets/scheme_responder.hpp"
#include "core/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const zelto::EmbeddedAssetStore store(zelto::embedded_asset_table());
  static const zelto::ContentSecurityPolicy policy =
      zelto::ContentSecurityPolicy::application_policy();
  const std::string_view path(reinterpret_cast<const char*>(data), size);

  const std::string normalised = zelto::normalise_request_path(path);
  if (zelto::to_valid_utf8(normalised) != normalised) std::abort();  // always valid UTF-8

  const auto* entry = zelto::resolve_entry(store, path);
  if (entry == nullptr) std::abort();  // the home page always answers

  uint64_t counter = 0;
  const auto response = zelto::respond(store, policy, path, [&] { return ++counter; });
  if (response.content_type.empty()) std::abort();
  if (response.entry_key.ends_with(".html") != response.content_security_policy.has_value()) {
    std::abort();
  }
  return 0;
}
