/*
 * Tests ConvertUtf8File against the real disk, seen through SpyFiles, which counts opens and
 * creates and can inflate the reported size, fail every write or shorten every read. The cases
 * check that the first UTF-16 code unit of the decoded text is dropped and CR LF appended. They
 * check that the source is tested before the target and that an existing target is left untouched,
 * and which stage and cause each failure reports. They also check that piece-by-piece transcoding,
 * over large files or short reads, gives exactly what decoding and converting the whole file at
 * once gives. Most tests also expect OpenFiles to be zero afterwards.
 */
#include "utf8_to_ansi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ansi_code_page.h"
#include "temp_folder.h"
#include "utf8_decoder.h"
#include "watched_files.h"

namespace quorvel {
namespace {

using test::Operation;
using test::TempFolder;

// The real disk, watched: counts the files opened, and can pretend a source
// is huge, make writing fail or cut reads short.
class SpyFiles final : public test::WatchedFiles {
 public:
  SpyFiles() : WatchedFiles(DiskFiles()) {}

  int inputs_opened = 0;
  int outputs_created = 0;
  std::optional<std::uint64_t> pretended_size;
  bool fail_writes = false;
  std::size_t read_limit = 0;  // the most one read returns; 0: no limit

 private:
  // Runs ahead of each watched operation. The open and create counts let tests prove that an early
  // return touched no file. The thrown FileError carries kDiskFull, which the transcoder must pass
  // on as the outcome's cause.
  void Before(Operation operation, std::u16string_view) override {
    if (operation == Operation::kOpen) ++inputs_opened;
    if (operation == Operation::kCreate) ++outputs_created;
    if (operation == Operation::kWrite && fail_writes) throw FileError("disk full", FileFailure::kDiskFull);
  }
  // A limit of 3 against a capacity of 262144 gives 3, so the transcoder must cut pieces at
  // arbitrary offsets. A limit of 0 passes the capacity through unchanged.
  std::size_t ReadLimit(std::size_t capacity) override {
    return read_limit != 0 ? std::min(capacity, read_limit) : capacity;
  }
  // When set, this replaces the real size, so a three-byte file can look larger than
  // kMaxRecordingBytes.
  std::uint64_t SizeOf(std::uint64_t size) override { return pretended_size.value_or(size); }
};

// Keeps every piece of text the transcoder gives its second reader.
struct PieceLog final : TextSink {
  // Being noexcept, logging can never throw back into the transcoder. pieces counts calls, not
  // bytes.
  void Take(std::string_view piece) noexcept override {
    text.append(piece);
    ++pieces;
  }
  std::string text;
  int pieces = 0;
};

class ConvertUtf8FileTest : public ::testing::Test {
 protected:
  // The whole outcome is kept in outcome_ so that a test can check stage and cause after comparing
  // the result.
  TranscodeResult Convert() {
    outcome_ = ConvertUtf8File(files_, source_, target_);
    return outcome_.result;
  }

  TranscodeOutcome outcome_;

  TempFolder folder_;
  SpyFiles files_;
  const std::u16string source_ = folder_.Path(u"Recording.mht");
  const std::u16string target_ = folder_.Path(u"Temp.txt");
};

TEST_F(ConvertUtf8FileTest, DropsTheFirstCodeUnitAndAppendsCrLf) {
  const struct {
    const char* what;
    std::string source;
    std::string target;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBFMIME\r\n", "MIME\r\n\r\n"},
      {"no byte-order mark", "MIME-Version: 1.0\r\n", "IME-Version: 1.0\r\n\r\n"},
      {"single letter", "A", "\r\n"},
      {"own line end kept", "AB\r\n", "B\r\n\r\n"},
      {"inner line ends kept", "xA\nB\rC\r\n\r\nD", "A\nB\rC\r\n\r\nD\r\n"},
      {"code page 936", "x\xE9\xBC\xA0\xE6\xA0\x87\xE5\xB7\xA6\xE9\x94\xAE\xE5\x8D\x95\xE5\x87\xBB",
       "\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7\r\n"},
      {"Chinese first character", "\xE9\xBC\xA0\xE6\xA0\x87", "\xB1\xEA\r\n"},
      {"lone FF", "A\xFF" "B", "?B\r\n"},
      {"four-byte first character", "\xF0\x9F\x98\x80Z", "?Z\r\n"},
      {"zero byte kept", std::string("A\0B", 3), std::string("\0B\r\n", 4)},
  };
  // Each case gets a fresh TempFolder so that its target never exists beforehand. files_ is
  // shared, so the OpenFiles check after the loop covers all ten conversions. With "single
  // letter", dropping the only code unit leaves empty text, so the target is just CR LF.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Write(u"Recording.mht", c.source);
    EXPECT_EQ(ConvertUtf8File(files_, folder.Path(u"Recording.mht"), folder.Path(u"Temp.txt")).result,
              TranscodeResult::kConverted);
    EXPECT_EQ(folder.Read(u"Temp.txt"), c.target);
  }
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// kSourceMissing wins even when the target exists, and a directory at the source path counts as
// missing. The zero counts show that both existence checks come before any open or create.
TEST_F(ConvertUtf8FileTest, SourceIsTestedBeforeTarget) {
  EXPECT_EQ(Convert(), TranscodeResult::kSourceMissing);
  EXPECT_FALSE(folder_.Exists(u"Temp.txt"));

  folder_.Write(u"Temp.txt", "keep me");
  EXPECT_EQ(Convert(), TranscodeResult::kSourceMissing);

  std::filesystem::create_directory(folder_.Native(u"Recording.mht"));
  EXPECT_EQ(Convert(), TranscodeResult::kSourceMissing);
  EXPECT_EQ(folder_.Read(u"Temp.txt"), "keep me");
  EXPECT_EQ(files_.inputs_opened + files_.outputs_created, 0);
}

// Even the source is not opened once the target is found to exist.
TEST_F(ConvertUtf8FileTest, ExistingTargetIsNeverTouched) {
  folder_.Write(u"Recording.mht", "xyz");
  folder_.Write(u"Temp.txt", "keep me");
  EXPECT_EQ(Convert(), TranscodeResult::kTargetExists);
  EXPECT_EQ(folder_.Read(u"Temp.txt"), "keep me");
  EXPECT_EQ(files_.inputs_opened + files_.outputs_created, 0);
}

// "xyz" loses its first code unit and gains CR LF, giving "yz\r\n". The second call then finds
// that file and returns kTargetExists.
TEST_F(ConvertUtf8FileTest, SecondCallFindsTheFirstCallsTarget) {
  folder_.Write(u"Recording.mht", "xyz");
  EXPECT_EQ(Convert(), TranscodeResult::kConverted);
  EXPECT_EQ(Convert(), TranscodeResult::kTargetExists);
  EXPECT_EQ(folder_.Read(u"Temp.txt"), "yz\r\n");
}

// Empty text has nothing to drop, so Transcode stops at kDecoding before CreateOutput. The cause
// stays at its default kOther.
TEST_F(ConvertUtf8FileTest, EmptySourceFailsWithoutCreatingTheTarget) {
  folder_.Write(u"Recording.mht", "");
  EXPECT_EQ(Convert(), TranscodeResult::kFailed);
  EXPECT_EQ(outcome_.stage, TranscodeStage::kDecoding);
  EXPECT_EQ(outcome_.cause, FileFailure::kOther);
  EXPECT_FALSE(folder_.Exists(u"Temp.txt"));
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// A directory is not a file, so it passes the target check, but CreateOutput then fails and the
// result reports kCreatingTarget. The directory is left in place.
TEST_F(ConvertUtf8FileTest, FolderAsTargetFails) {
  folder_.Write(u"Recording.mht", "xyz");
  std::filesystem::create_directory(folder_.Native(u"Temp.txt"));
  EXPECT_EQ(Convert(), TranscodeResult::kFailed);
  EXPECT_EQ(outcome_.stage, TranscodeStage::kCreatingTarget);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Native(u"Temp.txt")));
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// The size is checked on the opened input before any read. OpenFiles being zero shows that the
// input was closed again.
TEST_F(ConvertUtf8FileTest, SourceBeyondTheDecodingLimitFailsBeforeReading) {
  folder_.Write(u"Recording.mht", "xyz");
  files_.pretended_size = kMaxRecordingBytes + 1;
  EXPECT_EQ(Convert(), TranscodeResult::kFailed);
  EXPECT_EQ(outcome_.stage, TranscodeStage::kDecoding);
  EXPECT_FALSE(folder_.Exists(u"Temp.txt"));
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// The first write throws before copy->Take runs, so the sink receives no pieces. The target was
// already created and stays on disk.
TEST_F(ConvertUtf8FileTest, WriteFailureClosesBothFiles) {
  folder_.Write(u"Recording.mht", "xyz");
  files_.fail_writes = true;
  PieceLog written;
  const TranscodeOutcome outcome = ConvertUtf8File(files_, source_, target_, &written);
  EXPECT_EQ(outcome.result, TranscodeResult::kFailed);
  EXPECT_EQ(outcome.stage, TranscodeStage::kWritingTarget);
  EXPECT_EQ(outcome.cause, FileFailure::kDiskFull);
  EXPECT_EQ(written.pieces, 0);
  EXPECT_EQ(files_.inputs_opened, 1);
  EXPECT_EQ(files_.outputs_created, 1);
  EXPECT_EQ(files_.OpenFiles(), 0);
  EXPECT_TRUE(folder_.Exists(u"Temp.txt"));  // created, then left as it is
}

TEST_F(ConvertUtf8FileTest, LargeSourceGivesWhatDecodingItWholeGives) {
  // The transcoder works through the file in pieces; whatever the pieces,
  // the target must hold what decoding all the bytes at once and converting
  // the text at once would give. Non-ASCII characters, broken and truncated
  // sequences straddle every piece boundary the reader might use, and long
  // stretches hold no ASCII at all.
  const std::string chinese = "\xE9\xBC\xA0\xE6\xA0\x87";  // 鼠标
  const std::string specials[] = {chinese, "\xF0\x9F\x98\x80", "\xE0\x80\xAF", "\xE9\xBC" "A", "\xFF",
                                  "\xE0\x80" "B", "\xEF\xBB\xBF"};
  std::string mixed;
  std::size_t k = 0;
  while (mixed.size() < 3 * 1024 * 1024) {
    // Run lengths are 1000 + (k*37 % 70000), ranging from 1000 to 70999 bytes, so the specials
    // land at ever different offsets relative to read and piece boundaries. Every fifth run is
    // followed by CR LF.
    mixed += std::string(1000 + k * 37 % 70000, static_cast<char>('a' + k % 26));
    mixed += specials[k % std::size(specials)];
    if (k % 5 == 0) mixed += "\r\n";
    ++k;
  }
  // A stretch holding no ASCII byte at all, so every cut inside it must fall between two non-ASCII
  // sequences.
  std::string no_ascii;
  while (no_ascii.size() < 900 * 1024) no_ascii += chinese + "\xF0\x9F\x98\x80";

  const std::string sources[] = {
      "M" + mixed + no_ascii + "\xE9\xBC",
      no_ascii + mixed,
      "\xF0\x9F\x98\x80" + no_ascii + "z",
  };
  for (const std::string& bytes : sources) {
    TempFolder folder;
    folder.Write(u"Recording.mht", bytes);
    ASSERT_EQ(ConvertUtf8File(files_, folder.Path(u"Recording.mht"), folder.Path(u"Temp.txt")).result,
              TranscodeResult::kConverted);
    // The expected bytes come from one decode of the whole file, dropping its first code unit and
    // running a single ToAnsi.
    const std::u16string text =
        DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const std::string expected = ToAnsi(std::u16string_view(text).substr(1)) + "\r\n";
    const std::string written = folder.Read(u"Temp.txt");
    // Comparing sizes first stops on a length mismatch. EXPECT_TRUE on == then avoids printing two
    // multi-megabyte strings when the bytes differ.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
  }
  EXPECT_EQ(files_.OpenFiles(), 0);
}

TEST_F(ConvertUtf8FileTest, PiecesCutInsideTextWithoutAsciiGiveWhatDecodingItWholeGives) {
  // Text without ASCII is cut between characters; short reads put every
  // well-formed, truncated, broken and stray sequence at a piece boundary.
  const std::string sequences[] = {
      "\xE9\xBC\xA0",      // 鼠
      "\xC2\xB7",          // two bytes
      "\xC2\xA2",          // two bytes
      "\xF0\x9F\x98\x80",  // four bytes, two code units
      "\xE9\xBC",          // truncated
      "\xF0\x9F\x98",      // truncated
      "\x80\xBF",          // stray continuation bytes
      "\xC0\xAF",          // overlong
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
      "\xC2",
      "\xEF\xBB\xBF",
  };
  // Each ordered pair (a, b) is appended as a, b, the three-byte sequence, then b. Every sequence
  // therefore both follows and precedes every other: 14 × 14 = 196 groups.
  std::string bytes = "\xE6\xA0\x87";
  for (const std::string& a : sequences) {
    for (const std::string& b : sequences) bytes += a + b + "\xE6\xA0\x87" + b;
  }
  const std::u16string text =
      DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const std::string expected = ToAnsi(std::u16string_view(text).substr(1)) + "\r\n";
  folder_.Write(u"Recording.mht", bytes);
  std::u16string name = u"Temp.txt";
  // Each limit gets a new target name, one more leading 'x', because an existing target would
  // return kTargetExists. With a limit of 1, every byte arrives in its own read.
  for (const std::size_t limit : {1, 2, 3, 4, 5, 7, 11, 4096}) {
    files_.read_limit = limit;
    name.insert(0, 1, u'x');
    // The second reader takes the same bytes, in as many pieces as were written.
    PieceLog written;
    ASSERT_EQ(ConvertUtf8File(files_, source_, folder_.Path(name), &written).result, TranscodeResult::kConverted);
    EXPECT_TRUE(folder_.Read(name) == expected) << "reads of at most " << limit << " bytes";
    EXPECT_TRUE(written.text == expected) << "reads of at most " << limit << " bytes";
    // More than 100 pieces under short reads shows that output is written as the reads arrive
    // rather than held back.
    EXPECT_GT(written.pieces, limit < 4096 ? 100 : 1);
  }
}

}  // namespace
}  // namespace quorvel
