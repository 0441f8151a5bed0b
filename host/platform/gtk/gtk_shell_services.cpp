/*
 * Implements the desktop shell services on GLib and GTK: finding the download folder, opening a
 * path, revealing it in the file manager and picking a folder. Opening and revealing both make the
 * path absolute and turn it into a file URI, and revealing falls back on the same launch helper as
 * opening. Those two return an error text, or nullopt on success. The folder picker instead
 * returns once its dialog is shown and reports later through a callback. One shared instance
 * serves the whole process.
 */
#include <gtk/gtk.h>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/platform.hpp"

namespace zelto::gtk {
namespace {

// g_filename_to_uri accepts only absolute paths, so callers canonicalise first; a relative path
// would come back as an error text.
std::optional<std::string> launch_default_for_path(const std::string& path) {
  GErrorPtr error;
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, error.out()));
  if (!uri) return error ? error->message : "invalid path";
  if (!g_app_info_launch_default_for_uri(uri.get(), nullptr, error.out())) {
    return error ? error->message : "no application to open " + path;
  }
  return std::nullopt;
}

// With a null base, GLib resolves a relative path against the current directory and removes dot
// segments: in /home/u, "a/../b" becomes /home/u/b.
std::string absolute(const std::string& path) {
  GCharPtr canonical(g_canonicalize_filename(path.c_str(), nullptr));
  return canonical.get();
}

class GtkShellServices final : public platform::ShellServices {
 public:
  std::optional<std::filesystem::path> downloads_dir() override {
    if (const char* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
      if (*special != '\0') return std::filesystem::path(special);
    }
    // No XDG user-dirs entry: the XDG default, created on first save.
    const char* home = g_get_home_dir();
    if (home == nullptr || *home == '\0') return std::nullopt;
    return std::filesystem::path(home) / "Downloads";
  }

  // The path travels as a file URI to the desktop's handler; no shell is involved.
  std::optional<std::string> open_with_default_app(const std::string& path) override {
    return launch_default_for_path(absolute(path));
  }

  // Asks the file manager over D-Bus to select the item; without one, opens the parent folder.
  std::optional<std::string> reveal_in_file_manager(const std::string& path) override {
    const std::string full = absolute(path);
    GErrorPtr error;
    GCharPtr uri(g_filename_to_uri(full.c_str(), nullptr, error.out()));
    if (!uri) return error ? error->message : "invalid path";
    auto bus = adopt_gobject(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
    if (bus) {
      const char* uris[] = {uri.get(), nullptr};
      // "(^ass)" packs the null-terminated array as a string array, followed by one string. The
      // call blocks its caller, so the wait is capped at 3000 ms.
      GVariantPtr reply(g_dbus_connection_call_sync(
          bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
          "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
          G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, error.out()));
      if (reply) return std::nullopt;
    }
    // Reached without a bus, or when the call failed or timed out. For /a/b.txt this opens /a.
    GCharPtr parent(g_path_get_dirname(full.c_str()));
    return launch_default_for_path(parent.get());
  }

  void pick_folder(std::function<void(platform::FolderChoice)> done) override {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    if (dialog == nullptr) {
      done({std::nullopt, "cannot create the folder picker"});
      return;
    }
    // The dialog outlives this call, so the callback moves to the heap. The signal closure owns it
    // and deletes it through the destroy function below.
    auto* callback = new std::function<void(platform::FolderChoice)>(std::move(done));
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
          auto& done = *static_cast<std::function<void(platform::FolderChoice)>*>(data);
          platform::FolderChoice choice;
          // Anything but "accept" is a cancel.
          if (response == GTK_RESPONSE_ACCEPT) {
            GCharPtr folder(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
            if (folder) choice.folder = folder.get();
          }
          // Runs before the unref, which can destroy the dialog and, with its closure, the
          // callback itself. On a cancel the choice carries no folder.
          done(std::move(choice));
          g_object_unref(dialog);
        }),
        callback,
        [](gpointer data, GClosure*) {
          delete static_cast<std::function<void(platform::FolderChoice)>*>(data);
        },
        G_CONNECT_DEFAULT);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  }
};

}  // namespace
}  // namespace zelto::gtk

namespace zelto::platform {

ShellServices& shell_services() {
  static gtk::GtkShellServices services;
  return services;
}

}  // namespace zelto::platform
