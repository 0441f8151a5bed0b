/*
 * Runs the desktop program around a GTK main loop, one window and one web view. Construction
 * starts GTK, then builds the tray, the web context with its script bridge, and finally the
 * window, which needs both context and bridge. From then on control arrives through signals:
 * handlers receive the app as user data, put questions about messages, navigation, permissions and
 * downloads to the controller, and carry out its answer through WebKit. Destroying the window
 * clears the window and view pointers and ends the loop.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/application_context.hpp"
#include "core/commands/host_commands.hpp"
#include "core/desktop/desktop_controller.hpp"
#include "core/logging.hpp"
#include "platform/gtk/bridge_scripts.hpp"
#include "platform/gtk/drop_receiver.hpp"
#include "platform/gtk/file_chooser.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/notifier.hpp"
#include "platform/gtk/scheme_handler.hpp"
#include "platform/gtk/tray.hpp"
#include "platform/platform.hpp"

namespace zelto::gtk {
namespace {

using platform::DesktopApp;
using platform::DesktopHooks;

// Empty or undecodable data gives an empty pointer, and the window is then created without an
// icon.
GObjectPtr<GdkPixbuf> pixbuf_from_png(std::span<const unsigned char> png) {
  if (png.empty()) return {};
  auto loader = adopt_gobject(gdk_pixbuf_loader_new());
  GErrorPtr error;
  // A failed write closes the loader by itself, so skipping the close call through the short
  // circuit leaves nothing open.
  if (!gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), error.out()) ||
      !gdk_pixbuf_loader_close(loader.get(), error.out())) {
    log_message(LogLevel::warning, std::string("application icon unreadable: ") +
                                       (error ? error->message : "unknown error"));
    return {};
  }
  // The loader owns the pixbuf and is released on return, so the result needs a reference of its
  // own.
  return GObjectPtr<GdkPixbuf>::ref(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

// The camera alone (the QR reader): no microphone, no screen capture.
PermissionKind permission_kind(WebKitPermissionRequest* request) {
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return PermissionKind::notification;
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return PermissionKind::other;
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  // A request for camera and microphone together passes the first test but fails the second, so it
  // counts as other, as does a screen capture.
  return webkit_user_media_permission_is_for_video_device(media) &&
                 !webkit_user_media_permission_is_for_audio_device(media) &&
                 !webkit_user_media_permission_is_for_display_device(media)
             ? PermissionKind::camera_only
             : PermissionKind::other;
}

// A page's call waiting for its answer (select_folder answers later): the reply and the page's
// script context stay alive until then.
struct PendingReply {
  PendingReply(WebKitScriptMessageReply* r, JSCContext* context)
      : reply(webkit_script_message_reply_ref(r)),
        js_context(GObjectPtr<JSCContext>::ref(context)) {}
  ~PendingReply() { webkit_script_message_reply_unref(reply); }
  // The destructor gives back one reference held through a raw pointer; a copy would give it back
  // twice.
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  // The text has two meanings: an error message when ok is false, otherwise JSON for the result.
  void answer(const PageReply& page_reply) const {
    if (!page_reply.ok) {
      webkit_script_message_reply_return_error_message(reply, page_reply.text.c_str());
      return;
    }
    // Building a value requires a script context, which is why one is kept alive next to the
    // reply.
    auto value = adopt_gobject(jsc_value_new_from_json(js_context.get(), page_reply.text.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
  }

  WebKitScriptMessageReply* reply;
  GObjectPtr<JSCContext> js_context;
};

class GtkDesktopApp final : public DesktopApp {
 public:
  GtkDesktopApp(const ApplicationContext& context, HostCommands& commands, DesktopHooks hooks)
      : context_(context), controller_(context, commands), hooks_(std::move(hooks)) {
    // The window's class (X11) and app id (Wayland) name the desktop entry, so docks show its icon.
    // GTK derives the class from the program name while it starts, so the class is set afterwards.
    g_set_prgname(context_.identifier().c_str());
    // Throwing here skips the destructor, so raw resources such as loop_ are created only after
    // this check.
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
    gdk_set_program_class(context_.identifier().c_str());
    g_set_application_name(context_.product_name().c_str());
    loop_ = g_main_loop_new(nullptr, FALSE);
    icon_ = pixbuf_from_png(context_.icon_png());
    notifier_ = std::make_unique<Notifier>(context_);
    // Set-up step: tray before the window.
    tray_ = std::make_unique<Tray>(
        icon_.get(), context_.product_name(), [this] { show_and_focus(); }, [this] { quit(0); });
    // The order matters: this step uses notifier_, and create_window uses the web context and
    // content manager made here.
    create_web_context();
    create_window();
  }

  ~GtkDesktopApp() override {
    // Handlers are disconnected before the window is destroyed, otherwise its destroy handler
    // would call quit on an object already being torn down.
    connections_.clear();
    if (window_ != nullptr) gtk_widget_destroy(window_);
    g_main_loop_unref(loop_);
  }

  int run() override {
    // Quitting a loop that is not yet running has no lasting effect, so the flag covers an early
    // quit: after quit(3), run returns 3 without entering the loop.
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
    // The call finishes after this method returns and its C callback carries only a pointer, so
    // the function moves to the heap; the callback takes it back and frees it.
    auto* callback = new std::function<void(bool, std::string)>(std::move(done));
    // The null world name runs the body among the page's own scripts, whereas dropped files are
    // delivered in kBridgeWorld.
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
          // A result with no JSON form, such as undefined, gives null here and is reported as the
          // text "null", so a successful call still passes JSON.
          GCharPtr json(jsc_value_to_json(value, 0));
          (*done)(true, json ? json.get() : "null");
        },
        callback);
  }

  void deliver_dropped_uris(const std::vector<std::string>& uris, int x, int y) override {
    if (drops_) drops_->deliver(uris, x, y);
  }

  bool activate_tray_item(const std::string& id) override { return tray_->activate_item(id); }

 private:
  // The app is passed as user data, so a callback must take it as its last parameter. Lambdas need
  // the leading + to become plain function pointers. Each connection is stored so that the
  // destructor can cut it.
  template <typename Callback>
  void connect(gpointer instance, const char* signal, Callback callback) {
    connections_.emplace_back(instance,
                              g_signal_connect(instance, signal, G_CALLBACK(callback), this));
  }

  // Tray and menu path: visible, then focused. Focus has no effect on a minimised window, so
  // that one stays minimised; only the single-instance path un-minimises.
  void show_and_focus() {
    if (window_ == nullptr) return;
    gtk_widget_show(window_);
    // A window not yet realised has no GdkWindow; it counts as not minimised and is presented.
    GdkWindow* gdk_window = gtk_widget_get_window(window_);
    const bool minimised =
        gdk_window != nullptr && (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_ICONIFIED);
    if (!minimised) gtk_window_present(GTK_WINDOW(window_));
  }

  // ---- web context and bridge ----------------------------------------------------------

  void create_web_context() {
    // Both directories end in the identifier: with a data directory of /d and the identifier app,
    // page storage goes to /d/app.
    const std::string data_dir =
        (std::filesystem::path(g_get_user_data_dir()) / context_.identifier()).string();
    const std::string cache_dir =
        (std::filesystem::path(g_get_user_cache_dir()) / context_.identifier()).string();
    auto data_manager = adopt_gobject(
        webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                        "base-cache-directory", cache_dir.c_str(), nullptr));
    // The data manager can be given only when the context is created, so the directories are
    // settled first.
    web_context_ =
        adopt_gobject(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    GCharPtr bwrap(g_find_program_in_path("bwrap"));
    // WebKit launches sandboxed web processes through bwrap, so the sandbox is switched on only if
    // that program is in the path. It has to happen before the first web process starts.
    if (bwrap) webkit_web_context_set_sandbox_enabled(web_context_.get(), TRUE);

    // The scheme and the notification grant are in place before create_window loads the start
    // page.
    register_scheme(web_context_.get(), controller_);
    notifier_->grant(web_context_.get(), controller_.origin());
    connect(web_context_.get(), "download-started", &GtkDesktopApp::on_download_started);
    if (hooks_.allow_automation) {
      webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
      connect(web_context_.get(), "automation-started", &GtkDesktopApp::on_automation_started);
    }

    content_manager_ = adopt_gobject(webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler_with_reply(
        content_manager_.get(), kMessageHandler, kBridgeWorld);
    // The part after the colons must equal the registered handler name, or on_script_message would
    // not be called.
    const std::string signal =
        std::string("script-message-with-reply-received::") + kMessageHandler;
    connect(content_manager_.get(), signal.c_str(), &GtkDesktopApp::on_script_message);

    const std::string allowed = controller_.page_pattern();
    // The list only borrows the string's buffer, so allowed must live until both scripts are
    // created.
    const char* allow_list[] = {allowed.c_str(), nullptr};
    WebKitUserScript* page_script =
        webkit_user_script_new(kPageWorldScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    // This script shares the document with the page but has separate JavaScript globals.
    WebKitUserScript* isolated_script = webkit_user_script_new_for_world(
        kIsolatedWorldScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow_list, nullptr);
    webkit_user_content_manager_add_script(content_manager_.get(), isolated_script);
    webkit_user_content_manager_add_script(content_manager_.get(), page_script);
    // The content manager holds its own references, so the ones from creation are dropped here.
    webkit_user_script_unref(isolated_script);
    webkit_user_script_unref(page_script);
  }

  // The handler is only visible in the isolated world of our main frame; the controller still
  // checks the page, so the access policy holds should that ever change.
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, GtkDesktopApp* self) {
    // The address is read from the view when the message arrives; a missing one reaches the
    // controller as an empty string.
    const char* uri =
        self->web_view_ != nullptr ? webkit_web_view_get_uri(self->web_view_) : nullptr;
    GCharPtr text(jsc_value_to_json(message, 0));
    auto admitted =
        self->controller_.admit_message(uri != nullptr ? uri : "", text ? text.get() : "null");
    // The answer callback is a copyable function object while PendingReply cannot be copied, so it
    // is shared. The last copy to go releases the reply and its context.
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
    // Admission yields either a finished refusal, answered at once, or a call to dispatch, whose
    // answer may come later.
    if (auto* refusal = std::get_if<PageReply>(&admitted)) {
      pending->answer(*refusal);
    } else {
      self->controller_.dispatch(std::get<PageCall>(admitted),
                                 [pending](const PageReply& answer) { pending->answer(answer); });
    }
    // TRUE tells WebKit that the reply is handled here, even if it has not been sent yet.
    return TRUE;
  }

  // Downloads started by the page (its browser fallback) go to Downloads under a free name.
  static void on_download_started(WebKitWebContext*, WebKitDownload* download,
                                  GtkDesktopApp* self) {
    g_signal_connect(download, "decide-destination",
                     G_CALLBACK(+[](WebKitDownload* download, const char* suggested,
                                    DesktopController* controller) -> gboolean {
                       const auto target =
                           controller->download_destination(suggested != nullptr ? suggested : "");
                       // Without a destination the download is cancelled, and TRUE still keeps the
                       // default handler from choosing one.
                       if (!target) {
                         webkit_download_cancel(download);
                         return TRUE;
                       }
                       GCharPtr uri(g_filename_to_uri(target->c_str(), nullptr, nullptr));
                       // If a file with the chosen name appears in the meantime, the download
                       // fails instead of replacing it.
                       webkit_download_set_allow_overwrite(download, FALSE);
                       webkit_download_set_destination(download, uri.get());
                       return TRUE;
                     }),
                     &self->controller_);
  }

  // A WebDriver session (test host only) drives the existing main web view instead of a new one.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    GtkDesktopApp* self) {
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                       // The handler gets the app and not the view, so it returns whatever
                       // web_view_ holds when the session asks.
                       return static_cast<GtkDesktopApp*>(data)->web_view_;
                     }),
                     self);
  }

  // ---- window --------------------------------------------------------------------------

  void create_window() {
    const WindowDescription& description = context_.main_window();
    // These properties can be set only during construction, hence g_object_new instead of setters
    // afterwards.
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

    // The handlers are connected before the first load, so the start page also passes through
    // on_decide_policy.
    connect(web_view_, "decide-policy", &GtkDesktopApp::on_decide_policy);
    connect(web_view_, "load-changed", &GtkDesktopApp::on_load_changed);
    connect(web_view_, "permission-request", &GtkDesktopApp::on_permission_request);
    notifier_->attach(web_view_);
    drops_ = std::make_unique<DropReceiver>(web_view_, controller_);
    connect(
        web_view_, "close", +[](WebKitWebView*, GtkDesktopApp* self) {
          // Destroying the window leads to its destroy handler, so a page that closes itself ends
          // the program as well.
          if (self->window_ != nullptr) gtk_widget_destroy(self->window_);
        });
    connect(
        web_view_, "web-process-terminated",
        +[](WebKitWebView* view, WebKitWebProcessTerminationReason, GtkDesktopApp* self) {
          // A page that kills its web process on every load must not loop for ever.
          if (++self->web_process_restarts_ > 3) {
            // The counter is not reset after a good load: the first three endings in a run reload
            // the page, and from the fourth on it stays down.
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
            self->controller_.remember_chosen_file(path);
          });
          // TRUE claims the request; the answer follows when the dialog responds.
          return TRUE;
        });

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window_, description.label.c_str());
    gtk_window_set_title(GTK_WINDOW(window_), description.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), description.width, description.height);
    if (icon_) gtk_window_set_icon(GTK_WINDOW(window_), icon_.get());
    // The container takes over the view's floating reference, which makes the window its owner.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    connect(
        window_, "destroy", +[](GtkWidget*, GtkDesktopApp* self) {
          // Closing the only window ends the program.
          self->window_ = nullptr;
          // The view goes with its window, so both pointers are cleared together and later null
          // checks see that neither can be used.
          self->web_view_ = nullptr;
          // If quit is already under way, its exit code stays: after quit(5), a destroyed window
          // does not turn the result into 0.
          if (!self->quit_requested_) self->quit(0);
        });

    webkit_web_view_load_uri(web_view_, controller_.start_uri().c_str());
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, GtkDesktopApp* self) {
    // Earlier load stages are skipped, and the hook is optional.
    if (event != WEBKIT_LOAD_FINISHED || !self->hooks_.on_load_finished) return;
    const char* uri = webkit_web_view_get_uri(view);
    self->hooks_.on_load_finished(*self, uri != nullptr ? uri : "");
  }

  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                        GtkDesktopApp* self) {
    const char* page = webkit_web_view_get_uri(view);
    // A page without an address is judged as an empty string. Both branches answer the request, so
    // TRUE is correct for either and stops the default handler.
    if (self->controller_.grants_permission(permission_kind(request), page != nullptr ? page : "")) {
      webkit_permission_request_allow(request);
    } else {
      webkit_permission_request_deny(request);
    }
    return TRUE;
  }

  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, GtkDesktopApp* self) {
    // Other decision types go to WebKit's default handling; the cast below is valid only for these
    // two.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // A script-driven navigation also counts as the user's if it happens during a gesture such as
    // a button press.
    const bool user_initiated = webkit_navigation_action_get_navigation_type(action) ==
                                    WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                                webkit_navigation_action_is_user_gesture(action);
    switch (self->controller_.decide_navigation(
        uri != nullptr ? uri : "", new_window ? NavigationKind::new_window : NavigationKind::navigation,
        user_initiated)) {
      case NavigationDecision::allow:
        // FALSE passes the decision on to the default handler, which lets the navigation proceed.
        return FALSE;
      case NavigationDecision::load_in_window:
        // The request for a new window is dropped and its address loaded in the existing view;
        // that load comes back here as an ordinary navigation.
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(view, uri);
        return TRUE;
      case NavigationDecision::open_outside: {
        webkit_policy_decision_ignore(decision);
        GErrorPtr error;
        // A failed launch is only logged, since the navigation has already been refused in the
        // page.
        if (!g_app_info_launch_default_for_uri(uri, nullptr, error.out())) {
          log_message(LogLevel::warning,
                      std::string("cannot open ") + uri + ": " + (error ? error->message : ""));
        }
        return TRUE;
      }
      case NavigationDecision::ignore:
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return TRUE;
  }

  const ApplicationContext& context_;
  // drops_ and the signal handlers use the controller by reference, so it must stay declared
  // before drops_: members are destroyed in reverse order.
  DesktopController controller_;
  DesktopHooks hooks_;
  GMainLoop* loop_ = nullptr;
  int exit_code_ = 0;
  bool quit_requested_ = false;
  int web_process_restarts_ = 0;
  GObjectPtr<GdkPixbuf> icon_;
  std::unique_ptr<Notifier> notifier_;
  std::unique_ptr<Tray> tray_;
  GObjectPtr<WebKitWebContext> web_context_;
  GObjectPtr<WebKitUserContentManager> content_manager_;
  GtkWidget* window_ = nullptr;        // owned by GTK's toplevel list until destroyed
  WebKitWebView* web_view_ = nullptr;  // owned by window_
  std::unique_ptr<DropReceiver> drops_;
  std::vector<SignalConnection> connections_;
};

}  // namespace
}  // namespace zelto::gtk

namespace zelto::platform {

// The app keeps context by reference, so context must outlive it. A display that cannot be opened
// surfaces here as a runtime_error.
std::unique_ptr<DesktopApp> create_desktop_app(const ApplicationContext& context,
                                               HostCommands& commands, DesktopHooks hooks) {
  return std::make_unique<gtk::GtkDesktopApp>(context, commands, std::move(hooks));
}

}  // namespace zelto::platform
