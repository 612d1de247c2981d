// What quorvel_window_probe.exe reports from inside the Wine session: the
// Win32 side of the windows on the screen (styles, owners, controls and
// their texts), which the X display does not show.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image.h"
#include "wine_program.h"

namespace quorvel::gui {

// Window style bits, as <windows.h> defines them.
inline constexpr unsigned long kWsMaximizeBox = 0x00010000;
inline constexpr unsigned long kWsMinimizeBox = 0x00020000;
inline constexpr unsigned long kWsThickFrame = 0x00040000;
inline constexpr unsigned long kWsSysMenu = 0x00080000;
inline constexpr unsigned long kWsCaption = 0x00C00000;
inline constexpr unsigned long kWsVisible = 0x10000000;
inline constexpr unsigned long kWsExToolWindow = 0x00000080;
inline constexpr unsigned long kWsExAppWindow = 0x00040000;
inline constexpr unsigned long kSsTypeMask = 0x1F;
inline constexpr unsigned long kSsIcon = 0x03;

struct ProbedControl {
  std::string class_name;
  unsigned long style = 0;
  Rect rect;  // on the screen
  std::string text;

  bool Visible() const { return (style & kWsVisible) != 0; }
  bool IsStatic() const;
  bool IsButton() const;
};

struct ProbedWindow {
  std::string handle;
  std::string title;
  std::string class_name;
  unsigned long style = 0;
  unsigned long ex_style = 0;
  std::string owner;  // "0" for none
  bool owner_visible = false;
  Rect rect;  // on the screen
  std::vector<ProbedControl> controls;

  // The system gives a visible top-level window a task-bar button when it
  // has no owner, or has the app-window style, and is no tool window.
  bool HasTaskBarButton() const;
};

// Parses the probe's "windows" output; nothing when it is cut short.
std::optional<std::vector<ProbedWindow>> ParseProbeOutput(std::string_view output);

class WindowProbe {
 public:
  // `wine_run` is cmake/wine-run.sh, `probe` the cross-built probe, and
  // `scratch` a folder for its output and command-line files.
  WindowProbe(std::string wine_run, std::string probe, std::filesystem::path scratch);

  // The visible top-level windows titled `title`. Throws std::runtime_error
  // when the probe fails.
  std::vector<ProbedWindow> Windows(std::string_view title);

  // Starts the program `command_line` names, with exactly that command line
  // (the program's own name first) and `folder` as its current folder.
  // The process ends with the program's exit status.
  std::unique_ptr<WineProgram> Launch(const std::string& command_line, const std::filesystem::path& folder);

  // Holds the file open without sharing for `hold`, as another program may;
  // returns once it does. Throws std::runtime_error when it cannot.
  std::unique_ptr<WineProgram> Hold(const std::filesystem::path& file, std::chrono::milliseconds hold);

 private:
  std::string wine_run_;
  std::string probe_;
  std::filesystem::path scratch_;
  int runs_ = 0;
};

}  // namespace quorvel::gui
