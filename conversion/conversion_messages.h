// Every text the program shows the user in a message box or on a terminal:
// the missing-file box, the window's own boxes, the native driver's usage
// line, and, in one table, the sentence for each failure of a conversion,
// which says which file failed and why.
#pragma once

#include <string>
#include <string_view>

#include "conversion_error.h"
#include "file_services.h"

namespace quorvel::messages {

// The title of every message box.
inline constexpr std::u16string_view kErrorTitle = u"错误";
inline constexpr std::u16string_view kMissingFile = u"文件不存在。";
// The window's own boxes: a conversion that failed for no reason the
// conversion names, and a help window that could not open.
inline constexpr std::u16string_view kCannotConvertThisFile = u"无法转换这个文件。";
inline constexpr std::u16string_view kCannotOpenHelp = u"无法打开使用帮助。";
// The native command-line driver, given no recording.
inline constexpr std::u16string_view kCommandLineUsage = u"用法：quorvel <录制文件.mht>";

}  // namespace quorvel::messages

namespace quorvel {

// The sentence for a conversion that stopped at `step` for `cause`, such as
// "无法读取录制文件：没有访问权限。"; the plain "无法读取录制文件。" where the
// system gave no cause the user can act on.
std::u16string FailureMessage(ConversionStep step, FileFailure cause);

}  // namespace quorvel
