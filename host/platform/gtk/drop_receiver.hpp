#pragma once

// WebKitGTK 2.50 no longer hands dropped files to the page on this port, so drops of files from
// other applications are taken here and re-delivered through the bridge as tokens.

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"

namespace zelto {
class DesktopController;
}  // namespace zelto

namespace zelto::gtk {

class DropReceiver {
 public:
  // Takes the drops of other applications' files on `view`.
  DropReceiver(WebKitWebView* view, DesktopController& controller);
  ~DropReceiver();
  DropReceiver(const DropReceiver&) = delete;
  DropReceiver& operator=(const DropReceiver&) = delete;

  // Hands the regular files among `uris` to the page as a drop at (x, y).
  void deliver(const std::vector<std::string>& uris, int x, int y);

 private:
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* drag, int, int, guint time,
                                 DropReceiver*);
  static gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* drag, int, int, guint time,
                               DropReceiver*);
  static void on_drag_data_received(GtkWidget* widget, GdkDragContext* drag, int x, int y,
                                    GtkSelectionData* selection, guint, guint time,
                                    DropReceiver* self);

  WebKitWebView* view_;  // weak: cleared when the view goes
  DesktopController& controller_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zelto::gtk
