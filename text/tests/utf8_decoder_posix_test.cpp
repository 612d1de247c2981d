// The native decoder against ill-formed input: one U+FFFD per maximal subpart.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "utf8_decoder.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::u16string Decode(const Bytes& bytes) { return DecodeUtf8(bytes); }

// A deliberately plain decoder to compare with: the well-formed byte
// sequences as a table of ranges, tried one by one at every position.
std::u16string ReferenceDecode(const Bytes& in) {
  // One well-formed shape: a sequence of `length` bytes whose k-th byte lies in [low[k], high[k]];
  // only the first `length` entries of each array count.
  struct Form {
    int length;
    std::uint8_t low[4];
    std::uint8_t high[4];
  };
  // E0, ED, F0 and F4 get rows of their own, with narrow second-byte ranges that shut out overlong
  // forms, surrogates and values above U+10FFFF.
  static const Form forms[] = {
      {1, {0x00}, {0x7F}},
      {2, {0xC2, 0x80}, {0xDF, 0xBF}},
      {3, {0xE0, 0xA0, 0x80}, {0xE0, 0xBF, 0xBF}},
      {3, {0xE1, 0x80, 0x80}, {0xEC, 0xBF, 0xBF}},
      {3, {0xED, 0x80, 0x80}, {0xED, 0x9F, 0xBF}},
      {3, {0xEE, 0x80, 0x80}, {0xEF, 0xBF, 0xBF}},
      {4, {0xF0, 0x90, 0x80, 0x80}, {0xF0, 0xBF, 0xBF, 0xBF}},
      {4, {0xF1, 0x80, 0x80, 0x80}, {0xF3, 0xBF, 0xBF, 0xBF}},
      {4, {0xF4, 0x80, 0x80, 0x80}, {0xF4, 0x8F, 0xBF, 0xBF}},
  };
  std::u16string out;
  std::size_t i = 0;
  while (i < in.size()) {
    // For each form, k counts the bytes from i that match it; longest is the maximal subpart over
    // all forms, and complete is the one form matched in full, since the first-byte ranges do not
    // overlap.
    std::size_t longest = 0;
    const Form* complete = nullptr;
    for (const Form& form : forms) {
      std::size_t k = 0;
      while (k < static_cast<std::size_t>(form.length) && i + k < in.size() && in[i + k] >= form.low[k] &&
             in[i + k] <= form.high[k]) {
        ++k;
      }
      if (k == static_cast<std::size_t>(form.length)) complete = &form;
      if (k > longest) longest = k;
    }
    // With no full match, one U+FFFD covers the longest matched prefix, or a single byte that no
    // form accepts first. E0 80 AF: E0 matches one byte of the E0 row and stops at 80, so it takes
    // one U+FFFD, then 80 and AF take one each.
    if (complete == nullptr) {
      out += u'\uFFFD';
      i += longest == 0 ? 1 : longest;
      continue;
    }
    // The mask drops the length marker: a three-byte lead keeps 0xFF >> 4 = 0x0F, its low four
    // bits, and each continuation byte adds six more.
    std::uint32_t code = complete->length == 1 ? in[i] : in[i] & (0xFFu >> (complete->length + 1));
    for (int k = 1; k < complete->length; ++k) code = code << 6 | (in[i + static_cast<std::size_t>(k)] & 0x3Fu);
    // Above the BMP the result is a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
    // D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
    if (code > 0xFFFF) {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += static_cast<std::size_t>(complete->length);
  }
  return out;
}

// Each case is checked against both the decoder and the reference, so the reference is itself
// vetted.
TEST(Utf8DecoderPosix, OneReplacementPerMaximalSubpart) {
  const std::u16string r(1, u'\uFFFD');
  const struct {
    Bytes bytes;
    std::u16string text;
  } cases[] = {
      {{0xFF}, r},
      {{0x80, 0xBF}, r + r},
      {{0xC0, 0xAF}, r + r},                    // overlong
      {{0xC1, 0xBF}, r + r},
      {{0xE0, 0x80, 0xAF}, r + r + r},          // overlong: E0 needs A0..BF next
      {{0xED, 0xA0, 0x80}, r + r + r},          // a surrogate
      {{0xF0, 0x80, 0x80, 0xAF}, r + r + r + r},
      {{0xF4, 0x90, 0x80, 0x80}, r + r + r + r},  // above U+10FFFF
      {{0xF5, 0x80}, r + r},
      {{0xE1, 0x80}, r},                        // truncated at the end
      {{0xF1, 0x80, 0x80, 0x41}, r + u"A"},
      {{0xE2, 0x82, 0xC2, 0xA2}, r + u"\u00A2"},
      // The example of the Unicode Standard, 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
      {{0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2, 0x62, 0x80, 0x63, 0x80, 0xBF, 0x64},
       u"a" + r + r + r + u"b" + r + u"c" + r + r + u"d"},
      {{0x00, 0x41, 0x00}, std::u16string(u"\0A\0", 3)},
      {{0xEF, 0xBB, 0xBF}, u"\uFEFF"},
      {{0xF4, 0x8F, 0xBF, 0xBF}, u"\U0010FFFF"},
      {{0xED, 0x9F, 0xBF}, u"\uD7FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.text);
    EXPECT_EQ(ReferenceDecode(c.bytes), c.text);
  }
}

TEST(Utf8DecoderPosix, AgreesWithTheReferenceOnHostileInput) {
  // Bytes near every boundary of the well-formed ranges, and ASCII runs long
  // enough to take the eight-byte path at every alignment.
  static const std::uint8_t interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                             0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
                                             0xF1, 0xF3, 0xF4, 0xF5, 0xFE, 0xFF};
  // The fixed seed keeps rounds reproducible; each round strings together up to 23 pieces, one
  // time in five a run of up to 19 'a's, otherwise one boundary byte.
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes;
    const int pieces = static_cast<int>(random() % 24);
    for (int p = 0; p < pieces; ++p) {
      if (random() % 5 == 0) {
        bytes.insert(bytes.end(), random() % 20, 'a');
      } else {
        bytes.push_back(interesting[random() % std::size(interesting)]);
      }
    }
    ASSERT_EQ(Decode(bytes), ReferenceDecode(bytes)) << "round " << round;
  }
}

// Encodes every scalar value in order with the standard bit layout and expects the matching
// UTF-16, with pairs above U+FFFF; surrogate code points have no UTF-8 form and are skipped.
TEST(Utf8DecoderPosix, DecodesEveryScalarValue) {
  Bytes bytes;
  std::u16string expected;
  for (std::uint32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    if (code < 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xC0 | code >> 6), static_cast<std::uint8_t>(0x80 | (code & 0x3F))});
    } else if (code < 0x10000) {
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xE0 | code >> 12),
                                 static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)),
                                 static_cast<std::uint8_t>(0x80 | (code & 0x3F))});
    } else {
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xF0 | code >> 18),
                                 static_cast<std::uint8_t>(0x80 | (code >> 12 & 0x3F)),
                                 static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)),
                                 static_cast<std::uint8_t>(0x80 | (code & 0x3F))});
    }
    if (code < 0x10000) {
      expected += static_cast<char16_t>(code);
    } else {
      expected += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      expected += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  // One call decodes the whole stream, so sequences of every length follow one another.
  EXPECT_EQ(Decode(bytes), expected);
}

}  // namespace
}  // namespace quorvel
