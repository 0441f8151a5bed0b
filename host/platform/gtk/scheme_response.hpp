#pragma once

// The one place a scheme request is answered: every reply, stream and error goes through here.

#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>

#include "core/desktop/desktop_controller.hpp"

namespace zelto::gtk {

// Finishes `request` with `reply`: its status, content type, headers and body.
void finish_with_reply(WebKitURISchemeRequest* request, SchemeReply reply);

// Finishes `request` with `length` bytes read from `stream`, sent as they are read.
void finish_with_stream(WebKitURISchemeRequest* request, int status,
                        const std::string& content_type, GInputStream* stream, int64_t length);

// Fails `request` as a load error (no response at all), logging `message`.
void finish_with_error(WebKitURISchemeRequest* request, const std::string& message);

}  // namespace zelto::gtk
