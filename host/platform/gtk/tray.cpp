/*
 * Shows a status icon with a two-item menu and turns clicks into the show and quit callbacks. Menu
 * clicks and activate_item both emit the item's "activate" signal and so end in on_item, which
 * picks the callback by widget name. A primary click on the icon calls show directly.
 */
#include "platform/gtk/tray.hpp"

#include <stdexcept>

namespace zelto::gtk {

Tray::Tray(GdkPixbuf* icon, const std::string& product_name, std::function<void()> show,
           std::function<void()> quit)
    : show_(std::move(show)), quit_(std::move(quit)) {
  // Leaves menu_ null, which is how activate_item later knows there is no tray.
  if (icon == nullptr) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  icon_ = GObjectPtr<GtkStatusIcon>::adopt(gtk_status_icon_new_from_pixbuf(icon));
  if (!icon_) throw std::runtime_error("cannot create the tray icon");
  gtk_status_icon_set_visible(icon_.get(), TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS

  menu_ = GObjectPtr<GtkWidget>::ref(gtk_menu_new());
  const std::string show_text = "Abrir " + product_name;
  GtkWidget* show_item = gtk_menu_item_new_with_label(show_text.c_str());
  GtkWidget* quit_item = gtk_menu_item_new_with_label("Salir");
  // The widget name serves as the item's id, so the visible label can change without affecting the
  // lookups.
  gtk_widget_set_name(show_item, "show");
  gtk_widget_set_name(quit_item, "quit");
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), show_item);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), quit_item);
  gtk_widget_show_all(menu_.get());

  const auto connect = [&](gpointer instance, const char* signal, GCallback callback) {
    // Each handler gets this object as a raw pointer, so the tray must stay at one address while
    // connected.
    connections_.emplace_back(instance, g_signal_connect(instance, signal, callback, this));
  };
  const auto on_activate = +[](GtkMenuItem* item, Tray* self) {
    self->on_item(gtk_widget_get_name(GTK_WIDGET(item)));
  };
  connect(show_item, "activate", G_CALLBACK(on_activate));
  connect(quit_item, "activate", G_CALLBACK(on_activate));
  // Left button released: bring the window forward. Right click: the menu.
  connect(icon_.get(), "button-release-event",
          G_CALLBACK(+[](GtkStatusIcon*, GdkEventButton* event, Tray* self) -> gboolean {
            if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_BUTTON_RELEASE) {
              self->show_();
            }
            // FALSE lets other handlers see the event too.
            return FALSE;
          }));
  connect(icon_.get(), "popup-menu", G_CALLBACK(+[](GtkStatusIcon*, guint, guint, Tray* self) {
            // A null event makes GTK use the event being handled to place the menu.
            gtk_menu_popup_at_pointer(GTK_MENU(self->menu_.get()), nullptr);
          }));
}

bool Tray::activate_item(const std::string& id) {
  if (!menu_) return false;
  GList* items = gtk_container_get_children(GTK_CONTAINER(menu_.get()));
  bool found = false;
  for (GList* item = items; item != nullptr && !found; item = item->next) {
    if (id == gtk_widget_get_name(GTK_WIDGET(item->data))) {
      // The signal is emitted synchronously, so the callback has already run when this returns.
      // The loop then stops at the first match.
      gtk_menu_item_activate(GTK_MENU_ITEM(item->data));
      found = true;
    }
  }
  // Frees only the list; the items belong to the menu.
  g_list_free(items);
  return found;
}

void Tray::on_item(std::string_view id) {
  if (id == "show") {
    show_();
  } else if (id == "quit") {
    quit_();
  }
}

}  // namespace zelto::gtk
