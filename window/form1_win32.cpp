/*
 * Runs the main window's life: creating the window and its controls, sizing and drawing it at
 * load, the command-line conversion, drops, help-link clicks, painting and closing.
 * CreateWindowAndControls must come before Form_Load, which uses the handle, dpi_ and the label
 * sizes it sets. DrawHint draws the client area once into image_, and Paint only copies that
 * image. Both conversion paths set conversion_.RecordingPath, call AnalyseRecording, and pass the
 * outcome to Report.
 */
#include "form1_win32.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "command_line.h"
#include "conversion_error.h"
#include "conversion_messages.h"
#include "exit_status.h"
#include "file_services.h"
#include "program_icon_win32.h"
#include "recording_path_rules.h"

namespace quorvel {
namespace {

constexpr wchar_t kCaption[] = L"Quorvel";
constexpr wchar_t kLabel1Caption[] = L"把mht文件拖拽至此处。";
constexpr wchar_t kLabel2Caption[] = L"帮助";
constexpr wchar_t kLabel2ToolTip[] = L"使用帮助";
// Fixed thin frame; icon, caption and close button only.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

}  // namespace

Form1::Form1(HINSTANCE instance) : BaseWindow(instance), conversion_(DiskFiles()) {}

// Destroying the window here, rather than leaving it to ~BaseWindow, means it goes while Form1's
// members still exist, because member destructors run before the base class destructor.
Form1::~Form1() {
  help_window_.reset();
  Destroy();
}

void Form1::DescribeClass(WNDCLASSEXW& window_class) {
  window_class.hIcon = ProgramIcon(window_class.hInstance, false);
  window_class.hIconSm = ProgramIcon(window_class.hInstance, true);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

void Form1::Form_Initialize() { InitCommonControls(); }

void Form1::CreateWindowAndControls() {
  dpi_ = ScreenDpi();
  font_ = CreateWindowFont(dpi_, false);
  link_font_ = CreateWindowFont(dpi_, true);
  label1_size_ = TextSize(font_.Get(), kLabel1Caption, dpi_);
  label2_size_ = TextSize(link_font_.Get(), kLabel2Caption, dpi_);

  Create(0, kCaption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);

  // Label2 is created at the origin with its final size; PlaceLabel2 moves it once Form_Load has
  // the layout.
  const RECT label2 = PixelRect({}, label2_size_, dpi_);
  label2_ = CreateWindowExW(0, L"STATIC", kLabel2Caption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY,
                            0, 0, label2.right, label2.bottom, Handle(), nullptr, Instance(), nullptr);
  if (!label2_) ThrowLastError("CreateWindowExW");
  SendMessageW(label2_, WM_SETFONT, reinterpret_cast<WPARAM>(link_font_.Get()), FALSE);

  tool_tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                              Instance(), nullptr);
  if (!tool_tip_) ThrowLastError("CreateWindowExW");
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // With TTF_IDISHWND, uId is the control's handle. With TTF_SUBCLASS, the tooltip watches the
  // control's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(label2_);
  // A writable copy, since lpszText is a non-const pointer.
  std::wstring tip_text = kLabel2ToolTip;
  tool.lpszText = tip_text.data();
  if (!SendMessageW(tool_tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    throw std::runtime_error("TTM_ADDTOOLW");
  }

  // Files dropped on the window arrive as WM_DROPFILES.
  DragAcceptFiles(Handle(), TRUE);
}

std::optional<int> Form1::Form_Load(std::wstring_view command_line) {
  // 1. From here on, any failure, the whole command-line conversion included,
  // ends the program at once and without a word; the window never shows.
  try {
    SetOuterSize();  // 2
    const MainWindowLayout layout = LayOutMainWindow(ClientSize(), label1_size_, label2_size_);
    label1_at_ = layout.hint;  // 3
    PlaceLabel2(layout.link);  // 4
    DrawHint();                // 5, 6
    return ConvertCommandLineRecording(command_line);  // 7 to 11
  } catch (const ConversionError&) {
    return kExitNotConverted;
  } catch (...) {
    return kExitStartFailed;
  }
}

void Form1::SetOuterSize() {
  // This sets the outer size, frame included. The client size follows from the frame, and
  // ClientSize reads it back for the layout.
  const int width = WholePixels(kMainWindowSize.width, dpi_.x);
  const int height = WholePixels(kMainWindowSize.height, dpi_.y);
  if (!SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    ThrowLastError("SetWindowPos");
  }
}

TwipSize Form1::ClientSize() const {
  RECT client{};
  if (!GetClientRect(Handle(), &client)) ThrowLastError("GetClientRect");
  return TwipSize{PixelsToTwips(client.right, dpi_.x), PixelsToTwips(client.bottom, dpi_.y)};
}

void Form1::PlaceLabel2(TwipPoint at) {
  const RECT place = PixelRect(at, label2_size_, dpi_);
  if (!SetWindowPos(label2_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    ThrowLastError("SetWindowPos");
  }
}

// Draws the hint once into an image of the whole client area, which WM_PAINT
// copies to the screen from then on: the hint survives any covering without
// being drawn again.
void Form1::DrawHint() {
  RECT client{};
  if (!GetClientRect(Handle(), &client)) ThrowLastError("GetClientRect");
  WindowDc window_dc(Handle());
  // The bitmap is made compatible with the window's DC, not the memory DC: a fresh memory DC holds
  // a one-pixel monochrome bitmap, so a bitmap made from it would be monochrome.
  Bitmap image(CreateCompatibleBitmap(window_dc.Get(), client.right, client.bottom));
  if (!image) ThrowLastError("CreateCompatibleBitmap");
  {
    MemoryDc memory(window_dc.Get());
    Selection bitmap(memory.Get(), image.Get());
    // A new compatible bitmap's contents are undefined, so the whole image is filled first.
    FillRect(memory.Get(), &client, GetSysColorBrush(COLOR_WINDOW));
    Selection font(memory.Get(), font_.Get());
    SetBkMode(memory.Get(), TRANSPARENT);
    SetTextColor(memory.Get(), GetSysColor(COLOR_WINDOWTEXT));
    const RECT at = PixelRect(label1_at_, label1_size_, dpi_);
    const std::wstring_view caption = kLabel1Caption;
    if (!TextOutW(memory.Get(), at.left, at.top, caption.data(), static_cast<int>(caption.size()))) {
      ThrowLastError("TextOutW");
    }
  }
  // image_ is set only after every step has succeeded. After a throw it stays empty, and
  // WM_ERASEBKGND falls back to the default erase.
  image_ = std::move(image);
  image_size_ = SIZE{client.right, client.bottom};
}

std::optional<int> Form1::ConvertCommandLineRecording(std::wstring_view command_line) {
  // No arguments, or arguments CommandLineRecordingPath rejects, give nullopt, and the window is
  // shown. Otherwise the result is 0 when the file was written and 1 when it was not.
  const std::u16string arguments = ArgumentText(FromWide(command_line));
  if (arguments.empty()) return std::nullopt;
  const std::optional<std::u16string> path = CommandLineRecordingPath(arguments, DiskFiles());
  if (!path) return std::nullopt;
  conversion_.RecordingPath = *path;
  return Report(conversion_.AnalyseRecording()) ? kExitOk : kExitNotConverted;
}

void Form1::Show(int show_command) {
  ShowWindow(Handle(), show_command);
  UpdateWindow(Handle());
}

bool Form1::Report(ConversionOutcome outcome) {
  // Outcomes other than kMissingFile that are not kWritten show nothing here and return false.
  if (outcome == ConversionOutcome::kMissingFile) ShowError(messages::kMissingFile);
  return outcome == ConversionOutcome::kWritten;
}

void Form1::ShowError(std::u16string_view text) {
  MessageBoxW(Handle(), ToWide(text).c_str(), ToWide(messages::kErrorTitle).c_str(), MB_ICONSTOP | MB_OK);
}

// Only the first dropped path counts; the conversion runs to its end before
// the window handles anything else. A failure is reported and the window
// waits for the next drop.
void Form1::Form_OLEDragDrop(HDROP drop) {
  std::wstring first;
  {
    // The scope ends before the conversion, so DragFinish releases the drop as soon as the path is
    // copied.
    DroppedFiles files(drop);
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) < 1) return;
    // The returned length leaves out the terminator. For "C:\a.mht" it is 8, the buffer gets 9,
    // and the resize to the 8 copied characters drops the terminator.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    first.resize(length + 1);
    first.resize(DragQueryFileW(drop, 0, first.data(), length + 1));
  }
  std::u16string path = FromWide(first);
  if (!IsDroppedRecordingPath(path)) return;
  // The message box of a running conversion still dispatches messages; a drop
  // that arrives meanwhile is ignored, so conversions never nest.
  if (converting_) return;
  // Clears converting_ on every way out of the method, a thrown exception included.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(converting_);
  conversion_.RecordingPath = std::move(path);
  // Exceptions that are not std::exception reach BaseWindow's WindowProc, which ends the message
  // loop.
  try {
    Report(conversion_.AnalyseRecording());
  } catch (const ConversionError& error) {
    ShowError(error.Message());
  } catch (const std::exception&) {
    ShowError(messages::kCannotConvertThisFile);
  }
}

// Destroy unbinds the window before destroying it, so the WM_DESTROY that follows never reaches
// HandleMessage; that is why the quit message is posted here.
void Form1::Form_Unload() {
  help_window_.reset();
  PostQuitMessage(kExitOk);
  Destroy();
}

void Form1::Label2_Click() {
  // If Show throws, help_window_ is kept, so the next click tries again with the same object.
  if (!help_window_) help_window_.emplace(Instance());
  try {
    help_window_->Show();
  } catch (const std::exception&) {
    ShowError(messages::kCannotOpenHelp);
  }
}

void Form1::Paint() {
  // BeginPaint and EndPaint run even when there is no image, so the update region is validated and
  // WM_PAINT does not keep coming.
  PaintSession paint(Handle());
  if (!image_) return;
  try {
    MemoryDc memory(paint.Dc());
    Selection bitmap(memory.Get(), image_.Get());
    // Copies the whole image whatever the update region is.
    BitBlt(paint.Dc(), 0, 0, image_size_.cx, image_size_.cy, memory.Get(), 0, 0, SRCCOPY);
  } catch (const std::exception&) {
    // Nothing to paint with now; the next WM_PAINT tries again.
  }
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Returning nonzero reports the background as erased, so nothing paints over the area before
      // the image is copied.
      if (image_) return 1;  // the image covers the whole client area
      break;
    case WM_DROPFILES:
      Form_OLEDragDrop(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_COMMAND:
      // These notifications arrive only because Label2 has SS_NOTIFY. Counting STN_DBLCLK as well
      // means a quick second click opens help too.
      if (reinterpret_cast<HWND>(lparam) == label2_ && (HIWORD(wparam) == STN_CLICKED || HIWORD(wparam) == STN_DBLCLK)) {
        Label2_Click();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == label2_) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, kLinkColour);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_SETCURSOR:
      // For WM_SETCURSOR, wparam is the window under the cursor.
      if (reinterpret_cast<HWND>(wparam) == label2_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // Not passed to DefWindowProcW: Form_Unload does the closing itself.
      Form_Unload();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kExitOk);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wparam, lparam);
}

}  // namespace quorvel
