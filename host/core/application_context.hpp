#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/content_security_policy.hpp"
#include "core/assets/embedded_asset_store.hpp"

namespace zelto {

struct SemanticVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned patch = 0;

  // "MAJOR.MINOR.PATCH", decimal without leading zeros; throws std::invalid_argument.
  static SemanticVersion parse(std::string_view text);
  std::string to_string() const;
  bool operator==(const SemanticVersion&) const = default;
};

struct WindowDescription {
  std::string label;
  std::string start_page;  // a path of the asset store
  std::string title;
  int width = 0;  // logical pixels
  int height = 0;
};

// Which page may call the native commands: the main frame of the window labelled
// `window_label`, showing a page of our own scheme and host.
struct AccessPolicy {
  std::string window_label;
  std::string scheme;
  std::string host;
  std::vector<std::string> commands;

  std::string origin() const { return scheme + "://" + host; }
  bool admits_page(std::string_view window, std::string_view page_uri) const;
  bool admits_command(std::string_view command) const;
};

// The host's immutable start-up bundle.
class ApplicationContext {
 public:
  // Builds the context over the embedded table; throws on any inconsistency.
  static std::unique_ptr<const ApplicationContext> build(const AssetTable& table);

  const std::string& product_name() const { return product_name_; }
  const SemanticVersion& version() const { return version_; }
  const std::string& identifier() const { return identifier_; }
  const std::string& author() const { return author_; }
  const std::string& description() const { return description_; }
  const std::vector<WindowDescription>& windows() const { return windows_; }
  const WindowDescription& main_window() const { return windows_.front(); }
  const ContentSecurityPolicy& policy() const { return policy_; }
  const EmbeddedAssetStore& assets() const { return assets_; }
  const AccessPolicy& access_policy() const { return access_policy_; }
  std::span<const unsigned char> icon_png() const { return assets_.icon_png(); }

 private:
  explicit ApplicationContext(const AssetTable& table);

  std::string product_name_;
  SemanticVersion version_;
  std::string identifier_;
  std::string author_;
  std::string description_;
  std::vector<WindowDescription> windows_;
  ContentSecurityPolicy policy_;
  EmbeddedAssetStore assets_;
  AccessPolicy access_policy_;
};

inline constexpr std::string_view kProductName = "Zelto Rurovud";
inline constexpr std::string_view kProductVersion = "0.1.10";
inline constexpr std::string_view kIdentifier = "vuz.eduvoradovar.idoraza";
inline constexpr std::string_view kScheme = "zelto";
inline constexpr std::string_view kSchemeHost = "app";
inline constexpr size_t kStartupStackBytes = 8 * 1024 * 1024;
inline constexpr int kContextFailureExitCode = 101;

}  // namespace zelto
