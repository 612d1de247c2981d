#include "step_passes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text_services.h"

namespace quorvel {
namespace {

StepList ListOf(const std::vector<std::u16string>& rows) {
  StepList list;
  for (const auto& row : rows) list.Append(row);
  return list;
}

std::vector<std::u16string> Rows(const StepList& list) {
  std::vector<std::u16string> rows;
  for (std::size_t i = 0; i < list.Count(); ++i) rows.push_back(list.Row(i));
  return rows;
}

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
    std::int32_t step_index = 7;
    RunDelayPass(step_index, times);
    EXPECT_EQ(Rows(times), c.delays);
  }
}

TEST(KeyboardFilter, RemovesKeyboardRowsFromAllThreeLists) {
  // The four steps of a left click, keyboard input, right double click and
  // wheel turn, after the delay pass.
  StepList actions = ListOf({u"LFT DN\r\nLFT UP", u"键盘输入", u"RGH DN", u"WHL DN"});
  StepList cursors = ListOf({u"MOV 200,300", u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"});
  StepList times = ListOf({u"0", u"3", u"4", u"0"});
  std::int32_t step_index = 0;
  RunKeyboardFilter(step_index, actions, cursors, times);
  EXPECT_EQ(Rows(actions), (std::vector<std::u16string>{u"LFT DN\r\nLFT UP", u"RGH DN", u"WHL DN"}));
  EXPECT_EQ(Rows(cursors), (std::vector<std::u16string>{u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}));
  EXPECT_EQ(Rows(times), (std::vector<std::u16string>{u"0", u"4", u"0"}));
}

TEST(KeyboardFilter, ComparesTheWholeTextAndStaysWithinTheTimeList) {
  // Rows 0 and 2 carry more than the bare description; row 4 lies past the
  // time list and is never looked at.
  StepList actions = ListOf({u" 键盘输入", u"键盘输入", u"键盘输入 ", u"键盘输入", u"键盘输入"});
  StepList cursors = ListOf({u"MOV 1", u"MOV 2", u"MOV 3"});
  StepList times = ListOf({u"0", u"1", u"2", u"3"});
  std::int32_t step_index = 0;
  RunKeyboardFilter(step_index, actions, cursors, times);
  EXPECT_EQ(Rows(actions), (std::vector<std::u16string>{u" 键盘输入", u"键盘输入 ", u"键盘输入"}));
  EXPECT_EQ(Rows(cursors), (std::vector<std::u16string>{u"MOV 1", u"MOV 3"}));
  EXPECT_EQ(Rows(times), (std::vector<std::u16string>{u"0", u"2"}));
}

TEST(StepPasses, HandleMoreRowsThanASixteenBitCount) {
  constexpr std::int64_t kRows = 40'000;
  StepList actions, cursors, times;
  for (std::int64_t i = 0; i < kRows; ++i) {
    actions.Append(i % 4 == 1 ? u"键盘输入" : u"LFT DN");
    cursors.Append(u"MOV 0,0");
    times.Append(DecimalText(i * 2));
  }
  std::int32_t step_index = 0;
  RunDelayPass(step_index, times);
  RunKeyboardFilter(step_index, actions, cursors, times);
  EXPECT_EQ(times.Count(), 30'000u);
  EXPECT_EQ(actions.Count(), 30'000u);
  EXPECT_EQ(cursors.Count(), 30'000u);
  EXPECT_EQ(times.Row(0), u"0");
  EXPECT_EQ(times.Row(29'999), u"2");
}

}  // namespace
}  // namespace quorvel
