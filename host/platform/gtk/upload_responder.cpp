#include "platform/gtk/upload_responder.hpp"

#include <libsoup/soup.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/application_context.hpp"
#include "core/commands/save_sessions.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace zelto::gtk {
namespace {

constexpr size_t kReadBlock = 4 << 20;

struct PieceJob {
  SaveSessions* saves;
  std::string token;
  uint64_t offset = 0;
  bool last = false;
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GInputStream> body;
  int status = 200;
  nlohmann::json answer = nlohmann::json::object();
};

std::optional<std::string> query_value(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key) {
      return std::string(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// Runs on a worker thread: the body goes straight from the request's stream into the file.
void write_piece(PieceJob& job) {
  const auto fail = [&](int status, const std::string& message) {
    job.saves->abort(job.token);
    job.status = status;
    job.answer = {{"error", message}};
  };
  const auto save = job.saves->find(job.token);
  if (!save) return fail(404, "unknown save");
  if (save->written() != job.offset) return fail(400, "piece out of order");
  if (job.body) {
    std::vector<char> buffer(kReadBlock);
    for (;;) {
      GErrorPtr error;
      const gssize n =
          g_input_stream_read(job.body.get(), buffer.data(), buffer.size(), nullptr, error.out());
      if (n < 0) return fail(500, error ? error->message : "cannot read the request body");
      if (n == 0) break;
      if (auto failure = save->write(buffer.data(), static_cast<size_t>(n))) {
        return fail(500, *failure);
      }
    }
  }
  if (!job.last) return;
  const CommandResult placed = job.saves->finish(job.token);
  if (const auto* error = std::get_if<HostCommandError>(&placed)) {
    job.status = 500;
    job.answer = {{"error", error->message}};
  } else {
    job.answer = {{"path", std::get<nlohmann::json>(placed)}};
  }
}

}  // namespace

void finish_with_json(WebKitURISchemeRequest* request, int status, const std::string& json) {
  auto* body = new std::string(json);
  GBytesPtr bytes(g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body));
  auto stream = adopt_gobject(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = adopt_gobject(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), "application/json; charset=utf-8");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve_save_piece(WebKitURISchemeRequest* request, SaveSessions& saves,
                      const AccessPolicy& policy, const std::string& token_and_query) {
  const size_t question = token_and_query.find('?');
  const std::string token = token_and_query.substr(0, question);
  const std::string query =
      question == std::string::npos ? "" : token_and_query.substr(question + 1);

  // Same access rule as the bridge: our main page only. A page of another origin that knows a
  // token still cannot write, as its request carries its own Origin.
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin =
      headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  if (page == nullptr || !policy.admits_page("main", page) ||
      (origin != nullptr && policy.origin() != origin)) {
    finish_with_json(request, 403, R"({"error":"access denied"})");
    return;
  }
  if (method == nullptr || std::string_view(method) != "POST") {
    finish_with_json(request, 405, R"({"error":"POST only"})");
    return;
  }

  auto* job = new PieceJob{&saves, token, 0, query_value(query, "last") == "1",
                           GObjectPtr<WebKitURISchemeRequest>::ref(request),
                           GObjectPtr<GInputStream>::adopt(webkit_uri_scheme_request_get_http_body(request))};
  const std::string offset = query_value(query, "offset").value_or("");
  const auto parsed = std::from_chars(offset.data(), offset.data() + offset.size(), job->offset);
  if (offset.empty() || parsed.ec != std::errc() || parsed.ptr != offset.data() + offset.size()) {
    delete job;
    finish_with_json(request, 400, R"({"error":"missing offset"})");
    return;
  }

  auto task = adopt_gobject(g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        auto* job = static_cast<PieceJob*>(g_task_get_task_data(G_TASK(result)));
        finish_with_json(job->request.get(), job->status,
                         job->answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      },
      nullptr));
  g_task_set_task_data(task.get(), job, [](gpointer data) { delete static_cast<PieceJob*>(data); });
  g_task_run_in_thread(task.get(), [](GTask*, gpointer, gpointer data, GCancellable*) {
    write_piece(*static_cast<PieceJob*>(data));
  });
}

}  // namespace zelto::gtk
