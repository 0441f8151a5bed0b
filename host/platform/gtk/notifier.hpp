#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"

namespace zelto {
class ApplicationContext;
}  // namespace zelto

namespace zelto::gtk {

// Shows the page's notifications as desktop notifications, with the application's icon. Without
// a session bus they are dropped quietly.
class Notifier {
 public:
  explicit Notifier(const ApplicationContext& context);
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  // Pre-grants notifications to `origin` in `web_context`: WebKit denies them otherwise.
  void grant(WebKitWebContext* web_context, const std::string& origin);
  // Shows the notifications of `view`.
  void attach(WebKitWebView* view);

 private:
  static gboolean on_show_notification(WebKitWebView*, WebKitNotification* notification,
                                       Notifier* self);

  GObjectPtr<GApplication> application_;
  GObjectPtr<GIcon> icon_;
  std::string origin_uri_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zelto::gtk
