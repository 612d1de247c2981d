/*
 * Runs a probe program under Wine and reads back what it reports. Each WindowProbe call starts the
 * probe with a subcommand ("windows", "launch" or "hold") and gives it an output file in the
 * scratch folder named after the object's run counter, so no two runs share a file. Windows parses
 * the report with ParseProbeOutput: a "window" line opens a record, the key-value lines after it
 * fill that record in, and an "end" line marks the report complete.
 */
#include "window_probe.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvel::gui {
namespace {

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash followed by n or r becomes a newline or carriage return, one followed by any
    // other character becomes that character, and a lone trailing backslash is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

Rect ParseRect(const std::string& text) {
  std::istringstream in(text);
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  in >> left >> top >> right >> bottom;
  // The probe writes left, top, right, bottom; e.g. "10 20 110 70" becomes {10, 20, 100, 50}.
  // Missing or unreadable numbers stay 0.
  return Rect{left, top, right - left, bottom - top};
}

std::vector<std::string> SplitAtTabs(std::string_view text) {
  // Starts with one field, so n tabs give n + 1 fields and empty text gives one empty field.
  std::vector<std::string> fields(1);
  for (const char ch : text) {
    if (ch == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += ch;
    }
  }
  return fields;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool ProbedControl::IsStatic() const { return class_name == "Static" || class_name == "STATIC"; }
bool ProbedControl::IsButton() const { return class_name == "Button" || class_name == "BUTTON"; }

bool ProbedWindow::HasTaskBarButton() const {
  // A tool window never has a button; otherwise an unowned window, or one with the app-window
  // style, has one.
  if (ex_style & kWsExToolWindow) return false;
  return owner == "0" || (ex_style & kWsExAppWindow) != 0;
}

std::optional<std::vector<ProbedWindow>> ParseProbeOutput(std::string_view output) {
  std::vector<ProbedWindow> windows;
  std::istringstream in{std::string(output)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a report that reaches its end line counts; running out of lines first gives nullopt.
    if (line == "end") return windows;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string key = line.substr(0, space);
    const std::string value = line.substr(space + 1);
    if (key == "window") {
      windows.emplace_back().handle = value;
      continue;
    }
    // Anything before the first window is Wine's, not the probe's.
    if (windows.empty()) continue;
    ProbedWindow& window = windows.back();
    if (key == "title") {
      window.title = Unescaped(value);
    } else if (key == "class") {
      window.class_name = Unescaped(value);
    } else if (key == "style") {
      // Malformed hex makes stoul throw rather than yield nullopt.
      window.style = std::stoul(value, nullptr, 16);
    } else if (key == "exstyle") {
      window.ex_style = std::stoul(value, nullptr, 16);
    } else if (key == "owner") {
      window.owner = value;
    } else if (key == "owner-visible") {
      window.owner_visible = value == "1";
    } else if (key == "rect") {
      window.rect = ParseRect(value);
    } else if (key == "child") {
      const std::vector<std::string> fields = SplitAtTabs(value);
      // A child line needs exactly four tab-separated fields, or it is skipped.
      if (fields.size() != 4) continue;
      window.controls.push_back(
          ProbedControl{Unescaped(fields[0]), std::stoul(fields[1], nullptr, 16), ParseRect(fields[2]),
                        Unescaped(fields[3])});
    }
  }
  return std::nullopt;
}

WindowProbe::WindowProbe(std::string wine_run, std::string probe, std::filesystem::path scratch)
    : wine_run_(std::move(wine_run)), probe_(std::move(probe)), scratch_(std::move(scratch)) {
  std::filesystem::create_directories(scratch_);
}

std::vector<ProbedWindow> WindowProbe::Windows(std::string_view title) {
  const auto output = scratch_ / ("probe-" + std::to_string(++runs_) + ".txt");
  WineProgram program(wine_run_, probe_, {"windows"}, output.string());
  const std::optional<int> status = program.WaitForExit(std::chrono::seconds(30));
  const std::string text = ReadAll(output);
  const auto windows = ParseProbeOutput(text);
  // A timeout leaves status empty, which fails the comparison and throws, as does a report without
  // its end line.
  if (status != 0 || !windows) throw std::runtime_error("the window probe failed; it wrote: " + text);
  std::vector<ProbedWindow> titled;
  for (const ProbedWindow& window : *windows) {
    if (window.title == title) titled.push_back(window);
  }
  return titled;
}

std::unique_ptr<WineProgram> WindowProbe::Launch(const std::string& command_line,
                                                 const std::filesystem::path& folder) {
  const auto file = scratch_ / ("command-line-" + std::to_string(++runs_) + ".txt");
  {
    std::ofstream out(file, std::ios::binary);
    // The folder's Windows path goes on the first line and the command line after it; the stream
    // closes at the end of the block, so the file is complete before the probe starts.
    out << WindowsPath(folder) << '\n' << command_line;
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  return std::make_unique<WineProgram>(wine_run_, probe_, std::vector<std::string>{"launch", WindowsPath(file)},
                                       (scratch_ / "launch-output.txt").string());
}

std::unique_ptr<WineProgram> WindowProbe::Hold(const std::filesystem::path& file, std::chrono::milliseconds hold) {
  const auto output = scratch_ / ("hold-" + std::to_string(++runs_) + ".txt");
  auto program = std::make_unique<WineProgram>(
      wine_run_, probe_, std::vector<std::string>{"hold", WindowsPath(file), std::to_string(hold.count())},
      output.string());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 20 ms until the probe reports that it holds the file, so the caller's next step
  // runs while the file is held; the probe exiting first, or 30 seconds passing, throws.
  while (ReadAll(output).find("holding") == std::string::npos) {
    if (!program->Running() || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the probe could not hold " + file.string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return program;
}

}  // namespace quorvel::gui
