/*
 * Answers a request for an embedded asset, from the raw request path to a body with its headers'
 * values. The path is normalised and tried against a short list of keys, the entry found is
 * decompressed, and its type is chosen. HTML bodies then pass through rewrite_html, which fills in
 * nonces and extends a copy of the policy to match, so body and policy must be sent together.
 * Other types are returned as decompressed, without a policy.
 */
#include "core/assets/scheme_responder.hpp"

#include <array>
#include <random>

#include "core/assets/content_type.hpp"
#include "core/logging.hpp"
#include "core/text.hpp"

namespace zelto {
namespace {

struct Replacement {
  std::string text;
  std::vector<std::string> nonce_sources;
};

// Copies the text in one pass, drawing a separate nonce for each hit and recording its policy
// source in the same order: nonce 7 puts "7" in the text and 'nonce-7' in the list. Inserted
// numbers are not scanned again.
Replacement replace_placeholders(std::string_view text, std::string_view placeholder,
                                 const NonceSource& nonces) {
  Replacement out;
  out.text.reserve(text.size());
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(placeholder, pos);
    if (hit == std::string_view::npos) break;
    const std::string nonce = std::to_string(nonces());
    out.text.append(text.substr(pos, hit - pos));
    out.text.append(nonce);
    out.nonce_sources.push_back("'nonce-" + nonce + "'");
    pos = hit + placeholder.size();
  }
  out.text.append(text.substr(pos));
  return out;
}

}  // namespace

uint64_t random_nonce() {
  // One device per thread, because calls on a shared random_device object are not synchronised.
  // Two draws fill the upper and lower 32 bits.
  thread_local std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) | device();
}

std::string normalise_request_path(std::string_view request_path) {
  // Cutting and trimming come before decoding, so an encoded "%3F" or a final "%2F" stays part of
  // the path. "/docs/?x=1" becomes "/docs", and "/" becomes the empty string.
  const size_t cut = request_path.find_first_of("?#");
  if (cut != std::string_view::npos) request_path = request_path.substr(0, cut);
  if (!request_path.empty() && request_path.back() == '/') request_path.remove_suffix(1);
  return percent_decode(request_path);
}

const EmbeddedAssetStore::Entry* resolve_entry(const EmbeddedAssetStore& store,
                                               std::string_view request_path) {
  std::string path = normalise_request_path(request_path);
  if (path.empty()) path = "index.html";
  // One leading slash is dropped and then put back, so "docs" and "/docs" give the same key.
  if (path.front() == '/') path.erase(0, 1);
  const std::string key = "/" + path;
  // Order decides which entry wins: "/docs" tries "/docs", "/docs.html", "/docs/index.html" and
  // finally "/index.html".
  const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html",
                                                 "/index.html"};
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (const auto* entry = store.find(candidates[i])) return entry;
    if (i + 1 < candidates.size()) {
      log_message(LogLevel::debug,
                  "asset " + candidates[i] + " not found, trying " + candidates[i + 1]);
    }
  }
  return nullptr;
}

RewrittenPage rewrite_html(std::string_view html, std::span<const std::string_view> script_hashes,
                           const ContentSecurityPolicy& policy, const NonceSource& nonces) {
  RewrittenPage page{to_valid_utf8(html), policy};

  // Scripts are replaced before styles, and the style pass works on the script pass's output. A
  // fixed nonce sequence is therefore used up by the script placeholders first.
  Replacement scripts = replace_placeholders(page.body, kScriptNoncePlaceholder, nonces);
  std::vector<std::string> script_sources = {"'self'"};
  script_sources.insert(script_sources.end(), scripts.nonce_sources.begin(),
                        scripts.nonce_sources.end());
  script_sources.insert(script_sources.end(), script_hashes.begin(), script_hashes.end());
  // With only 'self' in the list the page has neither nonces nor hashes, and script-src is left as
  // the caller's policy has it.
  if (script_sources.size() > 1) page.policy.extend("script-src", script_sources);

  Replacement styles = replace_placeholders(scripts.text, kStyleNoncePlaceholder, nonces);
  if (!styles.nonce_sources.empty()) {
    std::vector<std::string> style_sources = {"'self'"};
    style_sources.insert(style_sources.end(), styles.nonce_sources.begin(),
                         styles.nonce_sources.end());
    page.policy.extend("style-src", style_sources);
    // With a nonce present, browsers ignore 'unsafe-inline' in style-src, which would also
    // block the style attributes these pages use; style-src-attr keeps attributes working
    // while <style> elements still need their nonce.
    page.policy.extend("style-src-attr", {"'unsafe-inline'"});
  }
  page.body = std::move(styles.text);
  return page;
}

SchemeResponse respond(const EmbeddedAssetStore& store, const ContentSecurityPolicy& policy,
                       std::string_view request_path, const NonceSource& nonces) {
  const EmbeddedAssetStore::Entry* entry = resolve_entry(store, request_path);
  if (entry == nullptr) {
    const std::string message = "asset not found: " + std::string(request_path);
    log_message(LogLevel::error, message);
    throw AssetNotFoundError(message);
  }
  SchemeResponse response;
  response.entry_key = entry->key;
  response.body = store.decompress(*entry);
  // The key of the entry found decides whether this is a page: a request for "/logo.svg" that fell
  // back to "/index.html" must go out as text/html, not as an image.
  response.content_type =
      entry->key.ends_with(".html")
          ? std::string("text/html")
          : std::string(content_type_for(normalise_request_path(request_path), response.body));
  // Every HTML response carries the policy, also a non-page entry whose bytes are HTML.
  if (response.content_type == "text/html") {
    RewrittenPage page = rewrite_html(response.body, entry->script_hashes, policy, nonces);
    response.body = std::move(page.body);
    response.content_security_policy = page.policy.serialise();
  }
  return response;
}

}  // namespace zelto
