// The help window: the usage picture in a fixed window of its own.
#pragma once

#include <windows.h>

#include "base_window_win32.h"
#include "handles_win32.h"

namespace quorvel {

class HelpWindow final : public BaseWindow<HelpWindow> {
 public:
  explicit HelpWindow(HINSTANCE instance) : BaseWindow(instance) {}

  // Shows the help window and brings it to the front, building it first,
  // at its start position, when it is not open.
  void Show();

  static const wchar_t* ClassName() { return L"QuorvelHelpWindow"; }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void Build();

  Bitmap usage_picture_;  // loaded once, shown by a picture control
  // The help window has no owner of the program's that shows: it is owned by
  // this hidden window instead, which keeps it off the task bar without
  // keeping it in front of the main window. Declared after the picture, so
  // that it goes first and takes the help window with it while the picture
  // still exists.
  UniqueWindow hidden_owner_;
};

}  // namespace quorvel
