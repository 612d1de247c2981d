/*
 * Opens the default X display and reads window properties through a scoped holder that frees
 * Xlib's buffer on every return path. ReadProperty checks type, format and data before any caller
 * reinterprets the bytes. TextProperty and AtomProperty build on it, and WindowTitle tries the
 * UTF-8 title before the Latin-1 one.
 */
#include "x_display.h"

#include <X11/Xatom.h>

#include <stdexcept>

namespace quorvel::gui {
namespace {

// Returning 0 discards the error, so a request on a window that has vanished fails through its own
// return value.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Frees what XGetWindowProperty hands out.
struct PropertyData {
  unsigned char* bytes = nullptr;
  unsigned long count = 0;  // items of the property's format
  PropertyData() = default;
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;
  ~PropertyData() {
    if (bytes) XFree(bytes);
  }
};

// Reads up to `length` 32-bit units of the property; false unless it has
// this type and format.
bool ReadProperty(const XDisplay& x, Window window, Atom property, long length, Atom type, int format,
                  PropertyData& data) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long remaining = 0;
  // Passing False keeps the property on the window. When the stored type differs from the
  // requested one, actual_type names the real type and the checks that follow reject it.
  return XGetWindowProperty(x.get(), window, property, 0, length, False, type, &actual_type, &actual_format,
                            &data.count, &remaining, &data.bytes) == Success &&
         actual_type == type && actual_format == format && data.bytes;
}

std::optional<std::string> TextProperty(const XDisplay& x, Window window, Atom property, Atom type) {
  PropertyData data;
  // A request of 1024 32-bit units allows up to 4096 bytes of text, and a longer title is cut
  // there; for format 8, data.count is a count of bytes.
  if (!ReadProperty(x, window, property, 1024, type, 8, data)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(data.bytes), data.count);
}

}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display");
  // XSetErrorHandler is process-wide in Xlib, so it also covers every other connection the process
  // opens.
  XSetErrorHandler(IgnoreError);
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

std::optional<std::string> WindowTitle(const XDisplay& x, Window window) {
  if (auto title = TextProperty(x, window, x.Intern("_NET_WM_NAME"), x.Intern("UTF8_STRING"))) return title;
  return TextProperty(x, window, XA_WM_NAME, XA_STRING);
}

std::optional<Atom> AtomProperty(const XDisplay& x, Window window, Atom property) {
  PropertyData data;
  // A length of 1 asks for a single atom; the count check rejects a property that exists but is
  // empty.
  if (!ReadProperty(x, window, property, 1, XA_ATOM, 32, data) || data.count != 1) return std::nullopt;
  // Xlib returns 32-bit items as longs.
  return static_cast<Atom>(*reinterpret_cast<const unsigned long*>(data.bytes));
}

}  // namespace quorvel::gui
