// The real application (the embedded UI, the real host) with WebDriver automation allowed, for
// the end-to-end flows in the desktop engine. WebKitWebDriver starts it and drives its window;
// the page's console goes to standard output. The shipped executable never allows automation.

#include <string>
#include <vector>

#include "app/startup.hpp"

int main(int argc, char** argv) {
  zelto::platform::DesktopHooks hooks;
  hooks.allow_automation = true;
  return zelto::run_host(std::vector<std::string>(argv + 1, argv + argc), std::move(hooks));
}
