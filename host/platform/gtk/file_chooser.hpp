#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace zelto::gtk {

// Shows the page's file picker (<input type=file>) as the desktop's own chooser, with the
// input's type filter and multiple choice, and answers the request. Each chosen path is also
// handed to `remember`, so the host knows where the page's files live (media jobs read them from
// disk instead of through the page).
void run_file_chooser(GtkWindow* parent, WebKitFileChooserRequest* request,
                      std::function<void(const std::string& path)> remember);

}  // namespace zelto::gtk
