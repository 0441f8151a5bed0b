#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace zelto {
class DesktopController;
}  // namespace zelto

namespace zelto::gtk {

// Answers one piece of a save opened with save_begin:
// POST <origin>/.zelto-save/<token>?offset=<bytes sent before>[&last=1], body = the next piece.
// `rest` is what follows the save prefix. The controller decides whether the piece is taken; the
// body is then read and written on a worker thread and the reply is JSON: {} for a piece,
// {"path": …} after the last one, {"error": …} with status 400/500 on failure.
void serve_save_piece(WebKitURISchemeRequest* request, DesktopController& controller,
                      std::string_view rest);

}  // namespace zelto::gtk
