/*
 * Checks how a request path becomes a response from the embedded assets. The path is normalised
 * and matched to an entry, falling back to the home page, and the entry is decompressed. HTML
 * pages also have their nonce placeholders filled and get a content security policy that lists
 * those nonces and the hashes of their inline scripts. The tests use a small fixture site, and
 * pass a counter as the nonce source where the exact output matters.
 */
#include "core/assets/scheme_responder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>

#include "core/assets/inline_scripts.hpp"
#include "tools/asset_pack/compress.hpp"
#include "tools/asset_pack/sha256.hpp"
#include "../test_files.hpp"

namespace zelto {
namespace {

// The store and the policy are shared by the requests of a test; `get` leaves the nonce source at
// its default.
class SchemeResponderTest : public ::testing::Test {
 protected:
  SchemeResponse get(std::string_view path) { return respond(store_, policy_, path); }

  EmbeddedAssetStore store_{embedded_asset_table()};
  ContentSecurityPolicy policy_ = ContentSecurityPolicy::application_policy();
};

// Returns the sources of one directive in a policy header, in their order, or an empty list if it
// is absent.
std::vector<std::string> sources_of(const std::string& header, const std::string& directive) {
  for (size_t start = 0; start < header.size();) {
    size_t end = header.find("; ", start);
    if (end == std::string::npos) end = header.size();
    const std::string part = header.substr(start, end - start);
    // The added space makes the match exact: without it, `style-src` would also match
    // `style-src-attr`.
    if (part.starts_with(directive + " ")) {
      std::vector<std::string> sources;
      std::istringstream words(part.substr(directive.size() + 1));
      for (std::string word; words >> word;) sources.push_back(word);
      return sources;
    }
    // Steps over "; ". After the last part this goes past the end of the header, which ends the
    // loop.
    start = end + 2;
  }
  return {};
}

// A request path with the key and the type it must lead to.
struct PathCase {
  std::string_view request;
  std::string_view entry;
  std::string_view type;
};

constexpr std::array kPathCases = {
    // the home page
    PathCase{"/", "/index.html", "text/html"},
    PathCase{"", "/index.html", "text/html"},
    PathCase{"/index", "/index.html", "text/html"},
    // path, path + ".html", path + "/index.html"
    PathCase{"/en", "/en.html", "text/html"},
    PathCase{"/web/", "/web/index.html", "text/html"},
    PathCase{"/web", "/web/index.html", "text/html"},
    PathCase{"/convertir/imagen/", "/convertir/imagen/index.html", "text/html"},
    PathCase{"/herramientas/base64/en", "/herramientas/base64/en.html", "text/html"},
    // unknown paths show the home page, typed by its content
    PathCase{"/missing/photo.png", "/index.html", "text/html"},
    PathCase{"/web/assets/missing.js", "/index.html", "text/html"},
    PathCase{"/../index.html", "/index.html", "text/html"},
    // the compiled module's first part has its signature; unknown extensions are plain bytes
    PathCase{"/web/ffmpeg/ffmpeg-core.wasm.001", "/web/ffmpeg/ffmpeg-core.wasm.001",
             "application/wasm"},
    PathCase{"/web/ffmpeg/ffmpeg-core.wasm.002", "/web/ffmpeg/ffmpeg-core.wasm.002",
             "application/octet-stream"},
    PathCase{"/web/tesseract/eng.traineddata", "/web/tesseract/eng.traineddata",
             "application/octet-stream"},
    // query and fragment are not part of the key
    PathCase{"/app.js?v=3#top", "/app.js", "text/javascript"},
    PathCase{"/styles.css", "/styles.css", "text/css"},
    PathCase{"/data.json", "/data.json", "application/json"},
    PathCase{"/notes.txt", "/notes.txt", "text/plain"},
    PathCase{"/web/favicon.svg", "/web/favicon.svg", "image/svg+xml"},
    PathCase{"/assets/icon.png", "/assets/icon.png", "image/png"},
    // percent-decoding: valid escapes decode, malformed ones stay, bad UTF-8 is replaced
    PathCase{"/docs/a%C3%B1o.txt", "/docs/año.txt", "text/plain"},
    PathCase{"/docs/a%ZZo.txt", "/index.html", "text/html"},
    PathCase{"/docs/a%F1o.txt", "/index.html", "text/html"},
    PathCase{"/%65n", "/en.html", "text/html"},
};

TEST_F(SchemeResponderTest, ResolvesPathsToEntriesAndTypes) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(std::string(c.request));
    const SchemeResponse response = get(c.request);
    EXPECT_EQ(response.entry_key, c.entry);
    EXPECT_EQ(response.content_type, c.type);
    // A path that falls back to the home page also answers 200, not 404.
    EXPECT_EQ(response.status, 200);
    // The policy goes with the type of the entry served, so a missing .js path answered by the
    // home page carries one too.
    EXPECT_EQ(response.content_security_policy.has_value(), c.type == "text/html");
  }
}

TEST(RequestPath, NormalisesBeforeLookup) {
  // The query or fragment is cut before the trailing slash is looked at, and escapes that are
  // incomplete or not hexadecimal stay as they are. In the last row neither byte forms a valid
  // character, so each becomes its own U+FFFD (EF BF BD).
  const std::array<std::pair<std::string_view, std::string_view>, 10> cases = {{
      {"/a/", "/a"},
      {"/a//", "/a/"},  // only one trailing slash goes
      {"/a?b=/c/", "/a"},
      {"/a#f/", "/a"},
      {"/%41%42", "/AB"},
      {"/%", "/%"},
      {"/%4", "/%4"},
      {"/%zz", "/%zz"},
      {"/%C3%B1", "/\xC3\xB1"},
      {"/%FF%C3", "/\xEF\xBF\xBD\xEF\xBF\xBD"},
  }};
  for (const auto& [raw, normalised] : cases) {
    SCOPED_TRACE(std::string(raw));
    EXPECT_EQ(normalise_request_path(raw), normalised);
  }
}

TEST_F(SchemeResponderTest, HomePageGetsNoncesAndItsInlineScriptHashes) {
  // The source adds one before returning, so the first nonce is 42.
  uint64_t next = 41;
  const SchemeResponse response = respond(store_, policy_, "/", [&] { return ++next; });
  EXPECT_NE(response.body.find("<script nonce=\"42\">"), std::string::npos);
  EXPECT_EQ(response.body.find("__VORAN_"), std::string::npos);

  // Hashes of the exact text of each inline script, computed independently of the packer.
  const std::string original = store_.decompress(*store_.find("/index.html"));
  // The order counts: the configured sources, then the nonce, then the hashes in page order.
  std::vector<std::string> expected = {"'self'", "'wasm-unsafe-eval'", "blob:", "'nonce-42'"};
  for (std::string_view script : inline_script_texts(original)) {
    const auto digest = tools::sha256(script);
    expected.push_back("'sha256-" + tools::base64_encode(digest.data(), digest.size()) + "'");
  }
  ASSERT_EQ(expected.size(), 6u);  // two inline scripts in the fixture
  EXPECT_EQ(sources_of(*response.content_security_policy, "script-src"), expected);
  // The style sources stay as configured, since a script nonce is not added to them.
  EXPECT_EQ(sources_of(*response.content_security_policy, "style-src"),
            (std::vector<std::string>{"'self'", "'unsafe-inline'"}));
}

TEST_F(SchemeResponderTest, EachStylePlaceholderGetsItsOwnFreshNonce) {
  const SchemeResponse first = get("/styled.html");
  const SchemeResponse second = get("/styled.html");
  // Collects the nonces in page order, the same order in which the policy must list them.
  const std::regex nonce_attribute("nonce=\"([0-9]+)\"");
  std::vector<std::string> nonces;
  for (auto it = std::sregex_iterator(first.body.begin(), first.body.end(), nonce_attribute);
       it != std::sregex_iterator(); ++it) {
    nonces.push_back((*it)[1]);
  }
  ASSERT_EQ(nonces.size(), 2u);
  EXPECT_NE(nonces[0], nonces[1]);
  const auto style_sources = sources_of(*first.content_security_policy, "style-src");
  EXPECT_EQ(style_sources,
            (std::vector<std::string>{"'self'", "'unsafe-inline'", "'nonce-" + nonces[0] + "'",
                                      "'nonce-" + nonces[1] + "'"}));
  // Style attributes keep working beside the nonces.
  EXPECT_EQ(sources_of(*first.content_security_policy, "style-src-attr"),
            std::vector<std::string>{"'unsafe-inline'"});
  // A second request draws new numbers.
  EXPECT_EQ(second.body.find("nonce=\"" + nonces[0] + "\""), std::string::npos);
}

TEST_F(SchemeResponderTest, PageWithoutPlaceholdersOrInlineScriptsGetsTheConfiguredPolicy) {
  const SchemeResponse response = get("/plain.html");
  // The whole header as text, which also fixes the order of the directives. A change to the
  // application's policy must be repeated here.
  EXPECT_EQ(*response.content_security_policy,
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' blob:; "
            "worker-src 'self' blob:; style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob:; font-src 'self' data:; media-src 'self' blob:; "
            "connect-src 'self' blob: data:; object-src 'none'; base-uri 'self'");
  // With no placeholder to fill, the body is exactly the stored page.
  EXPECT_EQ(response.body, store_.decompress(*store_.find("/plain.html")));
}

TEST(HtmlRewrite, AddsSelfWhenMissingAndRepairsInvalidUtf8) {
  // Has no `script-src`, so the rewrite must create the directive. It starts with 'self', followed
  // by the nonce and the given hash.
  ContentSecurityPolicy policy(
      std::vector<ContentSecurityPolicy::Directive>{{"default-src", {"'none'"}}});
  uint64_t next = 0;
  const std::array<std::string_view, 1> hashes = {"'sha256-AAAA'"};
  const RewrittenPage page =
      rewrite_html("<p>\xFF</p><script nonce=\"__VORAN_SCRIPT_NONCE__\"></script>", hashes, policy,
                   [&] { return ++next; });
  EXPECT_EQ(page.body, "<p>\xEF\xBF\xBD</p><script nonce=\"1\"></script>");
  EXPECT_EQ(page.policy.serialise(),
            "default-src 'none'; script-src 'self' 'nonce-1' 'sha256-AAAA'");
}

TEST(HomeMissing, RequestFailsWithAssetNotFound) {
  // An array cannot have zero elements, so the blob holds one byte that no record refers to.
  static constexpr unsigned char blob[] = {0};
  const std::array<AssetRecord, 0> records{};
  const AssetTable table{records, blob, {}, {}};
  const EmbeddedAssetStore empty(table);
  try {
    // The fallback page is missing as well, so the request ends in an exception. Its message names
    // the requested path, not the home page.
    respond(empty, ContentSecurityPolicy::application_policy(), "/x");
    FAIL() << "expected AssetNotFoundError";
  } catch (const AssetNotFoundError& e) {
    EXPECT_STREQ(e.what(), "asset not found: /x");
  }
}

// Test builds pack the UI at a fast quality: every kind of entry must decode to the same bytes and be
// served with the same status, type and policy as the shipping pack.
TEST(PackQuality, TestAndShippingPacksServeTheSameResponses) {
  // One page, one script, one style sheet and one image.
  const std::array<std::string_view, 4> keys = {"/index.html", "/app.js", "/styles.css",
                                                "/assets/icon.png"};
  const EmbeddedAssetStore fixture(embedded_asset_table());
  // Owns the compressed bytes and their records, as the built-in table does for the shipped
  // assets.
  struct Pack {
    std::string blob;
    std::vector<AssetRecord> records;
  };
  // Builds a small pack from the fixture's source files at the given quality, taking only the
  // number of script hashes from the embedded entry.
  auto pack = [&](int quality) {
    Pack result;
    for (const std::string_view key : keys) {
      const auto* entry = fixture.find(key);
      EXPECT_NE(entry, nullptr) << key;
      const std::string raw =
          testing::read_file(std::string(ZELTO_FIXTURE_SITE) + std::string(key));
      const std::string compressed = tools::brotli_compress(raw, quality);
      // The offset is the blob's size before this entry is added, so the append must come after
      // it: if the first entry takes 100 bytes, the first offset is 0 and the second 100.
      result.records.push_back(AssetRecord{key, result.blob.size(), compressed.size(), raw.size(),
                                           0, static_cast<uint32_t>(entry->script_hashes.size())});
      result.blob += compressed;
    }
    return result;
  };
  const Pack fast = pack(tools::kTestAssetQuality);
  const Pack full = pack(tools::kShippingAssetQuality);
  const auto hashes = fixture.find("/index.html")->script_hashes;
  auto table = [&](const Pack& p) {
    // The table points into the pack's blob, so `fast` and `full` must outlive the stores made
    // from them.
    return AssetTable{p.records, reinterpret_cast<const unsigned char*>(p.blob.data()), hashes, {}};
  };
  const EmbeddedAssetStore fast_store(table(fast));
  const EmbeddedAssetStore full_store(table(full));
  const auto policy = ContentSecurityPolicy::application_policy();
  for (const std::string_view key : keys) {
    SCOPED_TRACE(key);
    // Two counters that start alike give both stores the same nonces; with the default source the
    // bodies and policies would differ on every run.
    uint64_t a = 0, b = 0;
    const SchemeResponse x = respond(fast_store, policy, key, [&] { return ++a; });
    const SchemeResponse y = respond(full_store, policy, key, [&] { return ++b; });
    EXPECT_EQ(x.status, y.status);
    EXPECT_EQ(x.content_type, y.content_type);
    EXPECT_EQ(x.content_security_policy, y.content_security_policy);
    EXPECT_EQ(x.body, y.body);
    EXPECT_EQ(x.entry_key, key);
    // Compares the stored bytes too, since the bodies above have already been through the page
    // rewrite.
    EXPECT_EQ(fast_store.decompress(*fast_store.find(key)), full_store.decompress(*full_store.find(key)));
  }
  // Brotli's qualities end at 11, and a value past that must throw rather than produce a pack.
  EXPECT_THROW(tools::brotli_compress("x", 12), std::runtime_error);
}

}  // namespace
}  // namespace zelto
