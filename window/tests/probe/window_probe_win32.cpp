// quorvel_window_probe.exe: the desktop tests' view from inside Wine of what
// the X display cannot tell them, run beside Quorvel.exe in the same Wine
// session.
//
//   quorvel_window_probe windows
//     One block per visible top-level window, as UTF-8 lines of "key value":
//       window <handle>           starts a block
//       title <text>
//       class <name>
//       style <hex>               GWL_STYLE
//       exstyle <hex>             GWL_EXSTYLE
//       owner <handle>            GetWindow(GW_OWNER), 0 for none
//       owner-visible <0|1>
//       rect <left> <top> <right> <bottom>      screen coordinates
//       child <class>\t<style hex>\t<left> <top> <right> <bottom>\t<text>
//     then "end". Texts have "\" and line ends escaped as \\, \n and \r.
//
//   quorvel_window_probe launch <file>
//     Starts a program with an exact command line, which `wine` cannot give
//     (it quotes arguments that hold blanks). The UTF-8 file holds the current
//     folder on its first line and the whole command line on its second.
//     Exits with the program's exit status, 255 when it could not start it.
//
//   quorvel_window_probe hold <file> <milliseconds>
//     Holds the file open without sharing, as an editor or a virus scanner
//     may, for that long: writes "holding" once it does, then waits and
//     lets go. Exits 255 when it cannot open the file.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      nullptr);
  return bytes;
}

std::wstring Wide(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
  return text;
}

std::string Escaped(std::wstring_view text) {
  std::string out;
  for (const char ch : Utf8(text)) {
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else {
      out += ch;
    }
  }
  return out;
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::string Hex(unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", value);
  return text;
}

std::string Rectangle(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

std::string HandleText(HWND window) { return Hex(reinterpret_cast<unsigned long long>(window)); }

struct Children {
  HWND parent;
  std::string lines;
};

BOOL CALLBACK AddChild(HWND child, LPARAM children) {
  auto& found = *reinterpret_cast<Children*>(children);
  // EnumChildWindows walks the controls' own children too: only the
  // window's own controls count.
  if (GetAncestor(child, GA_PARENT) != found.parent) return TRUE;
  found.lines += "child " + Escaped(ClassName(child)) + "\t" +
         Hex(static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE))) + "\t" + Rectangle(child) + "\t" +
         Escaped(Text(child)) + "\n";
  return TRUE;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM lines) {
  if (!IsWindowVisible(window)) return TRUE;
  auto& out = *reinterpret_cast<std::string*>(lines);
  const HWND owner = GetWindow(window, GW_OWNER);
  out += "window " + HandleText(window) + "\n";
  out += "title " + Escaped(Text(window)) + "\n";
  out += "class " + Escaped(ClassName(window)) + "\n";
  out += "style " + Hex(static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE))) + "\n";
  out += "exstyle " + Hex(static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE))) + "\n";
  out += "owner " + HandleText(owner) + "\n";
  out += std::string("owner-visible ") + (owner && IsWindowVisible(owner) ? "1" : "0") + "\n";
  out += "rect " + Rectangle(window) + "\n";
  Children children{window, {}};
  EnumChildWindows(window, &AddChild, reinterpret_cast<LPARAM>(&children));
  out += children.lines;
  return TRUE;
}

bool WriteOut(const std::string& bytes) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  return WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

int ListWindows() {
  std::string lines;
  EnumWindows(&AddWindow, reinterpret_cast<LPARAM>(&lines));
  lines += "end\n";
  return WriteOut(lines) ? 0 : 1;
}

class OwnedHandle final {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

int Launch(const wchar_t* file_name) {
  const OwnedHandle file(CreateFileW(file_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) return 255;
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return 255;
  bytes.resize(read);
  const std::size_t line_end = bytes.find('\n');
  if (line_end == std::string::npos) return 255;
  const std::wstring folder = Wide(std::string_view(bytes).substr(0, line_end));
  std::wstring command_line = Wide(std::string_view(bytes).substr(line_end + 1));

  // The program goes when the probe goes, even when the test kills it.
  const OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
  if (!job.Get()) return 255;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      folder.c_str(), &startup, &process)) {
    return 255;
  }
  const OwnedHandle process_handle(process.hProcess);
  const OwnedHandle thread_handle(process.hThread);
  AssignProcessToJobObject(job.Get(), process.hProcess);
  ResumeThread(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 255;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}

int Hold(const wchar_t* file_name, const wchar_t* milliseconds) {
  const OwnedHandle file(CreateFileW(file_name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) return 255;
  if (!WriteOut("holding\n")) return 255;
  Sleep(static_cast<DWORD>(std::wcstoul(milliseconds, nullptr, 10)));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"windows") == 0) return ListWindows();
  if (argc == 3 && std::wcscmp(argv[1], L"launch") == 0) return Launch(argv[2]);
  if (argc == 4 && std::wcscmp(argv[1], L"hold") == 0) return Hold(argv[2], argv[3]);
  std::fputs("usage: quorvel_window_probe windows | launch FILE | hold FILE MILLISECONDS\n", stderr);
  return 2;
}
