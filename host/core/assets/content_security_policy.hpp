#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelto {

// An ordered list of directives, each a name and its sources.
class ContentSecurityPolicy {
 public:
  struct Directive {
    std::string name;
    std::vector<std::string> sources;
  };

  ContentSecurityPolicy() = default;
  explicit ContentSecurityPolicy(std::vector<Directive> directives)
      : directives_(std::move(directives)) {}

  // The application's policy. connect-src names no remote origin: pages talk only to their own
  // origin, in-memory object URLs and data: URLs.
  static ContentSecurityPolicy application_policy();

  const std::vector<Directive>& directives() const { return directives_; }
  const Directive* find(std::string_view name) const;

  // Appends `sources` to directive `name`, creating it at the end if missing; a source the
  // directive already lists is not repeated.
  void extend(std::string_view name, const std::vector<std::string>& sources);

  // "name source source; name source" — the Content-Security-Policy header value.
  std::string serialise() const;

 private:
  std::vector<Directive> directives_;
};

}  // namespace zelto
