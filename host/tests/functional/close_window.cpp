// Asks the visible window titled argv[1] to close, as a window manager's close button does
// (WM_DELETE_WINDOW). Exits 1 when no such window exists. GDK also names its hidden client
// leader and tray windows after the application, so only a viewable, full-size one counts.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

Window find_window(Display* display, Window parent, const char* title) {
  Window root, parent_of, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parent_of, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      XWindowAttributes attributes;
      if (std::strcmp(name, title) == 0 &&
          XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable && attributes.width > 100) {
        found = children[i];
      }
      XFree(name);
    }
    if (found == 0) found = find_window(display, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const Window window = find_window(display, DefaultRootWindow(display), argv[1]);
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
