/*
 * Keeps a Content-Security-Policy as an ordered list of directives and turns it into the header
 * text. A policy starts from application_policy() or a given list, extend() adds sources to it,
 * and serialise() writes the list out in its stored order.
 */
#include "core/assets/content_security_policy.hpp"

#include <algorithm>

namespace zelto {

ContentSecurityPolicy ContentSecurityPolicy::application_policy() {
  // default-src is the fallback for fetch directives not listed here; base-uri has no such
  // fallback, so it must be spelled out. 'wasm-unsafe-eval' permits compiling WebAssembly without
  // permitting JavaScript eval.
  return ContentSecurityPolicy({
      {"default-src", {"'self'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'", "blob:"}},
      {"worker-src", {"'self'", "blob:"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:"}},
      {"font-src", {"'self'", "data:"}},
      {"media-src", {"'self'", "blob:"}},
      {"connect-src", {"'self'", "blob:", "data:"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
  });
}

// The pointer aims into directives_, so an extend() that adds a directive can leave it dangling.
const ContentSecurityPolicy::Directive* ContentSecurityPolicy::find(std::string_view name) const {
  const auto it = std::find_if(directives_.begin(), directives_.end(),
                               [&](const Directive& d) { return d.name == name; });
  return it == directives_.end() ? nullptr : &*it;
}

void ContentSecurityPolicy::extend(std::string_view name, const std::vector<std::string>& sources) {
  auto it = std::find_if(directives_.begin(), directives_.end(),
                         [&](const Directive& d) { return d.name == name; });
  if (it == directives_.end()) {
    directives_.push_back({std::string(name), {}});
    // push_back may have reallocated the vector, so the iterator is taken again.
    it = std::prev(directives_.end());
  }
  for (const std::string& source : sources) {
    // Sources appended by this same loop are seen too, so repeats within the argument are also
    // dropped.
    if (std::find(it->sources.begin(), it->sources.end(), source) == it->sources.end()) {
      it->sources.push_back(source);
    }
  }
}

std::string ContentSecurityPolicy::serialise() const {
  std::string out;
  for (const Directive& directive : directives_) {
    if (!out.empty()) out += "; ";
    out += directive.name;
    for (const std::string& source : directive.sources) {
      out += ' ';
      out += source;
    }
  }
  return out;
}

}  // namespace zelto
