/*
 * Drives an X display for GUI tests. It finds viewable top-level windows by exact title and polls
 * for them to appear or vanish. It injects pointer and key input through XTEST, asks windows to
 * close with a client message, and copies screen pixels into Image values. All requests go through
 * the one XDisplay member, and each input or window change ends with XSync so the server has
 * handled it before the method returns.
 */
#include "desktop.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace quorvel::gui {
namespace {

struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Counts the trailing zero bits of a channel mask: 0x00ff00 gives 8, and a zero mask gives 0.
int MaskShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Isolates one colour channel and shifts it down to bit 0: pixel 0x123456 with mask 0x00ff00 gives
// 0x34.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  return static_cast<std::uint8_t>((pixel & mask) >> MaskShift(mask));
}

}  // namespace

std::vector<Window> Desktop::VisibleWindows(std::string_view title) {
  Window root_return = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> found;
  // Only direct children of the root are inspected; if the query fails the result is empty.
  if (!XQueryTree(x_.get(), x_.Root(), &root_return, &parent, &children, &count)) return found;
  const std::unique_ptr<Window, XFreeDeleter> owned(children);
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Windows that vanished since the query, or that are not viewable because they or an ancestor
    // are unmapped, are skipped.
    if (!XGetWindowAttributes(x_.get(), children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (WindowTitle(x_, children[i]) == title) found.push_back(children[i]);
  }
  return found;
}

Window Desktop::WaitForWindow(std::string_view title, milliseconds timeout) {
  Window window = None;
  PollUntil(
      [&] {
        const auto windows = VisibleWindows(title);
        // When several match, the first in XQueryTree's bottom-to-top stacking order is taken; on
        // timeout window stays None.
        if (!windows.empty()) window = windows.front();
        return window != None;
      },
      timeout);
  return window;
}

bool Desktop::WaitUntilNoWindow(std::string_view title, milliseconds timeout) {
  return PollUntil([&] { return VisibleWindows(title).empty(); }, timeout);
}

std::optional<Rect> Desktop::Geometry(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x_.get(), window, &attributes)) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = None;
  // Translating the window's (0,0) into root coordinates gives its on-screen origin; width and
  // height come from the attributes and exclude the border.
  if (!XTranslateCoordinates(x_.get(), window, x_.Root(), 0, 0, &x, &y, &child)) return std::nullopt;
  return Rect{x, y, attributes.width, attributes.height};
}

void Desktop::MovePointer(int x, int y) {
  XTestFakeMotionEvent(x_.get(), -1, x, y, CurrentTime);
  XSync(x_.get(), False);
}

void Desktop::Click(int x, int y) {
  MovePointer(x, y);
  // Wine reads the pointer position from the motion event; give it a moment
  // so that the press lands where the pointer is.
  std::this_thread::sleep_for(milliseconds(30));
  // Button 1 is pressed, held 30 ms, then released, each event synced before the pause so the
  // delay falls between them as the server sees them.
  XTestFakeButtonEvent(x_.get(), 1, True, CurrentTime);
  XSync(x_.get(), False);
  std::this_thread::sleep_for(milliseconds(30));
  XTestFakeButtonEvent(x_.get(), 1, False, CurrentTime);
  XSync(x_.get(), False);
}

void Desktop::PressReturn() {
  const KeyCode key = XKeysymToKeycode(x_.get(), XK_Return);
  XTestFakeKeyEvent(x_.get(), key, True, CurrentTime);
  XSync(x_.get(), False);
  std::this_thread::sleep_for(milliseconds(30));
  XTestFakeKeyEvent(x_.get(), key, False, CurrentTime);
  XSync(x_.get(), False);
}

void Desktop::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = x_.Intern("WM_PROTOCOLS");
  // Format 32 means the payload is read from data.l: the protocol atom first, then the timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(x_.Intern("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x_.get(), window, False, NoEventMask, &event);
  XSync(x_.get(), False);
}

void Desktop::CoverAndUncover(const Rect& area) {
  Display* display = x_.get();
  XSetWindowAttributes attributes{};
  // Override-redirect keeps the window manager from decorating or placing the cover, so it sits
  // exactly on area.
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(display, x_.Root(), area.x, area.y, static_cast<unsigned>(area.width),
                                     static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  // The cover stays mapped for 100 ms; destroying it exposes what lay beneath.
  std::this_thread::sleep_for(milliseconds(100));
  XDestroyWindow(display, cover);
  XSync(display, False);
}

Image Desktop::Capture(const Rect& area) {
  // The buffer is sized before the grab, so a failed XGetImage still returns a full-size image of
  // value-initialized pixels.
  Image image{area.width, area.height, {}};
  image.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  const std::unique_ptr<XImage, ImageDeleter> shot(XGetImage(x_.get(), x_.Root(), area.x, area.y,
                                                             static_cast<unsigned>(area.width),
                                                             static_cast<unsigned>(area.height), AllPlanes, ZPixmap));
  if (!shot) return image;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(shot.get(), x, y);
      // Row-major order: with width 4, pixel (1, 2) lands at index 9.
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(x)] =
          Rgb{Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask), Channel(pixel, shot->blue_mask)};
    }
  }
  return image;
}

Image Desktop::CaptureSettled(const Rect& area, milliseconds timeout) {
  Image last = Capture(area);
  PollUntil(
      [&] {
        // Each round waits 40 ms, plus PollUntil's 20 ms pause after the first, and compares with
        // the previous capture before keeping the newest; on timeout the latest, possibly still
        // changing, capture is returned.
        std::this_thread::sleep_for(milliseconds(40));
        Image next = Capture(area);
        const bool same = next == last;
        last = std::move(next);
        return same;
      },
      timeout);
  return last;
}

}  // namespace quorvel::gui
