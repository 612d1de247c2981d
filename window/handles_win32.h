// The scopes of the window layer's drawing and drops: each gives back what
// it took in its destructor, and none can be copied. Handles the program
// owns outright (fonts, bitmaps, windows) are UniqueHandles.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <system_error>

#include "unique_handle_win32.h"

namespace quorvel {

// Throws the calling thread's last Win32 error.
[[noreturn]] inline void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// The device context of a window's client area (or of the screen for a null
// window), released on destruction.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {
    if (!dc_) ThrowLastError("GetDC");
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() { ReleaseDC(window_, dc_); }
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A memory device context compatible with another one.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {
    if (!dc_) ThrowLastError("CreateCompatibleDC");
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc() { DeleteDC(dc_); }
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a device context; the one it replaced goes back
// on destruction, so the object can then be deleted.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {
    if (!previous_ || previous_ == HGDI_ERROR) ThrowLastError("SelectObject");
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// One WM_PAINT: BeginPaint on construction, EndPaint on destruction.
class PaintSession {
 public:
  explicit PaintSession(HWND window) : window_(window), paint_{} { dc_ = BeginPaint(window, &paint_); }
  PaintSession(const PaintSession&) = delete;
  PaintSession& operator=(const PaintSession&) = delete;
  ~PaintSession() { EndPaint(window_, &paint_); }
  HDC Dc() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
  HDC dc_ = nullptr;
};

// The file list of a WM_DROPFILES message, released with DragFinish.
class DroppedFiles {
 public:
  explicit DroppedFiles(HDROP drop) : drop_(drop) {}
  DroppedFiles(const DroppedFiles&) = delete;
  DroppedFiles& operator=(const DroppedFiles&) = delete;
  ~DroppedFiles() { DragFinish(drop_); }
  HDROP Get() const { return drop_; }

 private:
  HDROP drop_;
};

}  // namespace quorvel
