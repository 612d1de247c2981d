// The program's icon at the sizes the system uses for a window's caption and
// for the task switcher.
#pragma once

#include <windows.h>

#include "resource_ids.h"

namespace quorvel {

// Shared icons belong to the system: they are never destroyed.
inline HICON ProgramIcon(HINSTANCE instance, bool small) {
  const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_QUORVEL), IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace quorvel
