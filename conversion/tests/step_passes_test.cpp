#include "step_passes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "step_rows.h"

namespace quorvel {
namespace {

using test::ListOf;
using test::Rows;

TEST(StepList, RowsPastTheEndReadEmpty) {
  const StepList list = ListOf({u"a", u"b"});
  EXPECT_EQ(list.Row(1), u"b");
  EXPECT_EQ(list.Row(2), u"");
}

TEST(DelayPass, TurnsTimesIntoDelaysToThePreviousStep) {
  const struct {
    std::vector<std::int32_t> times;
    std::vector<std::int64_t> delays;
  } cases[] = {
      {{34205, 34208, 34212, 34212}, {0, 3, 4, 0}},
      {{500}, {0}},
      {{}, {}},
      // Past midnight: 23:59:59, 00:00:01, 00:00:05.
      {{86399, 1, 5}, {0, 2, 4}},
      {{86398, 86398, 0}, {0, 0, 2}},
      // Times as odd time texts read them, beyond a day and below zero.
      {{-3600, 334805, 0}, {0, 338405, 86400 * 4 - 334805}},
  };
  for (const auto& c : cases) {
    const MacroSteps steps = WithDelays({ListOf({u"LFT DN"}), ListOf({u"MOV 1,1"}), c.times});
    EXPECT_EQ(steps.delays, c.delays);
    EXPECT_EQ(Rows(steps.actions), std::vector<std::u16string>{u"LFT DN"});
    EXPECT_EQ(Rows(steps.cursor_lines), std::vector<std::u16string>{u"MOV 1,1"});
  }
}

TEST(KeyboardFilter, RemovesKeyboardRowsFromAllThreeColumns) {
  // The four steps of a left click, keyboard input, right double click and
  // wheel turn, after the delay pass.
  const MacroSteps steps = WithoutKeyboardSteps(
      {ListOf({u"LFT DN\r\nLFT UP", u"键盘输入", u"RGH DN", u"WHL DN"}),
       ListOf({u"MOV 200,300", u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}), {0, 3, 4, 0}});
  EXPECT_EQ(Rows(steps.actions), (std::vector<std::u16string>{u"LFT DN\r\nLFT UP", u"RGH DN", u"WHL DN"}));
  EXPECT_EQ(Rows(steps.cursor_lines),
            (std::vector<std::u16string>{u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}));
  EXPECT_EQ(steps.delays, (std::vector<std::int64_t>{0, 4, 0}));
}

TEST(KeyboardFilter, ComparesTheWholeTextAndStaysWithinTheDelays) {
  // Rows 0 and 2 carry more than the bare description; row 4 lies past the
  // delays and is never looked at.
  const MacroSteps steps =
      WithoutKeyboardSteps({ListOf({u" 键盘输入", u"键盘输入", u"键盘输入 ", u"键盘输入", u"键盘输入"}),
                            ListOf({u"MOV 1", u"MOV 2", u"MOV 3"}), {0, 1, 2, 3}});
  EXPECT_EQ(Rows(steps.actions), (std::vector<std::u16string>{u" 键盘输入", u"键盘输入 ", u"键盘输入"}));
  EXPECT_EQ(Rows(steps.cursor_lines), (std::vector<std::u16string>{u"MOV 1", u"MOV 3"}));
  EXPECT_EQ(steps.delays, (std::vector<std::int64_t>{0, 2}));
}

}  // namespace
}  // namespace quorvel
