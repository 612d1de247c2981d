// The texts a failed conversion reports to the user.
#pragma once

#include <string_view>

namespace quorvel::messages {

inline constexpr std::u16string_view kCannotReadRecording = u"无法读取录制文件。";
inline constexpr std::u16string_view kCannotConvertRecording = u"无法转换录制文件。";
inline constexpr std::u16string_view kCannotCreateTempFile = u"无法创建临时文件 Temp.txt。";
inline constexpr std::u16string_view kCannotReadTempFile = u"无法读取临时文件 Temp.txt。";
inline constexpr std::u16string_view kCannotDeleteTempFile = u"无法删除临时文件 Temp.txt。";
inline constexpr std::u16string_view kNoMouseSteps = u"录制中没有鼠标步骤。";
inline constexpr std::u16string_view kTooManySteps = u"录制中的步骤太多。";
inline constexpr std::u16string_view kCannotWriteMacroFile = u"无法写入宏文件。";
inline constexpr std::u16string_view kOutOfMemory = u"内存不足，无法转换录制文件。";

}  // namespace quorvel::messages
