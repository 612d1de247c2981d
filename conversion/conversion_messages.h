// Every text the program shows the user in a message box or on a terminal:
// the missing-file box, the window's own boxes and each failure of a
// conversion, in one short sentence that says which file failed and why.
#pragma once

#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel::messages {

// The title of every message box.
inline constexpr std::u16string_view kErrorTitle = u"错误";
inline constexpr std::u16string_view kMissingFile = u"文件不存在。";
// The window's own boxes: a drop that failed for no reason the conversion
// names, and a help window that could not open.
inline constexpr std::u16string_view kCannotConvertThisFile = u"无法转换这个文件。";
inline constexpr std::u16string_view kCannotOpenHelp = u"无法打开使用帮助。";
// The native command-line driver, given no recording.
inline constexpr std::u16string_view kCommandLineUsage = u"用法：quorvel <录制文件.mht>";

// Failures of a conversion. The first and the last name the cause when the
// system told it (WithCause).
inline constexpr std::u16string_view kCannotReadRecording = u"无法读取录制文件";
inline constexpr std::u16string_view kCannotConvertRecording = u"无法转换录制文件。";
inline constexpr std::u16string_view kCannotCreateTempFile = u"无法创建临时文件 Temp.txt。";
inline constexpr std::u16string_view kCannotCreateTempFileInEitherFolder =
    u"无法在程序文件夹或临时文件夹中创建临时文件 Temp.txt。";
inline constexpr std::u16string_view kTempFileDiskFull = u"磁盘已满，无法写入临时文件 Temp.txt。";
inline constexpr std::u16string_view kCannotWriteTempFile = u"无法写入临时文件 Temp.txt。";
inline constexpr std::u16string_view kCannotDeleteTempFile = u"无法删除临时文件 Temp.txt。";
// The user's own folder in the temporary folder (native build) is a link, or
// others may use it.
inline constexpr std::u16string_view kUnsafeTempFolder =
    u"无法使用临时文件夹：其中的 quorvel 文件夹不是只属于当前用户的文件夹。";
inline constexpr std::u16string_view kRecordingIncomplete = u"录制文件不完整，请重新复制或解压后再试。";
inline constexpr std::u16string_view kNoMouseSteps = u"录制中没有鼠标步骤。";
inline constexpr std::u16string_view kTooManySteps = u"录制中的步骤太多。";
inline constexpr std::u16string_view kMacroFileDiskFull = u"磁盘已满，无法写入宏文件。";
inline constexpr std::u16string_view kCannotWriteMacroFile = u"无法写入宏文件";
inline constexpr std::u16string_view kOutOfMemory = u"内存不足，无法转换录制文件。";

// "无法读取录制文件" and a cause give "无法读取录制文件：没有访问权限。";
// a cause the user cannot act on gives the plain "无法读取录制文件。".
inline std::u16string WithCause(std::u16string_view failure, FileFailure cause) {
  std::u16string text(failure);
  switch (cause) {
    case FileFailure::kAccessDenied:
      text += u"：没有访问权限。";
      break;
    case FileFailure::kInUse:
      text += u"：文件正被其他程序使用。";
      break;
    case FileFailure::kNotFound:
      text += u"：找不到文件。";
      break;
    case FileFailure::kDiskFull:
      text += u"：磁盘已满。";
      break;
    case FileFailure::kReadOnly:
      text += u"：文件是只读的。";
      break;
    case FileFailure::kUnsafeFolder:
    case FileFailure::kAlreadyExists:
    case FileFailure::kOther:
      text += u"。";
      break;
  }
  return text;
}

}  // namespace quorvel::messages
