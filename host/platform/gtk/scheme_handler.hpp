#pragma once

#include <webkit2/webkit2.h>

namespace zelto {
class DesktopController;
}  // namespace zelto

namespace zelto::gtk {

// Registers our scheme on `web_context`: assets from the embedded table, dropped files by token,
// save pieces. `controller` must outlive the web context.
void register_scheme(WebKitWebContext* web_context, DesktopController& controller);

}  // namespace zelto::gtk
