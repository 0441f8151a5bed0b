/*
 * Shows a native open dialog for a page's file request without blocking, and answers the request
 * when the dialog responds. The state needed for the answer lives on the heap between
 * run_file_chooser and on_response, which frees it along with the request reference and the
 * dialog.
 */
#include "platform/gtk/file_chooser.hpp"

#include <memory>
#include <vector>

namespace zelto::gtk {
namespace {

struct PendingChoice {
  WebKitFileChooserRequest* request;  // referenced until answered
  std::function<void(const std::string&)> remember;
};

void on_response(GtkNativeDialog* dialog, int response, gpointer data) {
  // Ownership of the state returns here, so it is freed on both the accept and the cancel path.
  std::unique_ptr<PendingChoice> pending(static_cast<PendingChoice*>(data));
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    std::vector<const char*> paths;
    for (GSList* item = chosen; item != nullptr; item = item->next) {
      const char* path = static_cast<const char*>(item->data);
      // The pointers are borrowed from chosen, so the list may be freed only after select_files
      // has run.
      paths.push_back(path);
      pending->remember(path);
    }
    // WebKit finds the end of the array by this null: two files give three entries.
    paths.push_back(nullptr);
    webkit_file_chooser_request_select_files(pending->request, paths.data());
    g_slist_free_full(chosen, g_free);
  } else {
    webkit_file_chooser_request_cancel(pending->request);
  }
  g_object_unref(pending->request);
  g_object_unref(dialog);
}

}  // namespace

void run_file_chooser(GtkWindow* parent, WebKitFileChooserRequest* request,
                      std::function<void(const std::string& path)> remember) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser,
                                       webkit_file_chooser_request_get_select_multiple(request));
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_add_filter(chooser, filter);
  }
  // The extra reference keeps the request alive after the signal handler that supplied it returns.
  auto* pending = new PendingChoice{WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)), std::move(remember)};
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace zelto::gtk
