#include "step_passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step_rows.h"

namespace quorvel {
namespace {

using testing::ListOf;
using testing::Rows;

TEST(StepList, RowsPastTheEndReadEmptyAndAreLeftAlone) {
  StepList list = ListOf({u"a", u"b"});
  EXPECT_EQ(list.Row(2), u"");
  list.Replace(5, u"x");
  EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(DelayPass, TurnsTimesIntoDelaysToThePreviousStep) {
  const struct {
    std::vector<std::u16string> times;
    std::vector<std::u16string> delays;
  } cases[] = {
      {{u"34205", u"34208", u"34212", u"34212"}, {u"0", u"3", u"4", u"0"}},
      {{u"500"}, {u"0"}},
      {{}, {}},
      // Past midnight: 23:59:59, 00:00:01, 00:00:05.
      {{u"86399", u"1", u"5"}, {u"0", u"2", u"4"}},
      {{u"86398", u"86398", u"0"}, {u"0", u"0", u"2"}},
  };
  for (const auto& c : cases) {
    StepList times = ListOf(c.times);
    RunDelayPass(times);
    EXPECT_EQ(Rows(times), c.delays);
  }
}

TEST(KeyboardFilter, RemovesKeyboardRowsFromAllThreeLists) {
  // The four steps of a left click, keyboard input, right double click and
  // wheel turn, after the delay pass.
  StepTable steps{ListOf({u"LFT DN\r\nLFT UP", u"键盘输入", u"RGH DN", u"WHL DN"}),
                  ListOf({u"MOV 200,300", u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}),
                  ListOf({u"0", u"3", u"4", u"0"})};
  RunKeyboardFilter(steps);
  EXPECT_EQ(Rows(steps.actions), (std::vector<std::u16string>{u"LFT DN\r\nLFT UP", u"RGH DN", u"WHL DN"}));
  EXPECT_EQ(Rows(steps.cursor_lines),
            (std::vector<std::u16string>{u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}));
  EXPECT_EQ(Rows(steps.times), (std::vector<std::u16string>{u"0", u"4", u"0"}));
}

TEST(KeyboardFilter, ComparesTheWholeTextAndStaysWithinTheTimeList) {
  // Rows 0 and 2 carry more than the bare description; row 4 lies past the
  // time list and is never looked at.
  StepTable steps{ListOf({u" 键盘输入", u"键盘输入", u"键盘输入 ", u"键盘输入", u"键盘输入"}),
                  ListOf({u"MOV 1", u"MOV 2", u"MOV 3"}), ListOf({u"0", u"1", u"2", u"3"})};
  RunKeyboardFilter(steps);
  EXPECT_EQ(Rows(steps.actions), (std::vector<std::u16string>{u" 键盘输入", u"键盘输入 ", u"键盘输入"}));
  EXPECT_EQ(Rows(steps.cursor_lines), (std::vector<std::u16string>{u"MOV 1", u"MOV 3"}));
  EXPECT_EQ(Rows(steps.times), (std::vector<std::u16string>{u"0", u"2"}));
}

}  // namespace
}  // namespace quorvel
