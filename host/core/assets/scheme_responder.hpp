#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/assets/content_security_policy.hpp"
#include "core/assets/embedded_asset_store.hpp"

namespace zelto {

inline constexpr std::string_view kScriptNoncePlaceholder = "__VORAN_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNoncePlaceholder = "__VORAN_STYLE_NONCE__";

// Raised when even the home page is missing (a build defect); the message is
// "asset not found: <path>".
class AssetNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Source of the per-placeholder nonces. The default draws each from the system's random device;
// tests pass a fixed sequence.
using NonceSource = std::function<uint64_t()>;
uint64_t random_nonce();

// The request path reduced to the form that is looked up: query and fragment removed, one
// trailing '/' removed, percent-decoded (malformed escapes kept, invalid UTF-8 replaced).
std::string normalise_request_path(std::string_view request_path);

// The entry a request path resolves to: the path itself, path + ".html", path + "/index.html",
// then the home page "/index.html". Returns nullptr only when the home page is missing.
const EmbeddedAssetStore::Entry* resolve_entry(const EmbeddedAssetStore& store,
                                               std::string_view request_path);

struct RewrittenPage {
  std::string body;
  ContentSecurityPolicy policy;
};

// Replaces each nonce placeholder by a fresh number and extends script-src (nonces, then the
// page's inline-script hashes) and style-src (nonces) accordingly.
RewrittenPage rewrite_html(std::string_view html, std::span<const std::string_view> script_hashes,
                           const ContentSecurityPolicy& policy, const NonceSource& nonces);

struct SchemeResponse {
  int status = 200;
  std::string content_type;
  std::string body;
  std::optional<std::string> content_security_policy;  // every text/html response, never another type
  std::string_view entry_key;
};

// Answers one GET on the scheme. Throws AssetNotFoundError or CorruptAssetError.
SchemeResponse respond(const EmbeddedAssetStore& store, const ContentSecurityPolicy& policy,
                       std::string_view request_path, const NonceSource& nonces = random_nonce);

}  // namespace zelto
