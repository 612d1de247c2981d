/*
 * Checks the report RunConversion gives in four cases: a written macro, a blank path, a missing
 * file, and a recording with only keyboard steps. A blank path gives neither a message nor
 * missing_file, and only the missing file sets missing_file. The last check confirms the
 * successful case wrote rec.sd next to rec.mht.
 */
#include "conversion_report.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion_fixture.h"

namespace quorvel::test {
namespace {

TEST(RunConversion, SaysWhatTheUserIsTold) {
  MemoryFiles files;
  files.files[u"rec.mht"] = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  files.files[u"keys.mht"] = Recording(StepXml("9:00:00", "键盘输入", "0,0"));
  const struct {
    const char16_t* path;
    bool written;
    std::u16string message;
    bool missing_file;
  } cases[] = {
      {u"rec.mht", true, u"", false},
      {u"  ", false, u"", false},
      {u"gone.mht", false, u"文件不存在。", true},
      {u"keys.mht", false, u"录制中没有鼠标步骤。", false},
  };
  for (const auto& c : cases) {
    const ConversionReport report = RunConversion(files, c.path);
    EXPECT_EQ(report.written, c.written);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.missing_file, c.missing_file);
  }
  EXPECT_TRUE(files.Has(u"rec.sd"));
}

}  // namespace
}  // namespace quorvel::test
