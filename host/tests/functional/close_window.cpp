// Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
//
//   zelto-close-window TITLE            the first visible top-level window titled TITLE
//   zelto-close-window --dialog TITLE   the most recently created one, when there are at least
//                                       two (GTK names untitled dialogs after the application)
//
// Exits 1 when no such window exists. GDK also names its hidden client leader and tray windows
// after the application, so only viewable windows wider than 100 pixels count. There is no
// window manager under Xvfb: top-level windows are the root's children.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

Window find_window(Display* display, const char* title, bool dialog) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  unsigned matches = 0;
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    XFetchName(display, children[i], &name);
    const bool same_title = name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) XFree(name);
    XWindowAttributes attributes;
    if (!same_title || !XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable || attributes.width <= 100) {
      continue;
    }
    // Window ids of one client grow as it creates windows.
    ++matches;
    if (found == 0 || (dialog && children[i] > found)) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return dialog && matches < 2 ? 0 : found;
}

}  // namespace

int main(int argc, char** argv) {
  const bool dialog = argc == 3 && std::strcmp(argv[1], "--dialog") == 0;
  if (argc != 2 && !dialog) return 2;
  const char* title = argv[argc - 1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const Window window = find_window(display, title, dialog);
  if (window == 0) return 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
