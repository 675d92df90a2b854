// A test helper for the end-to-end tests of the host under Xvfb, where no window manager runs:
// lists a process's windows with their sizes, asks a window to close the way a window manager
// would (WM_DELETE_WINDOW), and clicks into a window with synthetic button events.
//
//   kestrine_x11_probe windows <pid>        one JSON object per line
//   kestrine_x11_probe close <window>
//   kestrine_x11_probe click <window> <x> <y> <button>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Returns -1 when _NET_WM_PID is missing, is not a CARDINAL, or does not hold exactly one item.
// The atom is interned once per process, which holds here because main opens a single display.
long window_pid(Display* display, Window window) {
  static const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && count == 1) {
    // Xlib hands back format-32 property data as an array of longs, so the value is read through
    // an unsigned long pointer, not a 32-bit one.
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

// Escapes only " and backslash, and drops control bytes below 0x20 instead of escaping them. A
// null pointer, as when a window has no name, gives "". The cast to unsigned char keeps bytes of
// 0x80 and above, so UTF-8 names pass through unchanged.
std::string json_text(const char* text) {
  std::string out = "\"";
  for (const char* c = text; c && *c; ++c) {
    if (*c == '"' || *c == '\\') out.push_back('\\');
    if (static_cast<unsigned char>(*c) >= 0x20) out.push_back(*c);
  }
  return out + "\"";
}

// Walks depth-first from the root, printing each window that carries the pid. It recurses into
// every child whether or not that child matched, because a matching window can sit below windows
// that do not match. parent is the window the walk came from, and topLevel is true only when
// parent is the root.
void list(Display* display, Window window, Window parent, long pid) {
  if (window_pid(display, window) == pid) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    char* name = nullptr;
    XFetchName(display, window, &name);
    int x = 0, y = 0;
    Window child;
    // Translating the window's own origin (0, 0) gives its position on the root window, not its
    // offset within its parent.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    // The smallest size the window asks the window manager for; 0 when it sets none.
    XSizeHints hints{};
    long supplied = 0;
    // Nonzero means the hints were read, but min_width and min_height are valid only when PMinSize
    // is set.
    const bool has_minimum = XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize);
    // WM_CLASS: the instance and class names a desktop matches with a launcher's StartupWMClass.
    XClassHint class_hint{};
    // Without WM_CLASS both names stay null from the zero-initialisation, and json_text prints
    // them as "".
    XGetClassHint(display, window, &class_hint);
    std::printf(
        "{\"id\":%lu,\"name\":%s,\"viewable\":%s,\"overrideRedirect\":%s,\"topLevel\":%s,\"x\":%d,\"y\":%d,"
        "\"width\":%d,\"height\":%d,\"minWidth\":%d,\"minHeight\":%d,\"wmClass\":[%s,%s]}\n",
        window, json_text(name).c_str(), attributes.map_state == IsViewable ? "true" : "false",
        attributes.override_redirect ? "true" : "false", parent == DefaultRootWindow(display) ? "true" : "false", x, y,
        attributes.width, attributes.height, has_minimum ? hints.min_width : 0, has_minimum ? hints.min_height : 0,
        json_text(class_hint.res_name).c_str(), json_text(class_hint.res_class).c_str());
    if (name) XFree(name);
    if (class_hint.res_name) XFree(class_hint.res_name);
    if (class_hint.res_class) XFree(class_hint.res_class);
  }
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  // A failed query, for example on a window that has just been destroyed, ends the walk below that
  // window. The child list must be released with XFree.
  if (XQueryTree(display, window, &root, &up, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) list(display, children[i], window, pid);
    if (children) XFree(children);
  }
}

// Builds the same client message a window manager sends: type WM_PROTOCOLS, then the
// WM_DELETE_WINDOW atom and a timestamp in the first two longs. With an empty event mask,
// XSendEvent delivers it to the client that created the window.
void close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void click(Display* display, Window window, int x, int y, unsigned int button) {
  int root_x = 0, root_y = 0;
  Window child;
  // Both window-relative and root coordinates are filled in because a client may read either.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.subwindow = None;
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.x_root = root_x;
    event.xbutton.y_root = root_y;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    // The state field lists the buttons held just before the event. It is empty for the press, and
    // for the release it is that button's own mask; for example, button 3 shifts Button1Mask by 2,
    // giving Button3Mask.
    event.xbutton.state = type == ButtonRelease ? (Button1Mask << (button - 1)) : 0;
    // With propagation on, the event can travel up to an ancestor that selected the mask. The
    // flush after each event sends the press before the release is built.
    XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display);
  }
}

}  // namespace

// Exits with 1 when no display opens, 2 on a wrong command or argument count, and 0 otherwise.
// strtoul with base 0 accepts window ids in decimal or with a 0x prefix.
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "windows" && argc == 3) {
    list(display, DefaultRootWindow(display), None, std::atol(argv[2]));
  } else if (command == "close" && argc == 3) {
    close_window(display, std::strtoul(argv[2], nullptr, 0));
  } else if (command == "click" && argc == 6) {
    click(display, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]),
          static_cast<unsigned>(std::atoi(argv[5])));
  } else {
    std::fprintf(stderr, "usage: kestrine_x11_probe windows <pid> | close <window> | click <window> <x> <y> <button>\n");
    XCloseDisplay(display);
    return 2;
  }
  // XSync waits until the server has handled every request, so the sent events are delivered
  // before the connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
