/*
 * Writes synthetic recordings as MIME multipart files. Generator writes the header, then an HTML
 * page with an embedded XML step report, then a CSS part, and then, unless dense is set, a slide
 * page per step and base64 screenshot parts. All of it goes through one Sink, which buffers the
 * output and counts the bytes written. The image sizes come from that count, so the screenshots
 * must be written last. One Random seeded from the shape drives every choice, so the same shape
 * gives the same file. WriteAsciiFreeLine writes a single line of three-byte UTF-8 characters
 * instead.
 */
#include "recording_generator.h"

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::bench {
namespace {

// Each part opens with "--" and this boundary, and the file ends with "--", the boundary and "--".
constexpr std::string_view kBoundary = "=_NextPart_SMP_1d9f3c2a7b4e5d60_8c41f2a7";
constexpr std::string_view kEol = "\r\n";

// splitmix64: fast, and the same file for the same seed on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed step and mixes it, so a seed fixes the whole sequence.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // Modulo the span gives an inclusive range: Between(0, 5) is Next() % 6 plus 0. It needs high
    // >= low.
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Next() % N];
  }

 private:
  std::uint64_t state_;
};

// Lets the unique_ptr close the file when a Sink is destroyed without Finish, for example after a
// write threw.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Buffered writer that counts what it wrote.
class Sink {
 public:
  // Opens in binary mode so CRLF line ends go out unchanged.
  explicit Sink(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) throw std::runtime_error("cannot create " + path.string());
    // A flush happens only after the buffer reaches kChunk, so the last append can overshoot it.
    // The extra room keeps most appends from reallocating.
    buffer_.reserve(kChunk + 4096);
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // written_ counts bytes accepted, including those still in the buffer.
  Sink& operator<<(std::string_view text) {
    buffer_.append(text);
    written_ += text.size();
    if (buffer_.size() >= kChunk) Flush();
    return *this;
  }
  Sink& operator<<(std::int64_t number) { return *this << std::string_view(std::to_string(number)); }
  std::uint64_t Written() const { return written_; }

  // The pointer is released before fclose, so the deleter cannot close the file a second time and
  // a close failure can throw.
  void Finish() {
    Flush();
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0) throw std::runtime_error("cannot finish the recording");
  }

 private:
  // 1,048,576 bytes per write.
  static constexpr std::size_t kChunk = 1 << 20;
  // A short write throws; an empty buffer writes nothing.
  void Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size())
      throw std::runtime_error("cannot write the recording");
    buffer_.clear();
  }

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

// Fills a step's program attributes, and its first UIAStack level uses window_class and
// window_name.
struct Program {
  std::string_view file_name;
  std::string_view description;
  std::string_view company;
  std::string_view version;
  std::string_view command_line;
  std::string_view window_class;
  std::string_view window_name;
};

// Picked uniformly per step; an entry's index also gives its pid.
constexpr std::array<Program, 5> kPrograms{{
    {"EXPLORER.EXE", "Windows 资源管理器", "Microsoft Corporation", "10.0.19041.3636 (WinBuild.160101.0800)",
     "C:\\WINDOWS\\Explorer.EXE", "CabinetWClass", "下载 - 文件资源管理器"},
    {"CHROME.EXE", "Google Chrome", "Google LLC", "120.0.6099.130",
     "C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe --profile-directory=Default",
     "Chrome_WidgetWin_1", "新标签页 - Google Chrome"},
    {"EXCEL.EXE", "Microsoft Excel", "Microsoft Corporation", "16.0.17126.20132",
     "C:\\Program Files\\Microsoft Office\\Root\\Office16\\EXCEL.EXE /dde", "XLMAIN",
     "季度报表.xlsx - Excel"},
    {"NOTEPAD.EXE", "记事本", "Microsoft Corporation", "10.0.19041.3570 (WinBuild.160101.0800)",
     "C:\\WINDOWS\\system32\\notepad.exe D:\\资料\\会议记录.txt", "Notepad", "会议记录.txt - 记事本"},
    {"WECHAT.EXE", "微信", "Tencent", "3.9.8.25",
     "C:\\Program Files (x86)\\Tencent\\WeChat\\WeChat.exe", "WeChatMainWndForPC", "微信"},
}};

// Filler for the long command lines of real recordings.
constexpr std::array<std::string_view, 8> kSwitches{{
    " --type=renderer", " --field-trial-handle=1856,i,8231975406311844113,1270431862235918740,262144",
    " --lang=zh-CN", " --enable-features=msWebView2BrowserHitTransparent",
    " --disable-gpu-compositing", " --renderer-client-id=7", " --launch-time-ticks=28146712310",
    " /prefetch:1"}};

// Control names shared by step descriptions, the main page, slides and UIAStack names.
constexpr std::array<std::string_view, 10> kElements{{
    "确定 (按钮)", "文件(F) (菜单项目)", "地址栏 (编辑)", "搜索 (编辑)", "新建文件夹 (按钮)",
    "Sheet1 (选项卡项目)", "发送(S) (按钮)", "\"Mail\" (超链接)", "关闭 (按钮)", "列表视图 (列表)"}};

constexpr std::array<std::string_view, 6> kControlTypes{{"窗口", "窗格", "按钮", "编辑", "列表", "菜单项目"}};

enum class StepKind { kMouse, kKeyboard, kComment };

// action goes into <Action>, verb follows the element in <Description>, and weight is the entry's
// share of the draw.
struct ActionKind {
  std::string_view action;
  std::string_view verb;
  int weight;
};

// Roughly the mix of a real session; the drag start is followed by its end.
constexpr std::array<ActionKind, 11> kActions{{
    {"鼠标左键单击", "上左键单击", 560},
    {"键盘输入", "中键盘输入", 120},
    {"鼠标左键双击", "上左键双击", 60},
    {"鼠标右键单击", "上右键单击", 50},
    {"鼠标滚轮向下滚动", "上滚轮向下滚动", 50},
    {"鼠标滚轮向上滚动", "上滚轮向上滚动", 30},
    {"鼠标拖动开始", "上开始拖动", 40},
    {"鼠标中键单击", "上中键单击", 10},
    {"鼠标右键双击", "上右键双击", 5},
    {"鼠标中键双击", "上中键双击", 5},
    {"鼠标滚轮向右滚动", "上滚轮向右滚动", 10},
}};
// The action weights add up to 940, so with this share the draw runs over 960 values, and 20 of
// them give a comment step.
constexpr int kCommentWeight = 20;
// With weight 0 it is never drawn; PickAction returns it only for the step after a drag start.
constexpr ActionKind kDragEnd{"鼠标拖动结束", "上结束拖动", 0};

// Wraps at a day and leaves the hour unpadded: 34,205 seconds gives "9:30:05", and 86,405 gives
// "0:00:05".
std::string TimeText(std::int64_t seconds) {
  seconds %= 86'400;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

// Pads to four digits, so 7 gives "0007". Larger numbers keep all their digits: 32767 gives
// "32767".
std::string Number4(std::int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", number);
  return text;
}

class Generator {
 public:
  Generator(const std::filesystem::path& path, const RecordingShape& shape)
      : out_(path), shape_(shape), random_(shape.seed) {}

  // Dense recordings end after the CSS part and have no slides or screenshots.
  RecordingStats Run() {
    Header();
    MainPage();
    Part("text/css", "main.css", false);
    out_ << "body { font-family: \"Microsoft YaHei\", sans-serif; margin: 0; }" << kEol
         << ".step { border-bottom: 1px solid #ccc; padding: 8px; }" << kEol
         << ".screenshot { max-width: 100%; }" << kEol << kEol;
    if (!shape_.dense) {
      for (std::int32_t i = 1; i <= shape_.steps; ++i) Slide(i);
      Screenshots();
    }
    out_ << "--" << kBoundary << "--";
    out_.Finish();
    // Finish has flushed everything, so Written is the file's size.
    stats_.bytes = out_.Written();
    return stats_;
  }

 private:
  // The boundary parameter sits on a continuation line that starts with a tab.
  void Header() {
    out_ << "From:" << kEol << "Subject:" << kEol << "Date:" << kEol << "MIME-Version: 1.0" << kEol
         << "Content-Type: multipart/related; type=\"text/html\";" << kEol << "\tboundary=\"" << kBoundary
         << "\"" << kEol << kEol << "This is a multi-part message in MIME format." << kEol << kEol;
  }

  // The blank line ends the part's headers; only image parts add the base64 transfer-encoding
  // header.
  void Part(std::string_view type, std::string_view location, bool base64) {
    out_ << "--" << kBoundary << kEol << "Content-Type: " << type << kEol;
    if (base64) out_ << "Content-Transfer-Encoding: base64" << kEol;
    out_ << "Content-Location: " << location << kEol << kEol;
  }

  void MainPage() {
    Part("text/html; charset=\"UTF-8\"", "main.htm", false);
    out_ << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">" << kEol << "<html>" << kEol
         << "<head>" << kEol << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" << kEol
         << "<title>记录的步骤</title>" << kEol << "<link rel=\"stylesheet\" type=\"text/css\" href=\"main.css\">"
         << kEol << "</head>" << kEol << "<body>" << kEol << "<xml id=\"recordeddata\">" << kEol
         << "<script id=\"myXML\" type=\"text/xml\">" << kEol << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         << kEol << "<Report>" << kEol
         << "  <System OSVersionInfo=\"Microsoft Windows 10 专业版 10.0.19045 64 位\" "
            "ScreenInfo=\"1920x1080\" ProcessorArchitecture=\"x64\" Culture=\"zh-CN\" />"
         << kEol << "  <UserActionData>" << kEol << "    <RecordSession SessionStartTime=\"9:30:05\" ActionCount=\""
         << std::int64_t{shape_.steps} << "\" MissedActionCount=\"0\">" << kEol;
    // Starts at 9:30:05, or 34,205 seconds, to match SessionStartTime, and advances 0 to 5 seconds
    // per step.
    std::int64_t clock = 9 * 3600 + 30 * 60 + 5;
    for (std::int32_t i = 1; i <= shape_.steps; ++i) {
      Step(i, clock);
      clock += random_.Between(0, 5);
    }
    out_ << "    </RecordSession>" << kEol << "  </UserActionData>" << kEol << "</Report>" << kEol << "</script>"
         << kEol << "</xml>" << kEol;
    // The per-step divs draw random elements after all steps are written, so their choices depend
    // on how many numbers the steps consumed.
    for (std::int32_t i = 1; i <= shape_.steps && !shape_.dense; ++i) {
      out_ << "<div class=\"step\" id=\"Step" << std::int64_t{i} << "\"><p>步骤 " << std::int64_t{i}
           << ": 用户在“" << random_.Pick(kElements) << "”上操作</p><a href=\"slide" << Number4(i)
           << ".htm\">下一步</a><img class=\"screenshot\" src=\"screenshot" << Number4(i) << ".JPEG\"></div>"
           << kEol;
    }
    out_ << "</body>" << kEol << "</html>" << kEol << kEol;
  }

  // When a drag start was drawn last time, this call returns the drag end without a draw.
  // Otherwise roll is in 0..959 and each weight is subtracted in turn: a roll of 600 passes the
  // 560 of the first entry and lands in the keyboard entry's 120. Rolls 940 to 959 pass every
  // action and give a comment step, and the returned kActions[0] is then unused by Step.
  const ActionKind& PickAction(StepKind& kind) {
    if (drag_pending_) {
      drag_pending_ = false;
      kind = StepKind::kMouse;
      return kDragEnd;
    }
    int total = kCommentWeight;
    for (const ActionKind& a : kActions) total += a.weight;
    auto roll = static_cast<int>(random_.Between(0, total - 1));
    for (const ActionKind& a : kActions) {
      if (roll < a.weight) {
        kind = a.action == "键盘输入" ? StepKind::kKeyboard : StepKind::kMouse;
        drag_pending_ = a.action == "鼠标拖动开始";
        return a;
      }
      roll -= a.weight;
    }
    kind = StepKind::kComment;
    return kActions[0];
  }

  // Comment steps write a short EachAction with no program attributes, and half of them break the
  // comment over two lines.
  void Step(std::int32_t number, std::int64_t clock) {
    StepKind kind = StepKind::kMouse;
    const ActionKind& action = PickAction(kind);
    const std::string shot = "screenshot" + Number4(number) + ".JPEG";
    if (kind == StepKind::kComment) {
      ++stats_.comment_steps;
      out_ << "      <EachAction ActionNumber=\"" << std::int64_t{number} << "\" Time=\"" << TimeText(clock)
           << "\">" << kEol << "        <UserComment>这里先检查一下表格里的数字";
      if (random_.Between(0, 1) == 1) out_ << kEol << "然后再保存";
      out_ << "</UserComment>" << kEol << "        <ScreenCoordsXYWH>0,0,1920,1080</ScreenCoordsXYWH>" << kEol
           << "        <HighlightXYWH>" << random_.Between(0, 1500) << "," << random_.Between(0, 800)
           << ",320,180</HighlightXYWH>" << kEol << "        <ScreenshotFileName>" << shot
           << "</ScreenshotFileName>" << kEol << "      </EachAction>" << kEol;
      return;
    }
    const Program& program = random_.Pick(kPrograms);
    // The pid follows the program's index: the third entry gets 1000 + 2 × 3137 = 7274.
    const std::int64_t pid = 1000 + static_cast<std::int64_t>(&program - kPrograms.data()) * 3137;
    std::string line = "      <EachAction ActionNumber=\"" + std::to_string(number) + "\" Time=\"" +
                       TimeText(clock) + "\" Pid=\"" + std::to_string(pid) +
                       "\" ProgramId=\"0000f519feec486de87ed73cb92d3cac802400000000\" "
                       "FileId=\"0000a3a9b1e0c7d2f4e5b6a7c8d9e0f1a2b3c4d5e6f7\" FileVersion=\"" +
                       std::string(program.version) + "\" FileDescription=\"" + std::string(program.description) +
                       "\" FileCompany=\"" + std::string(program.company) + "\" FileName=\"" +
                       std::string(program.file_name) + "\" CommandLine=\"" + std::string(program.command_line);
    // Switches are appended while two bytes short of target, so with the closing quote and bracket
    // the line is at least target bytes long. A line already that long gets no switches.
    const auto target = static_cast<std::size_t>(random_.Between(600, 900));
    while (line.size() + 2 < target) line += random_.Pick(kSwitches);
    line += "\">";
    out_ << line << kEol;

    if (kind == StepKind::kKeyboard) {
      ++stats_.keyboard_steps;
    } else {
      ++stats_.mouse_steps;
    }
    const bool typed = kind == StepKind::kKeyboard;
    // The cursor often stays where the step before left it.
    if (typed) {
    } else if (random_.Between(0, 9) >= 3 || number == 1) {
      cursor_x_ = random_.Between(0, 1919);
      cursor_y_ = random_.Between(0, 1079);
    }
    out_ << "        <Description>用户在“" << random_.Pick(kElements) << "”" << action.verb;
    if (typed) out_ << " [... \"季度报表\"]";
    out_ << "</Description>" << kEol << "        <Action>" << action.action << "</Action>" << kEol
         << "        <CursorCoordsXY>";
    if (typed) {
      out_ << "0,0";
    } else {
      out_ << cursor_x_ << "," << cursor_y_;
    }
    out_ << "</CursorCoordsXY>" << kEol << "        <ScreenCoordsXYWH>0,0,1920,1080</ScreenCoordsXYWH>" << kEol;
    // Zero levels give an empty element; otherwise level 0 names the program's window, and deeper
    // levels use a fixed class and random element names.
    const std::int64_t levels = random_.Between(0, 4);
    if (levels == 0) {
      out_ << "        <UIAStack />" << kEol;
    } else {
      out_ << "        <UIAStack>" << kEol;
      for (std::int64_t level = 0; level < levels; ++level) {
        out_ << "          <Level AutomationId=\"" << (level == 0 ? "" : "1001") << "\" ClassName=\""
             << (level == 0 ? program.window_class : std::string_view("DirectUIHWND")) << "\" ControlType=\""
             << random_.Pick(kControlTypes) << "\" Name=\""
             << (level == 0 ? program.window_name : random_.Pick(kElements)) << "\" FrameworkId=\"Win32\" />"
             << kEol;
      }
      out_ << "        </UIAStack>" << kEol;
    }
    out_ << "        <ScreenshotFileName>" << shot << "</ScreenshotFileName>" << kEol << "      </EachAction>"
         << kEol;
  }

  // Each slide starts with the UTF-8 byte-order mark bytes. Its links are clamped: step 1 points
  // back to itself, and the last step points forward to itself.
  void Slide(std::int32_t number) {
    Part("text/html; charset=\"UTF-8\"", "slide" + Number4(number) + ".htm", false);
    out_ << "\xEF\xBB\xBF<html>" << kEol << "<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         << "charset=utf-8\"><title>步骤 " << std::int64_t{number} << "</title></head>" << kEol
         << "<body><div class=\"step\"><p>步骤 " << std::int64_t{number} << "，共 " << std::int64_t{shape_.steps}
         << " 步：用户在“" << random_.Pick(kElements) << "”上操作</p>" << kEol
         << "<p><a href=\"slide" << Number4(number > 1 ? number - 1 : 1) << ".htm\">上一步</a> | <a href=\"slide"
         << Number4(number < shape_.steps ? number + 1 : number) << ".htm\">下一步</a> | <a href=\"main.htm\">"
         << "返回</a></p>" << kEol << "<img class=\"screenshot\" src=\"screenshot" << Number4(number)
         << ".JPEG\" alt=\"屏幕截图\"></div></body>" << kEol << "</html>" << kEol << kEol;
  }

  // Sizes every screenshot so that the file ends near total_bytes; pairs of
  // screenshots differ by a few kilobytes, as real ones do.
  void Screenshots() {
    // With total_bytes set, the room left after the pages is shared evenly among the steps, minus
    // each part's header overhead. The rest is scaled by 57/78, since 57 raw bytes become one
    // 76-character line plus CRLF. For example, 78,140 bytes per step gives 78,000 × 57 / 78 =
    // 57,000 raw bytes.
    std::uint64_t raw = shape_.screenshot_bytes;
    if (shape_.total_bytes != 0 && shape_.steps > 0) {
      constexpr std::uint64_t kPartOverhead = 140;
      const std::uint64_t used = out_.Written() + 64;
      const std::uint64_t room = shape_.total_bytes > used ? shape_.total_bytes - used : 0;
      const std::uint64_t per_step = room / static_cast<std::uint64_t>(shape_.steps);
      raw = per_step > kPartOverhead ? (per_step - kPartOverhead) * 57 / 78 : 0;
    }
    for (std::int32_t i = 1; i <= shape_.steps; ++i) {
      // Odd steps get raw + swing and even steps raw − swing, while a final odd step gets raw, so
      // the total stays steps × raw. With raw 8,000 and 3 steps the sizes are 9,000, 7,000 and
      // 8,000.
      const std::uint64_t swing = raw / 8;
      const std::uint64_t size = (i % 2 == 1 && i < shape_.steps) ? raw + swing
                                 : (i % 2 == 0)                   ? raw - swing
                                                                  : raw;
      Part("image/jpeg", "screenshot" + Number4(i) + ".JPEG", true);
      Base64Jpeg(size);
      out_ << kEol;
    }
  }

  // Writes size random bytes as base64 in lines of 57 bytes each. For size 100 the lines are 76
  // and 60 characters, and the second ends in "==" because 43 bytes leave one byte over.
  void Base64Jpeg(std::uint64_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::array<unsigned char, 20> kJfif{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A,
                                                          0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01,
                                                          0x00, 0x60, 0x00, 0x60, 0x00, 0x00};
    std::uint64_t produced = 0;
    std::string line;
    unsigned char chunk[57];
    while (produced < size) {
      const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(57, size - produced));
      // One Next() fills eight bytes, and a short last chunk leaves the unused high bytes behind.
      for (std::size_t k = 0; k < take; k += 8) {
        const std::uint64_t bits = random_.Next();
        for (std::size_t b = 0; b < 8 && k + b < take; ++b)
          chunk[k + b] = static_cast<unsigned char>(bits >> (8 * b));
      }
      // Overwrites the start of the image with kJfif; this applies only to the first line, while
      // produced is still 0.
      for (std::size_t k = 0; k < take && produced + k < kJfif.size(); ++k)
        chunk[k] = kJfif[static_cast<std::size_t>(produced) + k];
      line.clear();
      for (std::size_t k = 0; k < take; k += 3) {
        const unsigned a = chunk[k];
        const unsigned b = k + 1 < take ? chunk[k + 1] : 0;
        const unsigned c = k + 2 < take ? chunk[k + 2] : 0;
        line += kDigits[a >> 2];
        line += kDigits[((a & 3) << 4) | (b >> 4)];
        // Missing bytes of a final group are written as '=' padding.
        line += k + 1 < take ? kDigits[((b & 15) << 2) | (c >> 6)] : '=';
        line += k + 2 < take ? kDigits[c & 63] : '=';
      }
      out_ << line << kEol;
      produced += take;
    }
  }

  Sink out_;
  RecordingShape shape_;
  Random random_;
  RecordingStats stats_{};
  // Carries a drawn drag start over to the next step.
  bool drag_pending_ = false;
  // The cursor position carries across steps, so a mouse step can repeat the one before it.
  std::int64_t cursor_x_ = 0;
  std::int64_t cursor_y_ = 0;
};

}  // namespace

// Writes CJK code points U+4E00..U+9FA5 as 3-byte UTF-8 with no line end and no ASCII byte. One
// pass is 20,902 characters, or 62,706 bytes. Whole passes are written while they fit, then a
// prefix cut to a multiple of 3, so no character is split. For 10,000,000 bytes, 159 passes make
// 9,970,254 bytes, then 29,745 more bring the total to 9,999,999.
void WriteAsciiFreeLine(const std::filesystem::path& path, std::uint64_t bytes) {
  Sink out(path);
  // The CJK block U+4E00..U+9FA5, all of which code page 936 holds.
  std::string piece;
  for (std::uint32_t code = 0x4E00; code <= 0x9FA5; ++code) {
    // Every code point here lies in the three-byte range, so the lead byte takes the top four
    // bits.
    piece += static_cast<char>(0xE0 | code >> 12);
    piece += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    piece += static_cast<char>(0x80 | (code & 0x3F));
  }
  while (out.Written() + piece.size() <= bytes) out << piece;
  out << std::string_view(piece).substr(0, (bytes - out.Written()) / 3 * 3);
  out.Finish();
}

RecordingStats WriteRecording(const std::filesystem::path& path, const RecordingShape& shape) {
  // Generator counts only the step kinds, so the step total is copied from the shape.
  RecordingStats stats = Generator(path, shape).Run();
  stats.steps = shape.steps;
  return stats;
}

}  // namespace quorvel::bench
