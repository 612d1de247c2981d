/*
 * Checks each promise of FileServices against the real disk from DiskFiles, inside a scratch
 * TempFolder that each test makes for itself. The tests cover finding files, deleting, creating
 * only new files, reading back, replacing, the FileFailure cause a failure carries, clearing the
 * program's own leftovers, the temporary folder and the cross-thread wait of LockExclusive. The
 * parts about symbolic links and TMPDIR run only off Windows. CauseOf below turns an expected
 * throw into its cause, so one line can check both that an operation failed and why.
 */
#include "file_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "temp_folder.h"

namespace quorvel {
namespace {

using testing::TempFolder;

TEST(FileServices, IsFileFindsOrdinaryFilesOnly) {
  TempFolder folder;
  folder.Write(u"Recording.mht", "x");
  // A name with non-ASCII characters and a space, written empty, must still count as a file.
  folder.Write(u"录制 1.mht", "");
  std::filesystem::create_directory(folder.Native(u"sub.mht"));

  FileServices& disk = DiskFiles();
  EXPECT_TRUE(disk.IsFile(folder.Path(u"Recording.mht")));
  EXPECT_TRUE(disk.IsFile(folder.Path(u"录制 1.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"sub.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Folder()));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"missing.mht")));
  // Wildcard names are rejected even though a directory search for them would match Recording.mht.
  EXPECT_FALSE(disk.IsFile(folder.Path(u"*.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mh?")));
  EXPECT_FALSE(disk.IsFile(u""));
  // The part after the embedded zero would otherwise be cut off, leaving the name of a real file.
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mht") + std::u16string(1, u'\0') + u"x"));
  // A lone surrogate is not valid UTF-16; the test expects the name to be reported absent.
  EXPECT_FALSE(disk.IsFile(folder.Folder() + kPathSeparator + u"bad\xD800name"));
}

TEST(FileServices, DeleteRemovesAFileAndFailsWithoutOne) {
  TempFolder folder;
  folder.Write(u"Temp.txt", "old");
  FileServices& disk = DiskFiles();
  disk.Delete(folder.Path(u"Temp.txt"));
  EXPECT_FALSE(folder.Exists(u"Temp.txt"));
  // The second delete finds nothing of that name, so it must throw instead of doing nothing.
  EXPECT_THROW(disk.Delete(folder.Path(u"Temp.txt")), FileError);

  std::filesystem::create_directory(folder.Native(u"empty"));
  // Delete takes only files; an empty folder stays, and the attempt throws.
  EXPECT_THROW(disk.Delete(folder.Path(u"empty")), FileError);
  EXPECT_TRUE(folder.Exists(u"empty"));
}

TEST(FileServices, ProgramFolderHoldsTheRunningProgram) {
  const std::u16string program_folder = DiskFiles().ProgramFolder();
  ASSERT_FALSE(program_folder.empty());
  EXPECT_NE(program_folder.back(), kPathSeparator);
  const std::filesystem::path folder(program_folder);
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The running test program must be among the entries; matching by prefix allows for a file
    // extension.
    found = found || entry.path().filename().string().starts_with("quorvel_transcoding_tests");
  }
  EXPECT_TRUE(found);
}

TEST(FileServices, WritesReadsAndReplaces) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  {
    auto out = disk.CreateOutput(folder.Path(u"out.sd"));
    out->Write("new\r\n");
    // Three zero bytes make sure Write takes the view's length, not its first zero.
    out->Write(std::string(3, '\0'));
    out->Flush();
    out->Close();
    // After Close the output refuses any further write.
    EXPECT_THROW(out->Write("late"), FileError);
  }
  EXPECT_EQ(folder.Read(u"out.sd"), std::string("new\r\n") + std::string(3, '\0'));

  {
    auto in = disk.OpenInput(folder.Path(u"out.sd"));
    // Five bytes of "new\r\n" plus three zeros.
    EXPECT_EQ(in->Size(), 8u);
    char buffer[16];
    std::string got;
    // Reading in steps of 3 gets 3, 3 and 2 bytes, then 0 at the end, which ends the loop.
    for (std::size_t n; (n = in->Read(buffer, 3)) != 0;) got.append(buffer, n);
    EXPECT_EQ(got, folder.Read(u"out.sd"));
  }

  folder.Write(u"new.sd", "replacement");
  disk.Replace(folder.Path(u"new.sd"), folder.Path(u"out.sd"));
  EXPECT_EQ(folder.Read(u"out.sd"), "replacement");
  EXPECT_FALSE(folder.Exists(u"new.sd"));
}

TEST(FileServices, FailuresThrowFileError) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  std::filesystem::create_directory(folder.Native(u"dir"));
  EXPECT_THROW(disk.OpenInput(folder.Path(u"missing")), FileError);
  EXPECT_THROW(disk.OpenInput(folder.Path(u"dir")), FileError);
  EXPECT_THROW(disk.OpenInput(u""), FileError);
  EXPECT_THROW(disk.CreateOutput(folder.Path(u"dir")), FileError);
  EXPECT_THROW(disk.CreateOutput(folder.Path(u"no such folder/x.txt")), FileError);
  EXPECT_THROW(disk.Replace(folder.Path(u"missing"), folder.Path(u"x")), FileError);
}

// Returns the cause of the FileError the operation throws; when nothing is thrown it records a
// test failure and returns kOther.
FileFailure CauseOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FileError& error) {
    return error.Cause();
  }
  ADD_FAILURE() << "the operation did not fail";
  return FileFailure::kOther;
}

TEST(FileServices, CreatesOnlyNewFilesAndSaysWhyAFailureHappened) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"taken.sd", "mine");
  std::filesystem::create_directory(folder.Native(u"dir"));
  // The failed create must leave the existing file's contents untouched, as the next line checks.
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"taken.sd")); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(folder.Read(u"taken.sd"), "mine");
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"dir")); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(CauseOf([&] { disk.OpenInput(folder.Path(u"missing")); }), FileFailure::kNotFound);
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"no such folder/x.txt")); }), FileFailure::kNotFound);
  EXPECT_EQ(CauseOf([&] { disk.Delete(folder.Path(u"missing")); }), FileFailure::kNotFound);
#ifndef _WIN32
  // A link, even one that points nowhere, is never written through.
  std::filesystem::create_symlink(folder.Native(u"taken.sd"), folder.Native(u"link.sd"));
  std::filesystem::create_symlink(folder.Native(u"nowhere.sd"), folder.Native(u"dangling.sd"));
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"link.sd")); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"dangling.sd")); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(folder.Read(u"taken.sd"), "mine");
  EXPECT_FALSE(folder.Exists(u"nowhere.sd"));
#endif
}

TEST(FileServices, DeleteOwnFileRemovesAFileOrALinkAndLeavesAFolder) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"Temp.txt", "left over");
  // Taking write permission away from everyone is the POSIX counterpart of a read-only file.
  std::filesystem::permissions(folder.Native(u"Temp.txt"), std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  disk.DeleteOwnFile(folder.Path(u"Temp.txt"));
  EXPECT_FALSE(folder.Exists(u"Temp.txt"));
  // Nothing of that name: nothing to do.
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"Temp.txt")));
  // A missing folder on the path also counts as nothing of that name.
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"no such folder/Temp.txt")));
  std::filesystem::create_directory(folder.Native(u"Folder.txt"));
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"Folder.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Native(u"Folder.txt")));
#ifndef _WIN32
  // A link goes, whether it points to a file or nowhere; what it points to stays.
  folder.Write(u"victim.txt", "someone else's");
  std::filesystem::create_symlink(folder.Native(u"victim.txt"), folder.Native(u"Linked.txt"));
  std::filesystem::create_symlink(folder.Native(u"nowhere.txt"), folder.Native(u"Dangling.txt"));
  disk.DeleteOwnFile(folder.Path(u"Linked.txt"));
  disk.DeleteOwnFile(folder.Path(u"Dangling.txt"));
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Native(u"Linked.txt")));
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Native(u"Dangling.txt")));
  EXPECT_EQ(folder.Read(u"victim.txt"), "someone else's");
#endif
}

TEST(FileServices, TempFolderIsAFolderWithoutTrailingSeparator) {
  const std::u16string temp_folder = DiskFiles().TempFolder();
  ASSERT_FALSE(temp_folder.empty());
  EXPECT_NE(temp_folder.back(), kPathSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(temp_folder)));
#ifndef _WIN32
  // The value is copied into a string because setenv can invalidate the pointer getenv returned.
  const char* saved = std::getenv("TMPDIR");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", "/var/tmp/", 1);
  // A trailing separator in TMPDIR is stripped.
  EXPECT_EQ(DiskFiles().TempFolder(), u"/var/tmp");
  ::setenv("TMPDIR", "", 1);
  // The test expects an empty TMPDIR to fall back to /tmp.
  EXPECT_EQ(DiskFiles().TempFolder(), u"/tmp");
  if (saved != nullptr) {
    ::setenv("TMPDIR", previous.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
#endif
}

TEST(FileServices, ALockedPathWaitsForItsHolder) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  std::atomic<bool> second_holds{false};
  // The first lock is held while the second thread asks for the same path.
  auto first = disk.LockExclusive(folder.Path(u"Temp.txt"));
  std::thread second([&] {
    const auto lock = disk.LockExclusive(folder.Path(u"Temp.txt"));
    second_holds = true;
  });
  // This is a timing check: after 200 ms the second thread is expected to be still waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(second_holds);
  // Releasing the first lock lets the second thread take it and finish.
  first.reset();
  second.join();
  EXPECT_TRUE(second_holds);
  // Another path of another folder is not held up.
  TempFolder other;
  auto held = disk.LockExclusive(folder.Path(u"Temp.txt"));
  // A lock on a path in another folder must be granted at once, while the first path is still
  // held.
  EXPECT_NE(disk.LockExclusive(other.Path(u"Temp.txt")), nullptr);
}

}  // namespace
}  // namespace quorvel
