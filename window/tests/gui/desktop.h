// The tests' hands and eyes on the X display: finding top-level windows by
// title, clicking, typing Return, closing windows as a window manager does,
// and taking screenshots.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "image.h"
#include "x_display.h"

namespace quorvel::gui {

using std::chrono::milliseconds;

// Calls `done` every 20 ms until it returns true or `timeout` has passed;
// returns its last answer.
template <typename Predicate>
bool PollUntil(Predicate done, milliseconds timeout);

class Desktop {
 public:
  // Mapped top-level windows whose title is exactly `title`.
  std::vector<Window> VisibleWindows(std::string_view title);
  // The first such window to appear within `timeout`; None when none does.
  Window WaitForWindow(std::string_view title, milliseconds timeout);
  // Whether no window of that title is left visible within `timeout`.
  bool WaitUntilNoWindow(std::string_view title, milliseconds timeout);

  // The window's outer rectangle on the screen; nothing when it is gone.
  std::optional<Rect> Geometry(Window window);

  // Real input through the XTEST extension, in screen coordinates.
  void Click(int x, int y);
  void MovePointer(int x, int y);
  void PressReturn();

  // The WM_DELETE_WINDOW message that a window manager's close button sends.
  void Close(Window window);

  // Puts a black window over `area` for a moment and takes it away again,
  // so that whatever was under it has to repaint.
  void CoverAndUncover(const Rect& area);

  // What the screen shows in `area`.
  Image Capture(const Rect& area);
  // The same, once two captures 60 ms apart agree (the window has painted).
  Image CaptureSettled(const Rect& area, milliseconds timeout = milliseconds(3000));

 private:
  XDisplay x_;
};

template <typename Predicate>
bool PollUntil(Predicate done, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(milliseconds(20));
  }
}

}  // namespace quorvel::gui
