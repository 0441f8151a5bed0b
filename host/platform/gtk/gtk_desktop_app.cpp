#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/application_context.hpp"
#include "core/assets/scheme_responder.hpp"
#include "core/commands/dropped_files.hpp"
#include "core/commands/host_commands.hpp"
#include "core/logging.hpp"
#include "core/media/media_jobs.hpp"
#include "platform/gtk/bridge_scripts.hpp"
#include "platform/gtk/file_chooser.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/upload_responder.hpp"
#include "platform/platform.hpp"

namespace zelto::gtk {
namespace {

using platform::DesktopApp;
using platform::DesktopHooks;

GObjectPtr<GdkPixbuf> pixbuf_from_png(std::span<const unsigned char> png) {
  if (png.empty()) return {};
  auto loader = adopt_gobject(gdk_pixbuf_loader_new());
  GErrorPtr error;
  if (!gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), error.out()) ||
      !gdk_pixbuf_loader_close(loader.get(), error.out())) {
    log_message(LogLevel::warning, std::string("application icon unreadable: ") +
                                       (error ? error->message : "unknown error"));
    return {};
  }
  return GObjectPtr<GdkPixbuf>::ref(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

// One scheme request answered from a worker thread.
struct ResponseJob {
  const ApplicationContext* context;
  std::string path;
  GObjectPtr<WebKitURISchemeRequest> request;
  std::optional<SchemeResponse> response;
  std::string error;
};

// One range of a dropped file, read on a worker thread.
struct DropRangeJob {
  GObjectPtr<WebKitURISchemeRequest> request;
  DropRead read;
  std::string bytes;
  std::optional<std::string> failure;
};

class GtkDesktopApp final : public DesktopApp {
 public:
  GtkDesktopApp(const ApplicationContext& context, HostCommands& commands, DesktopHooks hooks)
      : context_(context), commands_(commands), hooks_(std::move(hooks)) {
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
    g_set_application_name(context_.product_name().c_str());
    loop_ = g_main_loop_new(nullptr, FALSE);
    icon_ = pixbuf_from_png(context_.icon_png());
    create_notifier();
    create_tray();  // set-up step: tray before the window
    create_web_context();
    create_window();
  }

  ~GtkDesktopApp() override {
    connections_.clear();
    if (window_ != nullptr) gtk_widget_destroy(window_);
    g_main_loop_unref(loop_);
  }

  int run() override {
    if (!quit_requested_) g_main_loop_run(loop_);
    return exit_code_;
  }

  void quit(int exit_code) override {
    exit_code_ = exit_code;
    quit_requested_ = true;
    g_main_loop_quit(loop_);
  }

  void bring_forward() override {
    if (window_ == nullptr) return;
    gtk_window_deiconify(GTK_WINDOW(window_));
    gtk_widget_show(window_);
    gtk_window_present(GTK_WINDOW(window_));
  }

  void load_uri(const std::string& uri) override {
    if (web_view_ != nullptr) webkit_web_view_load_uri(web_view_, uri.c_str());
  }

  void run_page_script(const std::string& body,
                       std::function<void(bool, std::string)> done) override {
    auto* callback = new std::function<void(bool, std::string)>(std::move(done));
    webkit_web_view_call_async_javascript_function(
        web_view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::function<void(bool, std::string)>> done(
              static_cast<std::function<void(bool, std::string)>*>(data));
          GErrorPtr error;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
              WEBKIT_WEB_VIEW(source), result, error.out());
          if (value == nullptr) {
            (*done)(false, error ? error->message : "script failed");
            return;
          }
          auto owned = adopt_gobject(value);
          GCharPtr json(jsc_value_to_json(value, 0));
          (*done)(true, json ? json.get() : "null");
        },
        callback);
  }

  void deliver_dropped_uris(const std::vector<std::string>& uris, int x, int y) override {
    nlohmann::json files = nlohmann::json::array();
    for (const std::string& uri : uris) {
      GCharPtr path(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
      if (!path || !g_file_test(path.get(), G_FILE_TEST_IS_REGULAR)) continue;
      auto file = adopt_gobject(g_file_new_for_path(path.get()));
      auto info = adopt_gobject(g_file_query_info(
          file.get(),
          G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_TIME_MODIFIED
                                                 "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
          G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
      if (!info) continue;
      std::string type;
      double modified_ms = 0;
      const auto size = static_cast<uint64_t>(g_file_info_get_size(info.get()));
      {
        if (const char* content_type = g_file_info_get_content_type(info.get())) {
          GCharPtr mime(g_content_type_get_mime_type(content_type));
          if (mime && std::string_view(mime.get()) != "application/octet-stream") type = mime.get();
        }
        modified_ms = static_cast<double>(g_file_info_get_attribute_uint64(
                          info.get(), G_FILE_ATTRIBUTE_TIME_MODIFIED)) *
                      1000.0;
      }
      // The page gets the token and the size; it reads the bytes it needs later, by range.
      const std::string token = commands_.drops().add(path.get(), type, size);
      commands_.media().remember_file(path.get());
      GCharPtr name(g_path_get_basename(path.get()));
      files.push_back({{"token", token},
                       {"url", context_.access_policy().origin() + kDropPathPrefix + token},
                       {"name", to_page_text(name.get())},
                       {"type", type},
                       {"size", size},
                       {"lastModified", modified_ms}});
    }
    if (files.empty()) return;
    const std::string payload = nlohmann::json{{"x", x}, {"y", y}, {"files", files}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "payload", "s", payload.c_str());
    webkit_web_view_call_async_javascript_function(
        web_view_, "return window.__zeltoDeliverDrop(payload);", -1, g_variant_dict_end(&arguments),
        kBridgeWorld, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer) {
          GErrorPtr error;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
              WEBKIT_WEB_VIEW(source), result, error.out());
          auto owned = adopt_gobject(value);
          if (!owned) {
            log_message(LogLevel::warning,
                        std::string("drop not delivered: ") + (error ? error->message : "?"));
          }
        },
        nullptr);
  }

  bool activate_tray_item(const std::string& id) override {
    if (!tray_menu_) return false;
    GList* items = gtk_container_get_children(GTK_CONTAINER(tray_menu_.get()));
    bool found = false;
    for (GList* item = items; item != nullptr && !found; item = item->next) {
      if (id == gtk_widget_get_name(GTK_WIDGET(item->data))) {
        gtk_menu_item_activate(GTK_MENU_ITEM(item->data));
        found = true;
      }
    }
    g_list_free(items);
    return found;
  }

 private:
  static std::string to_page_text(const char* filename) {
    GCharPtr text(g_filename_display_name(filename));
    return text.get();
  }

  template <typename Callback>
  void connect(gpointer instance, const char* signal, Callback callback) {
    connections_.emplace_back(instance,
                              g_signal_connect(instance, signal, G_CALLBACK(callback), this));
  }

  // ---- notifications -------------------------------------------------------------------

  void create_notifier() {
    notifier_ =
        adopt_gobject(g_application_new(context_.identifier().c_str(), G_APPLICATION_NON_UNIQUE));
    GErrorPtr error;
    if (!g_application_register(notifier_.get(), nullptr, error.out())) {
      log_message(LogLevel::info, std::string("desktop notifications unavailable: ") +
                                      (error ? error->message : "no session bus"));
    }
    // Notification services take icons by file: the embedded icon is written to our cache.
    const auto png = context_.icon_png();
    if (png.empty()) return;
    const std::filesystem::path cache =
        std::filesystem::path(g_get_user_cache_dir()) / context_.identifier();
    const std::filesystem::path icon_path = cache / "notification-icon.png";
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);
    if (!g_file_set_contents(icon_path.c_str(), reinterpret_cast<const char*>(png.data()),
                             static_cast<gssize>(png.size()), nullptr)) {
      return;
    }
    auto file = adopt_gobject(g_file_new_for_path(icon_path.c_str()));
    notification_icon_ = adopt_gobject(g_file_icon_new(file.get()));
  }

  static gboolean on_show_notification(WebKitWebView*, WebKitNotification* notification,
                                       GtkDesktopApp* self) {
    auto shown = adopt_gobject(g_notification_new(webkit_notification_get_title(notification)));
    if (const char* body = webkit_notification_get_body(notification)) {
      g_notification_set_body(shown.get(), body);
    }
    if (self->notification_icon_)
      g_notification_set_icon(shown.get(), self->notification_icon_.get());
    const std::string id = "page-" + std::to_string(webkit_notification_get_id(notification));
    if (g_application_get_is_registered(self->notifier_.get())) {
      g_application_send_notification(self->notifier_.get(), id.c_str(), shown.get());
    }
    return TRUE;
  }

  // The camera alone (the QR reader): no microphone, no screen capture.
  static bool is_camera_only(WebKitPermissionRequest* request) {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return false;
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    return webkit_user_media_permission_is_for_video_device(media) &&
           !webkit_user_media_permission_is_for_audio_device(media) &&
           !webkit_user_media_permission_is_for_display_device(media);
  }

  // Notifications and the camera are granted to our own pages in the main window; everything
  // else is denied. The request names no frame: our pages hold no frames of another origin.
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                        GtkDesktopApp* self) {
    if ((WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) || is_camera_only(request)) &&
        self->context_.access_policy().admits_page("main", webkit_web_view_get_uri(view))) {
      webkit_permission_request_allow(request);
    } else {
      webkit_permission_request_deny(request);
    }
    return TRUE;
  }

  static void on_initialize_notification_permissions(WebKitWebContext* web_context,
                                                     GtkDesktopApp* self) {
    const std::string origin_uri = self->context_.access_policy().origin() + "/";
    WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(origin_uri.c_str());
    GList* allowed = g_list_append(nullptr, origin);
    webkit_web_context_initialize_notification_permissions(web_context, allowed, nullptr);
    g_list_free(allowed);
    webkit_security_origin_unref(origin);
  }

  // ---- tray ----------------------------------------------------------------------------

  void create_tray() {
    if (!icon_) return;  // no default icon: no tray icon, start-up goes on
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    tray_ = GObjectPtr<GtkStatusIcon>::adopt(gtk_status_icon_new_from_pixbuf(icon_.get()));
    gtk_status_icon_set_visible(tray_.get(), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!tray_) throw std::runtime_error("cannot create the tray icon");

    tray_menu_ = GObjectPtr<GtkWidget>::ref(gtk_menu_new());
    const std::string show_text = "Abrir " + context_.product_name();
    GtkWidget* show_item = gtk_menu_item_new_with_label(show_text.c_str());
    GtkWidget* quit_item = gtk_menu_item_new_with_label("Salir");
    gtk_widget_set_name(show_item, "show");
    gtk_widget_set_name(quit_item, "quit");
    gtk_menu_shell_append(GTK_MENU_SHELL(tray_menu_.get()), show_item);
    gtk_menu_shell_append(GTK_MENU_SHELL(tray_menu_.get()), quit_item);
    gtk_widget_show_all(tray_menu_.get());
    connect(
        show_item, "activate", +[](GtkMenuItem* item, GtkDesktopApp* self) {
          self->on_menu_item(gtk_widget_get_name(GTK_WIDGET(item)));
        });
    connect(
        quit_item, "activate", +[](GtkMenuItem* item, GtkDesktopApp* self) {
          self->on_menu_item(gtk_widget_get_name(GTK_WIDGET(item)));
        });
    // Left button released: bring the window forward. Right click: the menu.
    connect(
        tray_.get(), "button-release-event",
        +[](GtkStatusIcon*, GdkEventButton* event, GtkDesktopApp* self) -> gboolean {
          if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_BUTTON_RELEASE) {
            self->show_and_focus();
          }
          return FALSE;
        });
    connect(
        tray_.get(), "popup-menu", +[](GtkStatusIcon*, guint, guint, GtkDesktopApp* self) {
          gtk_menu_popup_at_pointer(GTK_MENU(self->tray_menu_.get()), nullptr);
        });
  }

  void on_menu_item(std::string_view id) {
    if (id == "show") {
      show_and_focus();
    } else if (id == "quit") {
      quit(0);
    }
  }

  // Tray and menu path: visible, then focused. Focus has no effect on a minimised window, so
  // that one stays minimised; only the single-instance path un-minimises.
  void show_and_focus() {
    if (window_ == nullptr) return;
    gtk_widget_show(window_);
    GdkWindow* gdk_window = gtk_widget_get_window(window_);
    const bool minimised =
        gdk_window != nullptr && (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_ICONIFIED);
    if (!minimised) gtk_window_present(GTK_WINDOW(window_));
  }

  // ---- web context, scheme, bridge -----------------------------------------------------

  void create_web_context() {
    const std::string data_dir =
        (std::filesystem::path(g_get_user_data_dir()) / context_.identifier()).string();
    const std::string cache_dir =
        (std::filesystem::path(g_get_user_cache_dir()) / context_.identifier()).string();
    auto data_manager = adopt_gobject(
        webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                        "base-cache-directory", cache_dir.c_str(), nullptr));
    web_context_ =
        adopt_gobject(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    GCharPtr bwrap(g_find_program_in_path("bwrap"));
    if (bwrap) webkit_web_context_set_sandbox_enabled(web_context_.get(), TRUE);

    const std::string scheme(kScheme);
    // Secure and CORS-enabled, never local: a local scheme breaks workers, blob: URLs and Blobs
    // stored in IndexedDB.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    webkit_web_context_register_uri_scheme(
        web_context_.get(), scheme.c_str(),
        [](WebKitURISchemeRequest* request, gpointer self) {
          static_cast<GtkDesktopApp*>(self)->on_scheme_request(request);
        },
        this, nullptr);

    connect(web_context_.get(), "initialize-notification-permissions",
            &GtkDesktopApp::on_initialize_notification_permissions);
    connect(web_context_.get(), "download-started", &GtkDesktopApp::on_download_started);
    if (hooks_.allow_automation) {
      webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
      connect(web_context_.get(), "automation-started", &GtkDesktopApp::on_automation_started);
    }

    content_manager_ = adopt_gobject(webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler_with_reply(
        content_manager_.get(), kMessageHandler, kBridgeWorld);
    const std::string signal =
        std::string("script-message-with-reply-received::") + kMessageHandler;
    connect(content_manager_.get(), signal.c_str(), &GtkDesktopApp::on_script_message);

    const std::string allowed = context_.access_policy().origin() + "/*";
    const char* allow_list[] = {allowed.c_str(), nullptr};
    WebKitUserScript* page_script =
        webkit_user_script_new(kPageWorldScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    WebKitUserScript* isolated_script = webkit_user_script_new_for_world(
        kIsolatedWorldScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow_list, nullptr);
    webkit_user_content_manager_add_script(content_manager_.get(), isolated_script);
    webkit_user_content_manager_add_script(content_manager_.get(), page_script);
    webkit_user_script_unref(isolated_script);
    webkit_user_script_unref(page_script);
  }

  void on_scheme_request(WebKitURISchemeRequest* request) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
    const bool our_host = parsed != nullptr && g_uri_get_host(parsed) != nullptr &&
                          context_.access_policy().host == g_uri_get_host(parsed);
    std::string path = parsed != nullptr ? g_uri_get_path(parsed) : "";
    if (parsed != nullptr) {
      if (const char* query = g_uri_get_query(parsed)) path += std::string("?") + query;
      g_uri_unref(parsed);
    }
    if (!our_host) {
      finish_with_error(request, G_IO_ERROR_NOT_FOUND, std::string("unknown host in ") + uri);
      return;
    }
    if (path.starts_with(kDropPathPrefix)) {
      serve_dropped_file(request, path.substr(std::string_view(kDropPathPrefix).size()));
      return;
    }
    if (path.starts_with(kSavePathPrefix)) {
      serve_save_piece(request, commands_.saves(), context_.access_policy(),
                       path.substr(std::string_view(kSavePathPrefix).size()));
      return;
    }
    // Decompression of the largest entries takes a while: answer from a worker thread.
    auto task =
        adopt_gobject(g_task_new(nullptr, nullptr, &GtkDesktopApp::on_response_ready, nullptr));
    auto* job = new ResponseJob{&context_,
                                std::move(path),
                                GObjectPtr<WebKitURISchemeRequest>::ref(request),
                                std::nullopt,
                                {}};
    g_task_set_task_data(task.get(), job,
                         [](gpointer data) { delete static_cast<ResponseJob*>(data); });
    g_task_run_in_thread(task.get(), [](GTask*, gpointer, gpointer data, GCancellable*) {
      auto* job = static_cast<ResponseJob*>(data);
      try {
        job->response = respond(job->context->assets(), job->context->policy(), job->path);
      } catch (const std::exception& e) {
        job->error = e.what();
      }
    });
  }

  static void on_response_ready(GObject*, GAsyncResult* result, gpointer) {
    auto* job = static_cast<ResponseJob*>(g_task_get_task_data(G_TASK(result)));
    if (!job->response) {
      finish_with_error(job->request.get(), G_IO_ERROR_NOT_FOUND, job->error);
      return;
    }
    SchemeResponse& response = *job->response;
    auto* body = new std::string(std::move(response.body));
    GBytesPtr bytes(g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body));
    auto stream = adopt_gobject(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto scheme_response = adopt_gobject(webkit_uri_scheme_response_new(
        stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
    webkit_uri_scheme_response_set_status(scheme_response.get(), response.status, nullptr);
    std::string content_type = response.content_type;
    if (content_type.starts_with("text/") || content_type == "application/json") {
      content_type += "; charset=utf-8";
    }
    webkit_uri_scheme_response_set_content_type(scheme_response.get(), content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    // Every type is declared exactly, so the engine never guesses one from the bytes.
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    if (response.content_security_policy) {
      soup_message_headers_append(headers, "Content-Security-Policy",
                                  response.content_security_policy->c_str());
    }
    webkit_uri_scheme_response_set_http_headers(scheme_response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(job->request.get(), scheme_response.get());
  }

  static void finish_with_error(WebKitURISchemeRequest* request, int code,
                                const std::string& message) {
    log_message(LogLevel::warning, message);
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, code, message.c_str()));
    webkit_uri_scheme_request_finish_error(request, error.get());
  }

  // The whole file streamed from disk, or one range read off the main thread.
  void serve_dropped_file(WebKitURISchemeRequest* request, const std::string& token_and_query) {
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* origin =
        headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
    DropRead read = commands_.drops().plan_read(context_.access_policy(), page != nullptr ? page : "",
                                                origin, token_and_query);
    if (read.status >= 400) {
      log_message(LogLevel::warning, "dropped file read refused: " + read.error);
      finish_with_json(request, read.status, nlohmann::json{{"error", read.error}}.dump());
      return;
    }
    if (read.status == 206) {
      auto task = adopt_gobject(g_task_new(nullptr, nullptr, &GtkDesktopApp::on_drop_range_read, nullptr));
      auto* job = new DropRangeJob{GObjectPtr<WebKitURISchemeRequest>::ref(request), std::move(read), {}, {}};
      g_task_set_task_data(task.get(), job, [](gpointer data) { delete static_cast<DropRangeJob*>(data); });
      g_task_run_in_thread(task.get(), [](GTask*, gpointer, gpointer data, GCancellable*) {
        auto* job = static_cast<DropRangeJob*>(data);
        job->failure = read_file_range(job->read.file.path, job->read.offset, job->read.length, job->bytes);
      });
      return;
    }
    auto file = adopt_gobject(g_file_new_for_path(read.file.path.c_str()));
    GErrorPtr error;
    auto stream = adopt_gobject(g_file_read(file.get(), nullptr, error.out()));
    if (!stream) {
      finish_with_json(request, 500,
                       nlohmann::json{{"error", error ? error->message : "cannot read"}}.dump());
      return;
    }
    auto response = adopt_gobject(webkit_uri_scheme_response_new(G_INPUT_STREAM(stream.get()),
                                                                 static_cast<gint64>(read.length)));
    webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
    webkit_uri_scheme_response_set_content_type(
        response.get(), read.file.type.empty() ? "application/octet-stream" : read.file.type.c_str());
    webkit_uri_scheme_request_finish_with_response(request, response.get());
  }

  static void on_drop_range_read(GObject*, GAsyncResult* result, gpointer) {
    auto* job = static_cast<DropRangeJob*>(g_task_get_task_data(G_TASK(result)));
    if (job->failure) {
      finish_with_json(job->request.get(), 500, nlohmann::json{{"error", *job->failure}}.dump());
      return;
    }
    auto* body = new std::string(std::move(job->bytes));
    GBytesPtr bytes(g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body));
    auto stream = adopt_gobject(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto response = adopt_gobject(webkit_uri_scheme_response_new(
        stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
    webkit_uri_scheme_response_set_status(response.get(), 206, nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), "application/octet-stream");
    webkit_uri_scheme_request_finish_with_response(job->request.get(), response.get());
  }

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, GtkDesktopApp* self) {
    // The handler is only visible in the isolated world of our main frame; the URI check keeps
    // the access policy explicit should that ever change.
    const char* uri =
        self->web_view_ != nullptr ? webkit_web_view_get_uri(self->web_view_) : nullptr;
    if (uri == nullptr || !self->context_.access_policy().admits_page("main", uri)) {
      webkit_script_message_reply_return_error_message(reply, "access denied");
      return TRUE;
    }
    GCharPtr text(jsc_value_to_json(message, 0));
    const nlohmann::json call =
        nlohmann::json::parse(text ? text.get() : "null", nullptr, /*allow_exceptions=*/false);
    if (!call.is_object() || !call.contains("command") || !call["command"].is_string()) {
      webkit_script_message_reply_return_error_message(reply, "malformed command message");
      return TRUE;
    }
    const std::string command = call["command"].get<std::string>();
    const nlohmann::json args = call.contains("args") ? call["args"] : nlohmann::json::object();
    if (!self->context_.access_policy().admits_command(command)) {
      webkit_script_message_reply_return_error_message(
          reply, ("unknown command `" + command + "`").c_str());
      return TRUE;
    }
    // The reply may come later (select_folder): keep the reply and the page's script context
    // alive until then.
    struct PendingReply {
      PendingReply(WebKitScriptMessageReply* r, JSCContext* context)
          : reply(webkit_script_message_reply_ref(r)),
            js_context(GObjectPtr<JSCContext>::ref(context)) {}
      ~PendingReply() { webkit_script_message_reply_unref(reply); }
      PendingReply(const PendingReply&) = delete;
      PendingReply& operator=(const PendingReply&) = delete;
      WebKitScriptMessageReply* reply;
      GObjectPtr<JSCContext> js_context;
    };
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
    self->commands_.invoke(command, args, [pending](CommandResult result) {
      if (auto* error = std::get_if<HostCommandError>(&result)) {
        webkit_script_message_reply_return_error_message(pending->reply, error->message.c_str());
        return;
      }
      const std::string json = std::get<nlohmann::json>(result).dump(
          -1, ' ', false, nlohmann::json::error_handler_t::replace);
      auto value = adopt_gobject(jsc_value_new_from_json(pending->js_context.get(), json.c_str()));
      webkit_script_message_reply_return_value(pending->reply, value.get());
    });
    return TRUE;
  }

  // ---- downloads -----------------------------------------------------------------------

  static void on_download_started(WebKitWebContext*, WebKitDownload* download, GtkDesktopApp*) {
    g_signal_connect(
        download, "decide-destination",
        G_CALLBACK(+[](WebKitDownload* download, const char* suggested, gpointer) -> gboolean {
          const auto folder = platform::shell_services().downloads_dir();
          if (!folder) {
            webkit_download_cancel(download);
            return TRUE;
          }
          std::error_code error;
          std::filesystem::create_directories(*folder, error);
          const std::string name =
              final_name_component(suggested != nullptr ? suggested : "").value_or("download");
          for (unsigned attempt = 0;; ++attempt) {
            const auto target = first_free_path(*folder, name, attempt);
            if (std::filesystem::exists(target, error)) continue;
            GCharPtr uri(g_filename_to_uri(target.c_str(), nullptr, nullptr));
            webkit_download_set_allow_overwrite(download, FALSE);
            webkit_download_set_destination(download, uri.get());
            break;
          }
          return TRUE;
        }),
        nullptr);
  }

  // ---- automation (test host only) -------------------------------------------------------

  // A WebDriver session drives the existing main web view instead of opening a new one.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    GtkDesktopApp* self) {
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                       return static_cast<GtkDesktopApp*>(data)->web_view_;
                     }),
                     self);
  }

  // ---- window --------------------------------------------------------------------------

  void create_window() {
    const WindowDescription& description = context_.main_window();
    web_view_ =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(),
                                     "user-content-manager", content_manager_.get(),
                                     "is-controlled-by-automation",
                                     static_cast<gboolean>(hooks_.allow_automation), nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(web_view_);
    if (hooks_.allow_automation)
      webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // The QR reader's camera; each request still goes through on_permission_request.
    webkit_settings_set_enable_media_stream(settings, TRUE);
    if (hooks_.mock_capture_devices) webkit_settings_set_enable_mock_capture_devices(settings, TRUE);

    connect(web_view_, "decide-policy", &GtkDesktopApp::on_decide_policy);
    connect(web_view_, "load-changed", &GtkDesktopApp::on_load_changed);
    connect(web_view_, "show-notification", &GtkDesktopApp::on_show_notification);
    connect(web_view_, "permission-request", &GtkDesktopApp::on_permission_request);
    connect(
        web_view_, "close", +[](WebKitWebView*, GtkDesktopApp* self) {
          if (self->window_ != nullptr) gtk_widget_destroy(self->window_);
        });
    connect(
        web_view_, "web-process-terminated",
        +[](WebKitWebView* view, WebKitWebProcessTerminationReason, GtkDesktopApp* self) {
          // A page that kills its web process on every load must not loop for ever.
          if (++self->web_process_restarts_ > 3) {
            log_message(LogLevel::error, "web process ended again; not reloading");
            return;
          }
          log_message(LogLevel::warning, "web process ended; reloading the page");
          webkit_web_view_reload(view);
        });
    connect(
        web_view_, "run-file-chooser",
        +[](WebKitWebView*, WebKitFileChooserRequest* request, GtkDesktopApp* self) -> gboolean {
          run_file_chooser(GTK_WINDOW(self->window_), request, [self](const std::string& path) {
            self->commands_.media().remember_file(path);
          });
          return TRUE;
        });
    connect(web_view_, "drag-motion", &GtkDesktopApp::on_drag_motion);
    connect(web_view_, "drag-drop", &GtkDesktopApp::on_drag_drop);
    connect(web_view_, "drag-data-received", &GtkDesktopApp::on_drag_data_received);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window_, description.label.c_str());
    gtk_window_set_title(GTK_WINDOW(window_), description.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), description.width, description.height);
    if (icon_) gtk_window_set_icon(GTK_WINDOW(window_), icon_.get());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    connect(
        window_, "destroy", +[](GtkWidget*, GtkDesktopApp* self) {
          // Closing the only window ends the program.
          self->window_ = nullptr;
          self->web_view_ = nullptr;
          if (!self->quit_requested_) self->quit(0);
        });

    const std::string start = context_.access_policy().origin() + "/" + description.start_page;
    webkit_web_view_load_uri(web_view_, start.c_str());
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, GtkDesktopApp* self) {
    if (event != WEBKIT_LOAD_FINISHED || !self->hooks_.on_load_finished) return;
    const char* uri = webkit_web_view_get_uri(view);
    self->hooks_.on_load_finished(*self, uri != nullptr ? uri : "");
  }

  // The window never leaves the app: other schemes open in the system's handler.
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, GtkDesktopApp*) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const char* scheme_of_uri = uri != nullptr ? g_uri_peek_scheme(uri) : nullptr;  // interned
    const std::string scheme = scheme_of_uri != nullptr ? scheme_of_uri : "";
    if (scheme == kScheme) {
      if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(view, uri);
        return TRUE;
      }
      return FALSE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        (scheme == "about" || scheme == "blob" || scheme == "data")) {
      return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    const bool user_initiated = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                                webkit_navigation_action_get_navigation_type(action) ==
                                    WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                                webkit_navigation_action_is_user_gesture(action);
    if (user_initiated && (scheme == "http" || scheme == "https" || scheme == "mailto")) {
      GErrorPtr error;
      if (!g_app_info_launch_default_for_uri(uri, nullptr, error.out())) {
        log_message(LogLevel::warning,
                    std::string("cannot open ") + uri + ": " + (error ? error->message : ""));
      }
    }
    return TRUE;
  }

  // ---- file drops ----------------------------------------------------------------------
  // WebKitGTK 2.50 no longer hands dropped files to the page on this port, so drops of files
  // from other applications are taken here and re-delivered through the bridge.

  static bool is_external_file_drag(GdkDragContext* drag) {
    if (gtk_drag_get_source_widget(drag) != nullptr) return false;
    const GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
    for (GList* item = gdk_drag_context_list_targets(drag); item != nullptr; item = item->next) {
      if (GDK_POINTER_TO_ATOM(item->data) == uri_list) return true;
    }
    return false;
  }

  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* drag, int, int, guint time,
                                 GtkDesktopApp*) {
    if (!is_external_file_drag(drag)) return FALSE;
    gdk_drag_status(drag, GDK_ACTION_COPY, time);
    return TRUE;
  }

  static gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* drag, int, int, guint time,
                               GtkDesktopApp*) {
    if (!is_external_file_drag(drag)) return FALSE;
    gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
    return TRUE;
  }

  static void on_drag_data_received(GtkWidget* widget, GdkDragContext* drag, int x, int y,
                                    GtkSelectionData* selection, guint, guint time,
                                    GtkDesktopApp* self) {
    if (!is_external_file_drag(drag)) return;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    GStrvPtr uris(gtk_selection_data_get_uris(selection));
    std::vector<std::string> list;
    for (char** uri = uris.get(); uri != nullptr && *uri != nullptr; ++uri) list.emplace_back(*uri);
    gtk_drag_finish(drag, !list.empty(), FALSE, time);
    self->deliver_dropped_uris(list, x, y);
  }

  const ApplicationContext& context_;
  HostCommands& commands_;
  DesktopHooks hooks_;
  GMainLoop* loop_ = nullptr;
  int exit_code_ = 0;
  bool quit_requested_ = false;
  int web_process_restarts_ = 0;
  GObjectPtr<GdkPixbuf> icon_;
  GObjectPtr<GApplication> notifier_;
  GObjectPtr<GIcon> notification_icon_;
  GObjectPtr<GtkStatusIcon> tray_;
  GObjectPtr<GtkWidget> tray_menu_;
  GObjectPtr<WebKitWebContext> web_context_;
  GObjectPtr<WebKitUserContentManager> content_manager_;
  GtkWidget* window_ = nullptr;        // owned by GTK's toplevel list until destroyed
  WebKitWebView* web_view_ = nullptr;  // owned by window_
  std::vector<SignalConnection> connections_;
};

}  // namespace
}  // namespace zelto::gtk

namespace zelto::platform {

std::unique_ptr<DesktopApp> create_desktop_app(const ApplicationContext& context,
                                               HostCommands& commands, DesktopHooks hooks) {
  return std::make_unique<gtk::GtkDesktopApp>(context, commands, std::move(hooks));
}

}  // namespace zelto::platform
