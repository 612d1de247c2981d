// What the program's two windows share: the program's icon at the sizes the
// system uses for a caption and for the task switcher, the window-coloured
// background, and a fixed thin frame with a caption and a close button only.
#pragma once

#include <windows.h>

#include "resource_ids.h"

namespace quorvel {

inline constexpr DWORD kFixedFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Shared icons belong to the system: they are never destroyed.
inline HICON ProgramIcon(HINSTANCE instance, bool small) {
  const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_QUORVEL), IMAGE_ICON, size, size, LR_SHARED));
}

inline void DescribeProgramWindowClass(WNDCLASSEXW& window_class) {
  window_class.hIcon = ProgramIcon(window_class.hInstance, false);
  window_class.hIconSm = ProgramIcon(window_class.hInstance, true);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

}  // namespace quorvel
