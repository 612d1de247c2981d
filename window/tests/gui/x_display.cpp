#include "x_display.h"

#include <X11/Xatom.h>

#include <stdexcept>

namespace quorvel::gui {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Frees what XGetWindowProperty hands out.
struct PropertyData {
  unsigned char* bytes = nullptr;
  ~PropertyData() {
    if (bytes) XFree(bytes);
  }
};

std::optional<std::string> TextProperty(const XDisplay& x, Window window, Atom property, Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  PropertyData data;
  if (XGetWindowProperty(x.get(), window, property, 0, 1024, False, type, &actual_type, &format, &count,
                         &remaining, &data.bytes) != Success ||
      actual_type != type || format != 8 || !data.bytes) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(data.bytes), count);
}

}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display");
  XSetErrorHandler(IgnoreError);
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

std::optional<std::string> WindowTitle(const XDisplay& x, Window window) {
  if (auto title = TextProperty(x, window, x.Intern("_NET_WM_NAME"), x.Intern("UTF8_STRING"))) return title;
  return TextProperty(x, window, XA_WM_NAME, XA_STRING);
}

std::optional<Atom> AtomProperty(const XDisplay& x, Window window, Atom property) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  PropertyData data;
  if (XGetWindowProperty(x.get(), window, property, 0, 1, False, XA_ATOM, &actual_type, &format, &count,
                         &remaining, &data.bytes) != Success ||
      actual_type != XA_ATOM || format != 32 || count != 1 || !data.bytes) {
    return std::nullopt;
  }
  // Xlib returns 32-bit items as longs.
  return static_cast<Atom>(*reinterpret_cast<const unsigned long*>(data.bytes));
}

}  // namespace quorvel::gui
