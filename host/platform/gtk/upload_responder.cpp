/*
 * Answers a request that uploads one piece of a file being saved. The controller first checks the
 * piece and may refuse it, which is answered at once. Otherwise a GTask worker pulls the body from
 * the request's stream while the controller writes it, and the completion callback sends the
 * controller's reply from the main context.
 */
#include "platform/gtk/upload_responder.hpp"

#include <libsoup/soup.h>

#include "core/desktop/desktop_controller.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/scheme_response.hpp"

namespace zelto::gtk {
namespace {

struct PieceJob {
  // Not owned: the controller must outlive the worker.
  DesktopController* controller;
  SavePiece piece;
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GInputStream> body;
  // Filled on the worker and sent only after it has finished, so the two threads never use it at
  // once.
  SchemeReply reply;
};

// Runs on a worker thread: the body goes straight from the request's stream into the file.
void write_piece(PieceJob& job) {
  // The controller drives the loop by asking for up to size bytes at a time. The lambda returns
  // the count read, with 0 as the end, or a text on failure.
  job.reply = job.controller->write_save_piece(
      job.piece, [&](char* buffer, size_t size) -> std::variant<size_t, std::string> {
        // A request without a body reads as an empty one.
        if (!job.body) return size_t{0};
        GErrorPtr error;
        const gssize n = g_input_stream_read(job.body.get(), buffer, size, nullptr, error.out());
        if (n < 0) return std::string(error ? error->message : "cannot read the request body");
        return static_cast<size_t>(n);
      });
}

}  // namespace

void serve_save_piece(WebKitURISchemeRequest* request, DesktopController& controller,
                      std::string_view rest) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin =
      headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  // Missing page and method values become empty strings, but a missing Origin stays null, so the
  // controller can tell it from an empty one.
  SavePiece piece = controller.plan_save_piece(page != nullptr ? page : "", origin,
                                               method != nullptr ? method : "", rest);
  if (piece.refusal) {
    finish_with_reply(request, std::move(*piece.refusal));
    return;
  }

  // The job takes a new reference to the request but adopts the body stream, which WebKit hands
  // over to the caller.
  auto* job = new PieceJob{&controller, std::move(piece),
                           GObjectPtr<WebKitURISchemeRequest>::ref(request),
                           GObjectPtr<GInputStream>::adopt(webkit_uri_scheme_request_get_http_body(request)),
                           {}};
  auto task = adopt_gobject(g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        auto* job = static_cast<PieceJob*>(g_task_get_task_data(G_TASK(result)));
        finish_with_reply(job->request.get(), std::move(job->reply));
      },
      nullptr));
  // The task deletes the job, releasing the request and the stream with it; the callbacks only
  // borrow the pointer.
  g_task_set_task_data(task.get(), job, [](gpointer data) { delete static_cast<PieceJob*>(data); });
  g_task_run_in_thread(task.get(), [](GTask*, gpointer, gpointer data, GCancellable*) {
    write_piece(*static_cast<PieceJob*>(data));
  });
}

}  // namespace zelto::gtk
