// A connection to the X server named by DISPLAY, and what the tests read off
// its windows.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace quorvel::gui {

// Xlib ends the process on any protocol error by default. The windows under
// test come and go between two requests, so every connection made here
// ignores errors instead; the calls that care check their own results.
class XDisplay {
 public:
  XDisplay();  // throws std::runtime_error when the server cannot be reached
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  Display* get() const { return display_; }
  Window Root() const { return DefaultRootWindow(display_); }
  Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

 private:
  Display* display_;
};

// The window's _NET_WM_NAME (UTF-8), else its WM_NAME; nothing when it has
// neither or is gone.
std::optional<std::string> WindowTitle(const XDisplay& x, Window window);

// A property of type XA_ATOM with format 32, when present.
std::optional<Atom> AtomProperty(const XDisplay& x, Window window, Atom property);

}  // namespace quorvel::gui
