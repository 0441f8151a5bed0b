/*
 * Takes file drags from other applications away from a web view and forwards them to a function in
 * the page. The drag signals form a chain: motion accepts the drag as a copy, drop asks for its
 * text/uri-list data, and the data handler collects the URIs and passes them to deliver. That
 * method keeps the regular files, has the controller turn them into a payload, and calls the
 * script in the bridge world. Drags that start in this application or carry no URI list are left
 * to the view's other handlers.
 */
#include "platform/gtk/drop_receiver.hpp"

#include <gtk/gtk.h>

#include "core/desktop/desktop_controller.hpp"
#include "core/logging.hpp"
#include "platform/gtk/bridge_scripts.hpp"

namespace zelto::gtk {
namespace {

// GTK reports a source widget only for drags begun in this same application, so the page's own
// drags return false here and keep their normal handling.
bool is_external_file_drag(GdkDragContext* drag) {
  if (gtk_drag_get_source_widget(drag) != nullptr) return false;
  const GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  for (GList* item = gdk_drag_context_list_targets(drag); item != nullptr; item = item->next) {
    // Atoms are interned, so equal names give equal values and no string comparison is needed.
    if (GDK_POINTER_TO_ATOM(item->data) == uri_list) return true;
  }
  return false;
}

// A regular file at `uri` as the page should see it, or nothing.
std::optional<DroppedPath> read_dropped_path(const std::string& uri) {
  // Conversion gives null for anything but a local file URI. The file test follows symbolic links,
  // so a link to a regular file passes while a directory does not.
  GCharPtr path(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
  if (!path || !g_file_test(path.get(), G_FILE_TEST_IS_REGULAR)) return std::nullopt;
  auto file = adopt_gobject(g_file_new_for_path(path.get()));
  auto info = adopt_gobject(g_file_query_info(
      file.get(),
      G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_TIME_MODIFIED
                                             "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
      G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return std::nullopt;
  DroppedPath dropped;
  dropped.path = path.get();
  GCharPtr base(g_path_get_basename(path.get()));
  // The display name is valid UTF-8 and may differ from the bytes on disk, so only path can be
  // used to open the file.
  GCharPtr display(g_filename_display_name(base.get()));
  dropped.display_name = display.get();
  if (const char* content_type = g_file_info_get_content_type(info.get())) {
    GCharPtr mime(g_content_type_get_mime_type(content_type));
    if (mime) dropped.mime_type = mime.get();
  }
  dropped.size = static_cast<uint64_t>(g_file_info_get_size(info.get()));
  // The attribute holds whole seconds: 1700000000 becomes 1700000000000 ms, with no sub-second
  // part.
  dropped.modified_ms = static_cast<double>(g_file_info_get_attribute_uint64(
                            info.get(), G_FILE_ATTRIBUTE_TIME_MODIFIED)) *
                        1000.0;
  return dropped;
}

}  // namespace

DropReceiver::DropReceiver(WebKitWebView* view, DesktopController& controller)
    : view_(view), controller_(controller) {
  // GLib sets view_ to null when the view goes away; deliver and the destructor test for that.
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  const auto connect = [&](const char* signal, GCallback callback) {
    connections_.emplace_back(view, g_signal_connect(view, signal, callback, this));
  };
  connect("drag-motion", G_CALLBACK(&DropReceiver::on_drag_motion));
  connect("drag-drop", G_CALLBACK(&DropReceiver::on_drag_drop));
  connect("drag-data-received", G_CALLBACK(&DropReceiver::on_drag_data_received));
}

DropReceiver::~DropReceiver() {
  if (view_ != nullptr) {
    // The registration must go while the view lives, or GLib would later write null into this
    // object's freed memory.
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
}

void DropReceiver::deliver(const std::vector<std::string>& uris, int x, int y) {
  std::vector<DroppedPath> files;
  for (const std::string& uri : uris) {
    if (auto file = read_dropped_path(uri)) files.push_back(std::move(*file));
  }
  // The controller is asked even when no file survived the checks; without a payload the page
  // hears nothing.
  const auto payload = controller_.accept_drop(x, y, files);
  if (!payload || view_ == nullptr) return;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  // Passing the payload as a named argument keeps it out of the script text, so it needs no
  // quoting.
  g_variant_dict_insert(&arguments, "payload", "s", payload->c_str());
  webkit_web_view_call_async_javascript_function(
      view_, "return window.__zeltoDeliverDrop(payload);", -1, g_variant_dict_end(&arguments),
      kBridgeWorld, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer) {
        // This runs after deliver has returned, so it relies only on the source object and not on
        // the receiver.
        GErrorPtr error;
        auto value = adopt_gobject(webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, error.out()));
        if (!value) {
          log_message(LogLevel::warning,
                      std::string("drop not delivered: ") + (error ? error->message : "?"));
        }
      },
      nullptr);
}

gboolean DropReceiver::on_drag_motion(GtkWidget*, GdkDragContext* drag, int, int, guint time,
                                      DropReceiver*) {
  if (!is_external_file_drag(drag)) return FALSE;
  gdk_drag_status(drag, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean DropReceiver::on_drag_drop(GtkWidget* widget, GdkDragContext* drag, int, int,
                                    guint time, DropReceiver*) {
  if (!is_external_file_drag(drag)) return FALSE;
  // The data arrives later in on_drag_data_received. Returning TRUE commits this handler to a
  // gtk_drag_finish call, which is made there.
  gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
  return TRUE;
}

void DropReceiver::on_drag_data_received(GtkWidget* widget, GdkDragContext* drag, int x, int y,
                                         GtkSelectionData* selection, guint, guint time,
                                         DropReceiver* self) {
  if (!is_external_file_drag(drag)) return;
  // This signal has no return value that could claim it, so the emission is stopped to keep the
  // view's own handler from processing the same data.
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  GStrvPtr uris(gtk_selection_data_get_uris(selection));
  std::vector<std::string> list;
  for (char** uri = uris.get(); uri != nullptr && *uri != nullptr; ++uri) list.emplace_back(*uri);
  // Success means that at least one URI arrived, even if deliver then drops them all. The FALSE
  // tells the source not to delete its files.
  gtk_drag_finish(drag, !list.empty(), FALSE, time);
  self->deliver(list, x, y);
}

}  // namespace zelto::gtk
