// The main window: the drop hint, the help link, the two ways a recording
// comes in (the command line and a file drop), and the end of the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "base_window_win32.h"
#include "exit_status.h"
#include "handles_win32.h"
#include "help_window_win32.h"
#include "layout.h"
#include "screen_win32.h"

namespace quorvel {

class MainWindow final : public BaseWindow<MainWindow> {
 public:
  // Readies the common controls the window uses.
  explicit MainWindow(HINSTANCE instance);
  ~MainWindow();

  // Makes the window and its controls, all hidden but the help link, the
  // window itself not yet shown. Throws when the system refuses.
  void CreateWindowAndControls();

  // Lays the window out and draws the hint, then converts the recording the
  // process's full command line names, if it names one. Returns the exit
  // status when the program ends here (a command-line conversion, or any
  // failure), nothing when the window is to be shown.
  std::optional<ExitStatus> Load(std::wstring_view command_line);

  void Show(int show_command);

  static const wchar_t* ClassName() { return L"QuorvelMainWindow"; }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void SetOuterSize();
  TwipSize ClientSize() const;
  void PlaceHelpLink(TwipPoint at);
  void DrawHint();

  void OnDropFiles(HDROP drop);
  void OnClose();
  void OnHelpLinkClicked();
  void ShowError(std::u16string_view text);
  void OnPaint();

  Dpi dpi_;
  Font font_;       // the window's font: the hint's
  Font link_font_;  // the help link's, underlined
  // The hint is no control: it is drawn once into image_, at hint_at_.
  TwipSize hint_size_;
  TwipPoint hint_at_;
  TwipSize help_link_size_;
  HWND help_link_ = nullptr;  // child control, destroyed with the window
  HWND tool_tip_ = nullptr;   // owned by the window, destroyed with it
  Bitmap image_;              // the client area as drawn; WM_PAINT copies it
  SIZE image_size_{};
  bool converting_ = false;  // a dropped recording is being converted
  // The program's one help window object, made by the first click on the
  // help link and kept until the program ends.
  std::optional<HelpWindow> help_window_;
};

}  // namespace quorvel
