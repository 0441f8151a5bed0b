/*
 * Answers requests for the application's own URI scheme. The controller first classifies the URI;
 * the request is then refused, served as a dropped file, passed on as a save piece, or answered as
 * an asset. Assets and file ranges are produced on a worker thread and finished from the task's
 * completion callback, while whole files are handed to WebKit as a stream. The controller is
 * shared by both threads, so what the workers call on it must tolerate running off the main
 * thread.
 */
#include "platform/gtk/scheme_handler.hpp"

#include <libsoup/soup.h>

#include <string>

#include "core/application_context.hpp"
#include "core/desktop/desktop_controller.hpp"
#include "core/logging.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/scheme_response.hpp"
#include "platform/gtk/upload_responder.hpp"

namespace zelto::gtk {
namespace {

// One request answered from a worker thread: an asset, or one range of a dropped file.
struct WorkerJob {
  // Holds a reference so the request is still there when the worker is done.
  GObjectPtr<WebKitURISchemeRequest> request;
  std::function<std::variant<SchemeReply, std::string>()> work;
  // Written by the worker and read only in the completion callback, which GTask runs after the
  // thread function has returned, so no lock is needed.
  std::variant<SchemeReply, std::string> result;
};

// Runs work in a GTask thread, then finishes the request back in the main context where the task
// was created. A SchemeReply becomes a response; a string becomes a load error.
void answer_on_worker(WebKitURISchemeRequest* request,
                      std::function<std::variant<SchemeReply, std::string>()> work) {
  auto task = adopt_gobject(g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        auto* job = static_cast<WorkerJob*>(g_task_get_task_data(G_TASK(result)));
        if (auto* reply = std::get_if<SchemeReply>(&job->result)) {
          finish_with_reply(job->request.get(), std::move(*reply));
        } else {
          finish_with_error(job->request.get(), std::get<std::string>(job->result));
        }
      },
      nullptr));
  auto* job = new WorkerJob{GObjectPtr<WebKitURISchemeRequest>::ref(request), std::move(work), {}};
  // The task owns the job, so the callbacks only borrow it and the request reference goes with it.
  // GTask holds its own reference while the thread runs, which lets the local pointer go out of
  // scope.
  g_task_set_task_data(task.get(), job, [](gpointer data) { delete static_cast<WorkerJob*>(data); });
  g_task_run_in_thread(task.get(), [](GTask*, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<WorkerJob*>(data);
    job->result = job->work();
  });
}

// Gives an empty string when the request has no view or the view has no URI, so the controller
// always receives a valid string.
std::string page_of(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  return page != nullptr ? page : "";
}

// The pointer belongs to the request's headers and must not outlive them; null means that no
// Origin header was sent.
const char* origin_of(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  return headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
}

// The whole file streamed from disk, or one range read off the main thread.
void serve_dropped_file(WebKitURISchemeRequest* request, DesktopController& controller,
                        std::string_view rest) {
  // The plan decides everything from the page, the Origin header and the rest of the route: a
  // status of 400 or more is a refusal, 206 is one range, and anything else is the whole file.
  DropRead read = controller.plan_drop_read(page_of(request), origin_of(request), rest);
  if (read.status >= 400) {
    log_message(LogLevel::warning, "dropped file read refused: " + read.error);
    finish_with_reply(request, json_reply(read.status, {{"error", read.error}}));
    return;
  }
  if (read.status == 206) {
    // The plan moves into the closure because this function returns before the worker reads the
    // range. The bytes are collected in memory, and a failed read turns into a 500 reply.
    answer_on_worker(request, [read = std::move(read)]() -> std::variant<SchemeReply, std::string> {
      std::string bytes;
      if (auto failure = read_file_range(read.file.path, read.offset, read.length, bytes)) {
        return json_reply(500, {{"error", *failure}});
      }
      return SchemeReply{206, "application/octet-stream", {}, std::move(bytes)};
    });
    return;
  }
  auto file = adopt_gobject(g_file_new_for_path(read.file.path.c_str()));
  GErrorPtr error;
  // Only the open happens here; the content is read later, as WebKit consumes the stream. A failed
  // open can therefore still be answered with a 500.
  auto stream = adopt_gobject(g_file_read(file.get(), nullptr, error.out()));
  if (!stream) {
    finish_with_reply(request, json_reply(500, {{"error", error ? error->message : "cannot read"}}));
    return;
  }
  finish_with_stream(request, 200,
                     read.file.type.empty() ? "application/octet-stream" : read.file.type,
                     G_INPUT_STREAM(stream.get()), static_cast<int64_t>(read.length));
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& controller = *static_cast<DesktopController*>(data);
  SchemeRoute route = controller.route_request(webkit_uri_scheme_request_get_uri(request));
  switch (route.target) {
    case SchemeRoute::Target::refused:
      finish_with_error(request, route.rest);
      return;
    case SchemeRoute::Target::dropped_file:
      serve_dropped_file(request, controller, route.rest);
      return;
    case SchemeRoute::Target::save_piece:
      serve_save_piece(request, controller, route.rest);
      return;
    case SchemeRoute::Target::asset:
      // Decompression of the largest entries takes a while: answer from a worker thread.
      answer_on_worker(request, [&controller, path = std::move(route.rest)] {
        return controller.asset_reply(path);
      });
      return;
  }
}

}  // namespace

void register_scheme(WebKitWebContext* web_context, DesktopController& controller) {
  const std::string scheme(kScheme);
  // Secure and CORS-enabled, never local: a local scheme breaks workers, blob: URLs and Blobs
  // stored in IndexedDB.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), &on_scheme_request,
                                         &controller, nullptr);
}

}  // namespace zelto::gtk
