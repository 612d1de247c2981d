#include "staging_file.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

const std::u16string kFolder = u"rec" + std::u16string(1, kPathSeparator);

TEST(StagingPath, AddsItsEndingToTheMacroFilesName) {
  EXPECT_EQ(StagingPath(kFolder + u"Recording.sd", 1), kFolder + u"Recording.sd.quorvel.tmp");
  EXPECT_EQ(StagingPath(kFolder + u"Recording.sd", 2), kFolder + u"Recording.sd.quorvel2.tmp");
  EXPECT_EQ(StagingPath(u"Recording.sd", 12), u"Recording.sd.quorvel12.tmp");
}

TEST(StagingPath, TakesAShortNameWhereTheEndingWouldNotFit) {
  // 243 units and the ending make the 255 a name may have.
  const std::u16string longest_to_fit(240, u'r');
  EXPECT_EQ(StagingPath(kFolder + longest_to_fit + u".sd", 1), kFolder + longest_to_fit + u".sd.quorvel.tmp");

  const std::u16string longer = kFolder + std::u16string(241, u'r') + u".sd";
  const std::u16string first = StagingPath(longer, 1);
  ASSERT_TRUE(first.starts_with(kFolder + u"~quorvel-")) << std::string(first.begin(), first.end());
  EXPECT_TRUE(first.ends_with(u".tmp"));
  EXPECT_EQ(first.size(), kFolder.size() + 9 + 16 + 4);
  EXPECT_EQ(StagingPath(longer, 2), first.substr(0, first.size() - 4) + u"-2.tmp");
  // One name for one macro file, another for another.
  EXPECT_EQ(StagingPath(longer, 1), first);
  EXPECT_NE(StagingPath(kFolder + std::u16string(242, u'r') + u".sd", 1), first);
  // A number that makes the ending longer can tip it over.
  const std::u16string tipping = kFolder + std::u16string(239, u'r') + u".sd";
  EXPECT_EQ(StagingPath(tipping, 9), tipping + u".quorvel9.tmp");
  EXPECT_TRUE(StagingPath(tipping, 10).starts_with(kFolder + u"~quorvel-"));
}

}  // namespace
}  // namespace quorvel
