/*
 * Builds and shows the help window: a fixed-frame window centred in the screen's work area, its
 * client area holding the usage bitmap in a picture control. Show builds the window whenever it is
 * not open. Build makes the hidden owner and loads the bitmap only the first time and keeps both
 * across closes. If the picture control cannot be made, Build destroys the new window.
 * HandleMessage leaves every message to the default procedure.
 */
#include "help_window_win32.h"

#include "layout.h"
#include "program_window_win32.h"
#include "resource_ids.h"
#include "screen_win32.h"

namespace quorvel {
namespace {

constexpr DWORD kStyle = kFixedFrameStyle;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The outer rectangle that gives the help window its client area, centred
// in the screen's work area.
RECT StartRect() {
  const Dpi dpi = ScreenDpi();
  RECT outer{0, 0, WholePixels(kHelpClientSize.width, dpi.x), WholePixels(kHelpClientSize.height, dpi.y)};
  // Grows the client rectangle by the frame and caption of this style. For example, with a work
  // area 1920 pixels wide and an outer width of 600, left is (1920 - 600) / 2 = 660.
  if (!AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle)) ThrowLastError("AdjustWindowRectEx");
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) ThrowLastError("SystemParametersInfoW");
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

}  // namespace

void HelpWindow::Show() {
  if (!IsOpen()) Build();
  // SW_SHOWNORMAL also restores a minimised help window.
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
}

void HelpWindow::Build() {
  if (!hidden_owner_.Get()) {
    // A zero-size popup that is never shown, used only as the help window's owner.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    if (!owner) ThrowLastError("CreateWindowExW");
    hidden_owner_ = UniqueWindow(owner);
  }
  if (!usage_picture_) {
    HANDLE picture = LoadImageW(Instance(), MAKEINTRESOURCEW(IDB_USAGE), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    if (!picture) ThrowLastError("LoadImageW");
    usage_picture_ = Bitmap(static_cast<HBITMAP>(picture));
  }

  const RECT outer = StartRect();
  Create(kExStyle, L"使用帮助", kStyle, outer.left, outer.top, outer.right - outer.left,
         outer.bottom - outer.top, hidden_owner_.Get());
  try {
    // At the client area's corner, at the picture's own size.
    HWND picture = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 0, 0,
                                   Handle(), nullptr, Instance(), nullptr);
    if (!picture) ThrowLastError("CreateWindowExW");
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(usage_picture_.Get()));
  } catch (...) {
    // This leaves IsOpen false, so the next Show builds the window again instead of showing it
    // without its picture.
    Destroy();
    throw;
  }
}

LRESULT HelpWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(Handle(), message, wparam, lparam);
}

}  // namespace quorvel
