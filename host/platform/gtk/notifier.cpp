/*
 * Turns WebKit page notifications into GNotifications sent through a GApplication that exists for
 * this purpose. The constructor registers that application and prepares the icon; both may fail
 * without stopping start-up. The signal handlers connected by grant and attach receive this object
 * as a raw pointer and run later from WebKit, reading the application, icon and origin stored
 * here.
 */
#include "platform/gtk/notifier.hpp"

#include <filesystem>

#include "core/application_context.hpp"
#include "core/logging.hpp"

namespace zelto::gtk {

Notifier::Notifier(const ApplicationContext& context) {
  // NON_UNIQUE keeps registration from handing this process over to another one that already owns
  // the same identifier.
  application_ =
      adopt_gobject(g_application_new(context.identifier().c_str(), G_APPLICATION_NON_UNIQUE));
  GErrorPtr error;
  if (!g_application_register(application_.get(), nullptr, error.out())) {
    log_message(LogLevel::info, std::string("desktop notifications unavailable: ") +
                                    (error ? error->message : "no session bus"));
  }
  // Notification services take icons by file: the embedded icon is written to our cache.
  const auto png = context.icon_png();
  // This and the later early return leave icon_ null, in which case notifications are sent without
  // an icon.
  if (png.empty()) return;
  const std::filesystem::path cache =
      std::filesystem::path(g_get_user_cache_dir()) / context.identifier();
  const std::filesystem::path icon_path = cache / "notification-icon.png";
  // A failure here needs no handling of its own: without the directory, the write below fails and
  // returns.
  std::error_code ignored;
  std::filesystem::create_directories(cache, ignored);
  if (!g_file_set_contents(icon_path.c_str(), reinterpret_cast<const char*>(png.data()),
                           static_cast<gssize>(png.size()), nullptr)) {
    return;
  }
  auto file = adopt_gobject(g_file_new_for_path(icon_path.c_str()));
  icon_ = adopt_gobject(g_file_icon_new(file.get()));
}

void Notifier::grant(WebKitWebContext* web_context, const std::string& origin) {
  origin_uri_ = origin + "/";
  connections_.emplace_back(
      web_context,
      g_signal_connect(web_context, "initialize-notification-permissions",
                       G_CALLBACK(+[](WebKitWebContext* web_context, Notifier* self) {
                         WebKitSecurityOrigin* origin =
                             webkit_security_origin_new_for_uri(self->origin_uri_.c_str());
                         GList* allowed = g_list_append(nullptr, origin);
                         webkit_web_context_initialize_notification_permissions(web_context,
                                                                                allowed, nullptr);
                         g_list_free(allowed);
                         webkit_security_origin_unref(origin);
                       }),
                       this));
}

void Notifier::attach(WebKitWebView* view) {
  connections_.emplace_back(view, g_signal_connect(view, "show-notification",
                                                   G_CALLBACK(&Notifier::on_show_notification),
                                                   this));
}

gboolean Notifier::on_show_notification(WebKitWebView*, WebKitNotification* notification,
                                        Notifier* self) {
  auto shown = adopt_gobject(g_notification_new(webkit_notification_get_title(notification)));
  if (const char* body = webkit_notification_get_body(notification)) {
    g_notification_set_body(shown.get(), body);
  }
  if (self->icon_) g_notification_set_icon(shown.get(), self->icon_.get());
  // The desktop replaces a notification sent again under the same id, so WebKit's number keeps
  // different ones apart: number 7 gives "page-7".
  const std::string id = "page-" + std::to_string(webkit_notification_get_id(notification));
  if (g_application_get_is_registered(self->application_.get())) {
    g_application_send_notification(self->application_.get(), id.c_str(), shown.get());
  }
  // TRUE tells WebKit the notification is handled, even when it was dropped for lack of a
  // registration, so its default handler does not run.
  return TRUE;
}

}  // namespace zelto::gtk
