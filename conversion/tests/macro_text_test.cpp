/*
 * A table-driven check of MacroText over columns of actions, cursor lines and delays in seconds.
 * The cases fix the rules: each row's delay after the first becomes HLD in milliseconds, and a
 * cursor line is written only when it differs from the previous row's. Lines are joined by CR LF
 * and the text ends in a lone CR. In the last case the columns have different lengths; the rows
 * follow the delays, and the missing cursor and action entries read as empty lines.
 */
#include "macro_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "step_rows.h"

namespace quorvel {
namespace {

using test::ListOf;

TEST(MacroText, WritesWaitsCursorMovesAndActionsRowByRow) {
  const struct {
    const char* name;
    std::vector<std::u16string> actions, cursors;
    std::vector<std::int64_t> delays;
    std::u16string text;
  } cases[] = {
      {"an empty table", {}, {}, {}, u""},
      {"one step: no wait, its cursor line, CR alone at the end",
       {u"LFT DN\r\nLFT UP"}, {u"MOV 5,5"}, {0}, u"MOV 5,5\r\nLFT DN\r\nLFT UP\r"},
      {"a wait in whole seconds, a cursor line only when the cursor moved",
       {u"LFT DN", u"LFT UP", u"WHL UP"}, {u"MOV 5,5", u"MOV 5,5", u"MOV 9,9"}, {0, 4, 0},
       u"MOV 5,5\r\nLFT DN\r\nHLD 4000\r\nLFT UP\r\nMOV 9,9\r\nWHL UP\r"},
      {"the first row's delay is never waited",
       {u"LFT DN"}, {u"MOV 5,5"}, {7}, u"MOV 5,5\r\nLFT DN\r"},
      {"a long wait",
       {u"LFT DN", u"LFT UP"}, {u"MOV 5,5", u"MOV 5,5"}, {0, 86398}, u"MOV 5,5\r\nLFT DN\r\nHLD 86398000\r\nLFT UP\r"},
      {"columns out of step read empty rows",
       {u"LFT DN"}, {}, {0, 2}, u"\r\nLFT DN\r\nHLD 2000\r\n\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MacroText({ListOf(c.actions), ListOf(c.cursors), c.delays}), c.text);
  }
}

}  // namespace
}  // namespace quorvel
