// A top-level window of the program bound to a C++ object, with the
// program's icon and background. Derived supplies
//   static const wchar_t* ClassName();
//   LRESULT HandleMessage(UINT, WPARAM, LPARAM);
// The object owns its window: destroying the object destroys the window. The
// window can also go first (the user closes it); the object then stays,
// without a window, and may create one again.
#pragma once

#include <windows.h>

#include "exit_status.h"
#include "handles_win32.h"
#include "program_window_win32.h"

namespace quorvel {

template <class Derived>
class BaseWindow {
 public:
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  HWND Handle() const { return window_; }
  bool IsOpen() const { return window_ != nullptr; }

 protected:
  explicit BaseWindow(HINSTANCE instance) : instance_(instance) {}
  ~BaseWindow() { Destroy(); }

  HINSTANCE Instance() const { return instance_; }

  void Create(DWORD ex_style, const wchar_t* caption, DWORD style, int x, int y, int width, int height,
              HWND owner) {
    RegisterOnce();
    // WM_NCCREATE binds the window to this object; the few messages before
    // it go to DefWindowProcW.
    HWND window = CreateWindowExW(ex_style, Derived::ClassName(), caption, style, x, y, width, height, owner,
                                  nullptr, instance_, static_cast<Derived*>(this));
    if (!window) ThrowLastError("CreateWindowExW");
  }

  // Destroys the window, if there is one, without letting it call back into
  // an object that may be half destroyed.
  void Destroy() {
    if (!window_) return;
    HWND window = window_;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    window_ = nullptr;
    DestroyWindow(window);
  }

 private:
  void RegisterOnce() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance_, Derived::ClassName(), &existing)) return;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &BaseWindow::WindowProc;
    window_class.hInstance = instance_;
    window_class.lpszClassName = Derived::ClassName();
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    DescribeProgramWindowClass(window_class);
    if (!RegisterClassExW(&window_class)) ThrowLastError("RegisterClassExW");
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_ = window;
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(window, message, wparam, lparam);

    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->window_ = nullptr;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    // No exception may unwind through the system's code that called us. The
    // handlers catch what they expect; anything else ends the message loop.
    try {
      return self->HandleMessage(message, wparam, lparam);
    } catch (...) {
      PostQuitMessage(ExitCode(ExitStatus::kUnexpectedFailure));
      return DefWindowProcW(window, message, wparam, lparam);
    }
  }

 private:
  HINSTANCE instance_;
  HWND window_ = nullptr;
};

}  // namespace quorvel
