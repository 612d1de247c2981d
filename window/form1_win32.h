// The main window: the drop hint, the help link, the two ways a recording
// comes in (the command line and a file drop), and the end of the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "base_window_win32.h"
#include "form2_win32.h"
#include "handles_win32.h"
#include "layout.h"
#include "recording_conversion.h"
#include "screen_win32.h"

namespace quorvel {

class Form1 final : public BaseWindow<Form1> {
 public:
  explicit Form1(HINSTANCE instance);
  ~Form1();

  // Before the window exists.
  void Form_Initialize();

  // Makes the window and its controls, all hidden but Label2, the window
  // itself not yet shown. Throws when the system refuses.
  void CreateWindowAndControls();

  // The load event, given the process's full command line. Returns the exit
  // status when the program ends here (a command-line conversion, or any
  // failure), nothing when the window is to be shown.
  std::optional<int> Form_Load(std::wstring_view command_line);

  void Show(int show_command);

  static const wchar_t* ClassName() { return L"QuorvelForm1"; }
  static void DescribeClass(WNDCLASSEXW& window_class);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void SetOuterSize();
  TwipSize ClientSize() const;
  void PlaceLabel2(TwipPoint at);
  void DrawHint();
  std::optional<int> ConvertCommandLineRecording(std::wstring_view command_line);

  void Form_OLEDragDrop(HDROP drop);
  void Form_Unload();
  void Label2_Click();
  void ShowError(std::u16string_view text);
  // Shows the missing-file box for that outcome; true when written.
  bool Report(ConversionOutcome outcome);
  void Paint();

  RecordingConversion conversion_;
  Dpi dpi_;
  Font font_;       // the window's font: the hint and Label1
  Font link_font_;  // Label2's, underlined
  // Label1 is never shown: only its caption, size and place are used.
  TwipSize label1_size_;
  TwipPoint label1_at_;
  TwipSize label2_size_;
  HWND label2_ = nullptr;   // child control, destroyed with the window
  HWND tool_tip_ = nullptr; // owned by the window, destroyed with it
  Bitmap image_;            // the client area as drawn; WM_PAINT copies it
  SIZE image_size_{};
  bool converting_ = false;  // a dropped recording is being converted
  // The program's one help window object, made by the first click on the
  // help link and kept until the program ends.
  std::optional<Form2> help_window_;
};

}  // namespace quorvel
