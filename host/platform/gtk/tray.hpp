#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"

namespace zelto::gtk {

// The tray icon: a left click shows the window, a right click opens the two-item menu ("show",
// "quit"). Without an icon there is no tray, and start-up goes on.
class Tray {
 public:
  Tray(GdkPixbuf* icon, const std::string& product_name, std::function<void()> show,
       std::function<void()> quit);
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  // Activates the menu item `id` as a click would; false without a tray or such an item.
  bool activate_item(const std::string& id);

 private:
  void on_item(std::string_view id);

  std::function<void()> show_;
  std::function<void()> quit_;
  GObjectPtr<GtkStatusIcon> icon_;
  GObjectPtr<GtkWidget> menu_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zelto::gtk
