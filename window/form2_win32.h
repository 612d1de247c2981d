// The help window: the usage picture in a fixed window of its own.
#pragma once

#include <windows.h>

#include "base_window_win32.h"
#include "handles_win32.h"

namespace quorvel {

class Form2 final : public BaseWindow<Form2> {
 public:
  explicit Form2(HINSTANCE instance) : BaseWindow(instance) {}
  ~Form2() { Destroy(); }

  // Shows the help window and brings it to the front, building it first,
  // at its start position, when it is not open.
  void Show();
  void Close() { Destroy(); }

  static const wchar_t* ClassName() { return L"QuorvelForm2"; }
  static void DescribeClass(WNDCLASSEXW& window_class);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void Build();

  // The help window has no owner of the program's that shows: it is owned by
  // this hidden window instead, which keeps it off the task bar without
  // keeping it in front of the main window.
  UniqueWindow hidden_owner_;
  Bitmap picture_;  // the usage picture, loaded once, shown by Picture1
};

}  // namespace quorvel
