/*
 * Builds the WebKit response for a scheme request. In-memory replies are wrapped in a stream, so
 * they and file streams share one finishing step; errors skip the response and fail the request
 * instead.
 */
#include "platform/gtk/scheme_response.hpp"

#include <libsoup/soup.h>

#include "core/logging.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace zelto::gtk {
namespace {

// Takes the body from stream and never from reply.body, which is already moved out or empty here.
// The local response reference is dropped on return.
void finish(WebKitURISchemeRequest* request, const SchemeReply& reply, GInputStream* stream,
            int64_t length) {
  auto response = adopt_gobject(webkit_uri_scheme_response_new(stream, length));
  webkit_uri_scheme_response_set_status(response.get(), reply.status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), reply.content_type.c_str());
  if (!reply.headers.empty()) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : reply.headers) {
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  }
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void finish_with_reply(WebKitURISchemeRequest* request, SchemeReply reply) {
  // The body moves into the GBytes, which frees it once the engine has read it.
  auto* body = new std::string(std::move(reply.body));
  GBytesPtr bytes(g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body));
  // The stream takes its own reference to the bytes, so releasing the local one on return is
  // harmless.
  auto stream = adopt_gobject(g_memory_input_stream_new_from_bytes(bytes.get()));
  finish(request, reply, stream.get(), static_cast<int64_t>(g_bytes_get_size(bytes.get())));
}

void finish_with_stream(WebKitURISchemeRequest* request, int status,
                        const std::string& content_type, GInputStream* stream, int64_t length) {
  finish(request, SchemeReply{status, content_type, {}, {}}, stream, length);
}

void finish_with_error(WebKitURISchemeRequest* request, const std::string& message) {
  log_message(LogLevel::warning, message);
  // The code is NOT_FOUND whatever the cause; only the message tells failures apart.
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

}  // namespace zelto::gtk
