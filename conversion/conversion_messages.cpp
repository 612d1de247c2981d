/*
 * Builds the sentence shown for a failed conversion. An unsafe temporary folder overrides every
 * step. Otherwise each step has its own sentence; some add a cause ending from CauseEnding, and
 * some switch to a disk-full wording.
 */
#include "conversion_messages.h"

namespace quorvel {

namespace {

// The sentence's ending that names the cause.
std::u16string_view CauseEnding(FileFailure cause) {
  // Causes the user can act on get a named ending; the others fall through to a plain full stop.
  switch (cause) {
    case FileFailure::kAccessDenied:
      return u"：没有访问权限。";
    case FileFailure::kInUse:
      return u"：文件正被其他程序使用。";
    case FileFailure::kNotFound:
      return u"：找不到文件。";
    case FileFailure::kDiskFull:
      return u"：磁盘已满。";
    case FileFailure::kReadOnly:
      return u"：文件是只读的。";
    case FileFailure::kUnsafeFolder:
    case FileFailure::kAlreadyExists:
    case FileFailure::kOther:
      break;
  }
  return u"。";
}

}  // namespace

// For kReadingRecording with kAccessDenied, "无法读取录制文件" plus "：没有访问权限。"; with kOther, it ends in
// just "。".
std::u16string FailureMessage(ConversionStep step, FileFailure cause) {
  // The user's own folder in the temporary folder (native build) is a link,
  // or others may use it: whichever step found it.
  if (cause == FileFailure::kUnsafeFolder) return u"无法使用临时文件夹：其中的 quorvel 文件夹不是只属于当前用户的文件夹。";
  // Only the three temp-file steps and the macro-file step check this; reading the recording gets
  // its disk-full ending through CauseEnding.
  const bool disk_full = cause == FileFailure::kDiskFull;
  switch (step) {
    case ConversionStep::kReadingRecording:
      return u"无法读取录制文件" + std::u16string(CauseEnding(cause));
    case ConversionStep::kDecodingRecording:
      return u"无法转换录制文件。";
    case ConversionStep::kCreatingTempFile:
      return disk_full ? u"磁盘已满，无法写入临时文件 Temp.txt。" : u"无法创建临时文件 Temp.txt。";
    case ConversionStep::kCreatingTempFileInEitherFolder:
      return disk_full ? u"磁盘已满，无法写入临时文件 Temp.txt。"
                       : u"无法在程序文件夹或临时文件夹中创建临时文件 Temp.txt。";
    case ConversionStep::kWritingTempFile:
      return disk_full ? u"磁盘已满，无法写入临时文件 Temp.txt。" : u"无法写入临时文件 Temp.txt。";
    case ConversionStep::kDeletingTempFile:
      return u"无法删除临时文件 Temp.txt。";
    case ConversionStep::kReadingDataBlock:
      return u"录制文件不完整，请重新复制或解压后再试。";
    case ConversionStep::kFindingMouseSteps:
      return u"录制中没有鼠标步骤。";
    case ConversionStep::kWritingMacroFile:
      return disk_full ? u"磁盘已满，无法写入宏文件。" : u"无法写入宏文件" + std::u16string(CauseEnding(cause));
    case ConversionStep::kFindingMemory:
      return u"内存不足，无法转换录制文件。";
  }
  // Reached only for a step value outside the listed enumerators, since every case returns.
  return u"无法转换录制文件。";
}

std::u16string ConversionError::Message() const { return FailureMessage(step_, cause_); }

}  // namespace quorvel
