#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace zelto {
class SaveSessions;
struct AccessPolicy;
}  // namespace zelto

namespace zelto::gtk {

// Path of the scheme that takes the bytes of a save opened with save_begin:
// POST <origin>/.zelto-save/<token>?offset=<bytes sent before>[&last=1], body = the next piece.
inline constexpr const char* kSavePathPrefix = "/.zelto-save/";

// Answers one piece of a save. The body is read and written on a worker thread; the reply is
// JSON: {} for a piece, {"path": …} after the last one, {"error": …} with status 400/500 on
// failure (the save is then abandoned and its temporary file removed). Only POSTs from our own
// main page (the web view's URI admitted by `policy`) are taken.
void serve_save_piece(WebKitURISchemeRequest* request, SaveSessions& saves,
                      const AccessPolicy& policy, const std::string& token_and_query);

// Finishes `request` with a JSON body and a status.
void finish_with_json(WebKitURISchemeRequest* request, int status, const std::string& json);

}  // namespace zelto::gtk
