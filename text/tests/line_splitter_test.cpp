#include "line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {
namespace {

using Lines = std::vector<std::string>;

// The lines of `text` fed in pieces of `piece_size` bytes (0: whole), each
// piece in storage of its own that goes once the splitter has done with it.
Lines Split(std::string_view text, std::size_t piece_size) {
  LineSplitter splitter;
  Lines lines;
  const std::size_t step = piece_size == 0 ? std::max<std::size_t>(text.size(), 1) : piece_size;
  for (std::size_t at = 0; at < text.size(); at += step) {
    std::string piece(text.substr(at, step));
    splitter.Feed(piece);
    while (const auto line = splitter.NextLine()) lines.emplace_back(*line);
    piece.assign(piece.size(), '#');
  }
  while (const auto line = splitter.Finish()) lines.emplace_back(*line);
  return lines;
}

TEST(LineSplitter, GivesTheSameLinesWhereverThePiecesAreCut) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\n", {"A"}},
      {"A\r\nB\rC\nD", {"A", "B", "C", "D"}},
      {"\r\n\r\n", {"", ""}},
      {"\r", {""}},
      {"\n", {""}},
      {"\r\r", {"", ""}},
      {"\n\r", {"", ""}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\n\rB", {"A", "", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"AB\r\nCD\rEF\nGH\r", {"AB", "CD", "EF", "GH"}},
      {"long line 0123456789abcdef0123456789\rx\r\n\r\n", {"long line 0123456789abcdef0123456789", "x", ""}},
      {std::string("a\0b\n\t\v\f\x0E\x01\r\n", 11), {std::string("a\0b", 3), "\t\v\f\x0E\x01"}},
      // Other control characters, alone or beside a line end in one block of
      // the line-end search, are part of the line.
      {"ab\tc\v\f\x0E\x01" "defghijk\r\nl", {"ab\tc\v\f\x0E\x01" "defghijk", "l"}},
      {"\t\t\t\t\t\t\t\t\t\tX\nY\t", {"\t\t\t\t\t\t\t\t\t\tX", "Y\t"}},
      {"0123456\v\r0123456789abcdef\n", {"0123456\v", "0123456789abcdef"}},
      {" \t</xml> \r\nafter", {" \t</xml> ", "after"}},
  };
  for (const auto& c : cases) {
    for (std::size_t piece = 0; piece <= c.text.size(); ++piece) {
      EXPECT_EQ(Split(c.text, piece), c.lines) << '"' << c.text << "\" in pieces of " << piece;
    }
  }
}

TEST(LineSplitter, CopiesOnlyLinesThatStraddlePieces) {
  LineSplitter splitter;
  const std::string first = "one\r\ntw";
  splitter.Feed(first);
  const auto one = splitter.NextLine();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->data(), first.data());
  EXPECT_FALSE(splitter.NextLine());

  const std::string second = "o\r";
  splitter.Feed(second);
  EXPECT_FALSE(splitter.NextLine());  // whether LF follows the CR is not known yet

  const std::string third = "\nthree\r\n";
  splitter.Feed(third);
  EXPECT_EQ(splitter.NextLine(), "two");
  const auto three = splitter.NextLine();
  ASSERT_TRUE(three);
  EXPECT_EQ(*three, "three");
  EXPECT_EQ(three->data(), third.data() + 1);
  EXPECT_FALSE(splitter.NextLine());
  // Empty pieces change nothing.
  splitter.Feed({});
  EXPECT_FALSE(splitter.NextLine());
  EXPECT_FALSE(splitter.Finish());
}

}  // namespace
}  // namespace quorvel
