// Quorvel.exe running under Wine as a child process of the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::gui {

// The path as a Windows program sees it through Wine's drive Z:.
std::string WindowsPath(const std::filesystem::path& path);

class WineProgram {
 public:
  // Starts `exe` through cmake/wine-run.sh with these arguments, which Wine
  // joins into the Windows command line (quoting any that hold a space).
  // Its output goes to the end of `log`: Wine's helper processes outlive the
  // program and would otherwise hold the test's own output open.
  // Throws std::runtime_error when the process cannot be started.
  WineProgram(const std::string& wine_run, const std::string& exe, const std::vector<std::string>& arguments,
              const std::string& log);
  // Kills the process when it is still running.
  ~WineProgram();
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;

  // The exit status once the process has ended within `timeout` (128 plus
  // the signal when a signal ended it); nothing when it is still running.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running();

 private:
  bool Reap(int options);

  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace quorvel::gui
