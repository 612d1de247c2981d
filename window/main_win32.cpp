// Quorvel.exe: converts the recording named on its command line, or opens
// the main window and converts every recording dropped on it.
#include <windows.h>

#include "exit_status.h"
#include "main_window_win32.h"

namespace {

int RunMessageLoop() {
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : quorvel::ExitCode(quorvel::ExitStatus::kUnexpectedFailure);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show_command) {
  using namespace quorvel;
  try {
    MainWindow window(instance);
    window.CreateWindowAndControls();
    if (const std::optional<ExitStatus> status = window.Load(GetCommandLineW())) return ExitCode(*status);
    window.Show(show_command);
    return RunMessageLoop();
  } catch (...) {
    // The window never showed: the program ends without a word.
    return ExitCode(ExitStatus::kStartFailed);
  }
}
