#include "main_window_win32.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "command_line.h"
#include "command_line_run.h"
#include "conversion_messages.h"
#include "conversion_report.h"
#include "file_services.h"
#include "recording_path_rules.h"
#include "wide_text_win32.h"

namespace quorvel {
namespace {

constexpr wchar_t kCaption[] = L"Quorvel";
constexpr wchar_t kHint[] = L"把mht文件拖拽至此处。";
constexpr wchar_t kHelpLinkCaption[] = L"帮助";
constexpr wchar_t kHelpLinkToolTip[] = L"使用帮助";
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : BaseWindow(instance) { InitCommonControls(); }

// The window goes before the fonts and the image it draws with.
MainWindow::~MainWindow() { Destroy(); }

void MainWindow::CreateWindowAndControls() {
  dpi_ = ScreenDpi();
  font_ = CreateWindowFont(dpi_, false);
  link_font_ = CreateWindowFont(dpi_, true);
  hint_size_ = TextSize(font_.Get(), kHint, dpi_);
  help_link_size_ = TextSize(link_font_.Get(), kHelpLinkCaption, dpi_);

  Create(0, kCaption, kFixedFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);

  const RECT link = PixelRect({}, help_link_size_, dpi_);
  help_link_ = CreateWindowExW(0, L"STATIC", kHelpLinkCaption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY,
                               0, 0, link.right, link.bottom, Handle(), nullptr, Instance(), nullptr);
  if (!help_link_) ThrowLastError("CreateWindowExW");
  SendMessageW(help_link_, WM_SETFONT, reinterpret_cast<WPARAM>(link_font_.Get()), FALSE);

  tool_tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                              Instance(), nullptr);
  if (!tool_tip_) ThrowLastError("CreateWindowExW");
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(help_link_);
  std::wstring tip_text = kHelpLinkToolTip;
  tool.lpszText = tip_text.data();
  if (!SendMessageW(tool_tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    throw std::runtime_error("TTM_ADDTOOLW");
  }

  // Files dropped on the window arrive as WM_DROPFILES.
  DragAcceptFiles(Handle(), TRUE);
}

std::optional<ExitStatus> MainWindow::Load(std::wstring_view command_line) {
  // Any failure from here on ends the program at once; the window never
  // shows. The window is laid out and the hint drawn before the command line
  // is looked at, also when the program then converts and ends. A
  // command-line conversion tells the user of a missing recording only, and
  // of any other failure through its exit status alone.
  try {
    SetOuterSize();
    const MainWindowLayout layout = LayOutMainWindow(ClientSize(), hint_size_, help_link_size_);
    hint_at_ = layout.hint;
    PlaceHelpLink(layout.link);
    DrawHint();
    return RunCommandLine(ArgumentText(FromWide(command_line)), DiskFiles(),
                          [this](Notice notice, std::u16string_view message) {
                            if (notice == Notice::kMissingFile) ShowError(message);
                          });
  } catch (...) {
    return ExitStatus::kStartFailed;
  }
}

void MainWindow::SetOuterSize() {
  const int width = WholePixels(kMainWindowSize.width, dpi_.x);
  const int height = WholePixels(kMainWindowSize.height, dpi_.y);
  if (!SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    ThrowLastError("SetWindowPos");
  }
}

TwipSize MainWindow::ClientSize() const {
  RECT client{};
  if (!GetClientRect(Handle(), &client)) ThrowLastError("GetClientRect");
  return TwipSize{PixelsToTwips(client.right, dpi_.x), PixelsToTwips(client.bottom, dpi_.y)};
}

void MainWindow::PlaceHelpLink(TwipPoint at) {
  const RECT place = PixelRect(at, help_link_size_, dpi_);
  if (!SetWindowPos(help_link_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    ThrowLastError("SetWindowPos");
  }
}

// Draws the hint once into an image of the whole client area, which WM_PAINT
// copies to the screen from then on: the hint survives any covering without
// being drawn again.
void MainWindow::DrawHint() {
  RECT client{};
  if (!GetClientRect(Handle(), &client)) ThrowLastError("GetClientRect");
  WindowDc window_dc(Handle());
  Bitmap image(CreateCompatibleBitmap(window_dc.Get(), client.right, client.bottom));
  if (!image) ThrowLastError("CreateCompatibleBitmap");
  {
    MemoryDc memory(window_dc.Get());
    Selection bitmap(memory.Get(), image.Get());
    FillRect(memory.Get(), &client, GetSysColorBrush(COLOR_WINDOW));
    Selection font(memory.Get(), font_.Get());
    SetBkMode(memory.Get(), TRANSPARENT);
    SetTextColor(memory.Get(), GetSysColor(COLOR_WINDOWTEXT));
    const RECT at = PixelRect(hint_at_, hint_size_, dpi_);
    const std::wstring_view hint = kHint;
    if (!TextOutW(memory.Get(), at.left, at.top, hint.data(), static_cast<int>(hint.size()))) {
      ThrowLastError("TextOutW");
    }
  }
  image_ = std::move(image);
  image_size_ = SIZE{client.right, client.bottom};
}

void MainWindow::Show(int show_command) {
  ShowWindow(Handle(), show_command);
  UpdateWindow(Handle());
}

void MainWindow::ShowError(std::u16string_view text) {
  MessageBoxW(Handle(), ToWide(text).c_str(), ToWide(messages::kErrorTitle).c_str(), MB_ICONSTOP | MB_OK);
}

// Only the first dropped path counts; the conversion runs to its end before
// the window handles anything else. A failure, a missing recording included,
// is reported in a box and the window waits for the next drop.
void MainWindow::OnDropFiles(HDROP drop) {
  std::wstring first;
  {
    DroppedFiles files(drop);
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) < 1) return;
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    first.resize(length + 1);
    first.resize(DragQueryFileW(drop, 0, first.data(), length + 1));
  }
  const std::u16string path = FromWide(first);
  if (!IsDroppedRecordingPath(path)) return;
  // The message box of a running conversion still dispatches messages; a drop
  // that arrives meanwhile is ignored, so conversions never nest.
  if (converting_) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(converting_);
  const ConversionReport report = RunConversion(DiskFiles(), path);
  if (!report.message.empty()) ShowError(report.message);
}

void MainWindow::OnClose() {
  help_window_.reset();
  PostQuitMessage(ExitCode(ExitStatus::kOk));
  Destroy();
}

void MainWindow::OnHelpLinkClicked() {
  if (!help_window_) help_window_.emplace(Instance());
  try {
    help_window_->Show();
  } catch (const std::exception&) {
    ShowError(messages::kCannotOpenHelp);
  }
}

void MainWindow::OnPaint() {
  PaintSession paint(Handle());
  if (!image_) return;
  try {
    MemoryDc memory(paint.Dc());
    Selection bitmap(memory.Get(), image_.Get());
    BitBlt(paint.Dc(), 0, 0, image_size_.cx, image_size_.cy, memory.Get(), 0, 0, SRCCOPY);
  } catch (const std::exception&) {
    // Nothing to paint with now; the next WM_PAINT tries again.
  }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      if (image_) return 1;  // the image covers the whole client area
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lparam) == help_link_ && (HIWORD(wparam) == STN_CLICKED || HIWORD(wparam) == STN_DBLCLK)) {
        OnHelpLinkClicked();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == help_link_) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, kLinkColour);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == help_link_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wparam, lparam);
}

}  // namespace quorvel
