/*
 * Exercises the disk implementation from DiskFiles() against real files, folders and links made
 * inside a fresh TempFolder for each test. Each test builds entries with the folder's helpers or
 * std::filesystem, calls FileServices, then checks the result, the bytes left on disk and, for
 * failures, the FileFailure carried by the thrown FileError. CauseOf turns a failing call into
 * that cause so tests can compare causes directly. POSIX-only tests cover links, TMPDIR and
 * permission bits through TmpdirSetting, and a Windows-only test uses Holder to keep a file open
 * without sharing.
 */
#include "file_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <optional>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "temp_folder.h"

namespace quorvel {
namespace {

using test::TempFolder;

// IsFile answers true only for an existing regular file at exactly the name given; every odd input
// below must give false rather than throw, since a throw fails the test.
TEST(FileServices, IsFileFindsOrdinaryFilesOnly) {
  TempFolder folder;
  folder.Write(u"Recording.mht", "x");
  folder.Write(u"录制 1.mht", "");
  // A folder with a file's extension shows that IsFile looks at the kind of entry, not at the
  // name.
  std::filesystem::create_directory(folder.Native(u"sub.mht"));

  FileServices& disk = DiskFiles();
  EXPECT_TRUE(disk.IsFile(folder.Path(u"Recording.mht")));
  EXPECT_TRUE(disk.IsFile(folder.Path(u"录制 1.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"sub.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Folder()));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"missing.mht")));
  // Wildcard characters must not match Recording.mht, so the path is taken literally and not as a
  // search pattern.
  EXPECT_FALSE(disk.IsFile(folder.Path(u"*.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mh?")));
  EXPECT_FALSE(disk.IsFile(u""));
  // The embedded NUL must not cut the path short to the existing Recording.mht.
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mht") + std::u16string(1, u'\0') + u"x"));
  // A lone high surrogate has no pair, so the name is not valid UTF-16; IsFile must still give
  // false.
  EXPECT_FALSE(disk.IsFile(folder.Folder() + kPathSeparator + u"bad\xD800name"));
}

// Delete removes one existing file; a second call on the gone file, or a call on a folder, throws
// FileError, and the folder is left in place.
TEST(FileServices, DeleteRemovesAFileAndFailsWithoutOne) {
  TempFolder folder;
  folder.Write(u"Temp.txt", "old");
  FileServices& disk = DiskFiles();
  disk.Delete(folder.Path(u"Temp.txt"));
  EXPECT_FALSE(folder.Exists(u"Temp.txt"));
  EXPECT_THROW(disk.Delete(folder.Path(u"Temp.txt")), FileError);

  std::filesystem::create_directory(folder.Native(u"empty"));
  EXPECT_THROW(disk.Delete(folder.Path(u"empty")), FileError);
  EXPECT_TRUE(folder.Exists(u"empty"));
}

// ProgramFolder must name an existing folder with no trailing separator that holds the running
// test program itself.
TEST(FileServices, ProgramFolderHoldsTheRunningProgram) {
  const std::u16string program_folder = DiskFiles().ProgramFolder();
  ASSERT_FALSE(program_folder.empty());
  EXPECT_NE(program_folder.back(), kPathSeparator);
  const std::filesystem::path folder(program_folder);
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A prefix match lets the program's name carry an extension; once found, the flag stays true
    // for the rest of the loop.
    found = found || entry.path().filename().string().starts_with("quorvel_platform_tests");
  }
  EXPECT_TRUE(found);
}

// Bytes written through CreateOutput come back unchanged from both the folder and OpenInput, and
// Replace moves a file over another.
TEST(FileServices, WritesReadsAndReplaces) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  {
    auto out = disk.CreateOutput(folder.Path(u"out.sd"), NewFile::kUsual);
    out->Write("new\r\n");
    // CR LF and three NUL bytes check that output is raw bytes: no line-end translation and no
    // stop at a NUL.
    out->Write(std::string(3, '\0'));
    out->Flush();
    out->Close();
    // A closed OutputFile throws on any further Write instead of writing.
    EXPECT_THROW(out->Write("late"), FileError);
  }
  EXPECT_EQ(folder.Read(u"out.sd"), std::string("new\r\n") + std::string(3, '\0'));

  {
    auto in = disk.OpenInput(folder.Path(u"out.sd"));
    // "new\r\n" is 5 bytes plus 3 NULs, so the size is 8.
    EXPECT_EQ(in->Size(), 8u);
    char buffer[16];
    std::string got;
    // Reading 3 bytes at a time gives 3, 3, 2 and then 0; the 0 ends the loop, and the short last
    // read is still appended.
    for (std::size_t n; (n = in->Read(buffer, 3)) != 0;) got.append(buffer, n);
    EXPECT_EQ(got, folder.Read(u"out.sd"));
  }

  folder.Write(u"new.sd", "replacement");
  // After Replace the destination holds the source's bytes and the source name is gone.
  disk.Replace(folder.Path(u"new.sd"), folder.Path(u"out.sd"));
  EXPECT_EQ(folder.Read(u"out.sd"), "replacement");
  EXPECT_FALSE(folder.Exists(u"new.sd"));
}

// Each failing open, create or replace throws FileError: a missing name, a folder, an empty path,
// a missing parent folder, a missing source.
TEST(FileServices, FailuresThrowFileError) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  std::filesystem::create_directory(folder.Native(u"dir"));
  EXPECT_THROW(disk.OpenInput(folder.Path(u"missing")), FileError);
  EXPECT_THROW(disk.OpenInput(folder.Path(u"dir")), FileError);
  EXPECT_THROW(disk.OpenInput(u""), FileError);
  EXPECT_THROW(disk.CreateOutput(folder.Path(u"dir"), NewFile::kUsual), FileError);
  EXPECT_THROW(disk.CreateOutput(folder.Path(u"no such folder/x.txt"), NewFile::kUsual), FileError);
  EXPECT_THROW(disk.Replace(folder.Path(u"missing"), folder.Path(u"x")), FileError);
}

// Runs the operation and returns the FileFailure of the FileError it throws; other exception types
// pass on to the test. If nothing is thrown it records a non-fatal failure and returns kOther so
// the caller still has a value to compare.
FileFailure CauseOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FileError& error) {
    return error.Cause();
  }
  ADD_FAILURE() << "the operation did not fail";
  return FileFailure::kOther;
}

// CreateOutput never opens an existing name: a file or a folder gives kAlreadyExists and the file
// keeps "mine"; a missing parent folder gives kNotFound, as opening or deleting a missing file
// does.
TEST(FileServices, CreatesOnlyNewFilesAndSaysWhyAFailureHappened) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"taken.sd", "mine");
  std::filesystem::create_directory(folder.Native(u"dir"));
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"taken.sd"), NewFile::kUsual); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(folder.Read(u"taken.sd"), "mine");
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"dir"), NewFile::kUsual); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(CauseOf([&] { disk.OpenInput(folder.Path(u"missing")); }), FileFailure::kNotFound);
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"no such folder/x.txt"), NewFile::kUsual); }), FileFailure::kNotFound);
  EXPECT_EQ(CauseOf([&] { disk.Delete(folder.Path(u"missing")); }), FileFailure::kNotFound);
#ifndef _WIN32
  // A link, even one that points nowhere, is never written through.
  std::filesystem::create_symlink(folder.Native(u"taken.sd"), folder.Native(u"link.sd"));
  std::filesystem::create_symlink(folder.Native(u"nowhere.sd"), folder.Native(u"dangling.sd"));
  // link.sd points at taken.sd; creating through it must fail without truncating taken.sd.
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"link.sd"), NewFile::kUsual); }), FileFailure::kAlreadyExists);
  // Following the dangling link would create nowhere.sd; the check that it does not exist shows
  // the link was refused instead.
  EXPECT_EQ(CauseOf([&] { disk.CreateOutput(folder.Path(u"dangling.sd"), NewFile::kUsual); }), FileFailure::kAlreadyExists);
  EXPECT_EQ(folder.Read(u"taken.sd"), "mine");
  EXPECT_FALSE(folder.Exists(u"nowhere.sd"));
#endif
}

// DeleteOwnFile removes a file even after its write permission is gone, returns quietly when the
// name or its folder is missing, and leaves a folder of that name as it is.
TEST(FileServices, DeleteOwnFileRemovesAFileOrALinkAndLeavesAFolder) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"Temp.txt", "left over");
  // Taking away every write bit makes the file read-only; the deletion must still succeed.
  std::filesystem::permissions(folder.Native(u"Temp.txt"), std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  disk.DeleteOwnFile(folder.Path(u"Temp.txt"));
  EXPECT_FALSE(folder.Exists(u"Temp.txt"));
  // Nothing of that name: nothing to do.
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"Temp.txt")));
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"no such folder/Temp.txt")));
  std::filesystem::create_directory(folder.Native(u"Folder.txt"));
  EXPECT_NO_THROW(disk.DeleteOwnFile(folder.Path(u"Folder.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Native(u"Folder.txt")));
#ifndef _WIN32
  // A link goes, whether it points to a file or nowhere; what it points to stays.
  folder.Write(u"victim.txt", "someone else's");
  std::filesystem::create_symlink(folder.Native(u"victim.txt"), folder.Native(u"Linked.txt"));
  std::filesystem::create_symlink(folder.Native(u"nowhere.txt"), folder.Native(u"Dangling.txt"));
  // Each call removes the link itself; victim.txt keeps its content.
  disk.DeleteOwnFile(folder.Path(u"Linked.txt"));
  disk.DeleteOwnFile(folder.Path(u"Dangling.txt"));
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Native(u"Linked.txt")));
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Native(u"Dangling.txt")));
  EXPECT_EQ(folder.Read(u"victim.txt"), "someone else's");
#endif
}

// EntryAt reports what is at the name without following it: kFile for a regular file, kOther for a
// folder or a link (even to a file), kNothing for a missing name or an empty path.
TEST(FileServices, EntryAtLooksAtTheNameItself) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"file.tmp", "x");
  std::filesystem::create_directory(folder.Native(u"dir.tmp"));
  EXPECT_EQ(disk.EntryAt(folder.Path(u"file.tmp")), Entry::kFile);
  EXPECT_EQ(disk.EntryAt(folder.Path(u"dir.tmp")), Entry::kOther);
  EXPECT_EQ(disk.EntryAt(folder.Path(u"missing.tmp")), Entry::kNothing);
  EXPECT_EQ(disk.EntryAt(u""), Entry::kNothing);
#ifndef _WIN32
  std::filesystem::create_symlink(folder.Native(u"file.tmp"), folder.Native(u"link.tmp"));
  EXPECT_EQ(disk.EntryAt(folder.Path(u"link.tmp")), Entry::kOther);
#endif
}

// A file still held open by an OutputFile is refused by DeleteOwnFile with kInUse and stays; it
// goes once the output is both closed and destroyed.
TEST(FileServices, AFileBeingWrittenIsNotClearedAway) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  auto out = disk.CreateOutput(folder.Path(u"X.sd.quorvel.tmp"), NewFile::kUsual);
  out->Write("half");
  EXPECT_EQ(CauseOf([&] { disk.DeleteOwnFile(folder.Path(u"X.sd.quorvel.tmp")); }), FileFailure::kInUse);
  EXPECT_TRUE(folder.Exists(u"X.sd.quorvel.tmp"));
  out->Close();
  // The deletion is tried only after the OutputFile object is destroyed, not just closed.
  out.reset();
  disk.DeleteOwnFile(folder.Path(u"X.sd.quorvel.tmp"));
  EXPECT_FALSE(folder.Exists(u"X.sd.quorvel.tmp"));
}

// Replace refuses a read-only destination with kReadOnly and leaves its content as it was.
TEST(FileServices, AReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"X.sd", "kept");
  folder.Write(u"X.sd.quorvel.tmp", "new");
  std::filesystem::permissions(folder.Native(u"X.sd"), std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(CauseOf([&] { disk.Replace(folder.Path(u"X.sd.quorvel.tmp"), folder.Path(u"X.sd")); }),
            FileFailure::kReadOnly);
  EXPECT_EQ(folder.Read(u"X.sd"), "kept");
  // The owner's write permission is given back before the test ends.
  std::filesystem::permissions(folder.Native(u"X.sd"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// The limit is 255 units of the platform's file names: UTF-16 code units on Windows, UTF-8 bytes
// elsewhere.
TEST(FileServices, NamesFitUpTo255Units) {
  EXPECT_TRUE(FitsAsFileName(std::u16string(255, u'a')));
  EXPECT_FALSE(FitsAsFileName(std::u16string(256, u'a')));
#ifdef _WIN32
  // Each of these characters is one UTF-16 unit, so 255 of them fit.
  EXPECT_TRUE(FitsAsFileName(std::u16string(255, u'录')));
#else
  // 255 bytes of UTF-8: 85 three-byte characters.
  EXPECT_TRUE(FitsAsFileName(std::u16string(85, u'录')));
  // 86 × 3 = 258 bytes, over the 255-byte limit.
  EXPECT_FALSE(FitsAsFileName(std::u16string(86, u'录')));
#endif
}

// TempFolder gives a non-empty path without trailing separator that names an existing folder.
TEST(FileServices, TempFolderIsAFolderWithoutTrailingSeparator) {
  const std::u16string temp_folder = DiskFiles().TempFolder();
  ASSERT_FALSE(temp_folder.empty());
  EXPECT_NE(temp_folder.back(), kPathSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(temp_folder)));
}

#ifndef _WIN32
// TMPDIR set for the rest of a test, and as it was afterwards.
class TmpdirSetting {
 public:
  // Saves the old value only when TMPDIR is set, so the destructor can tell unset from set; the
  // last argument 1 makes setenv overwrite.
  explicit TmpdirSetting(const std::string& value) {
    const char* saved = std::getenv("TMPDIR");
    if (saved != nullptr) saved_ = saved;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  // Puts back the saved value, or removes the variable when it was unset at construction.
  ~TmpdirSetting() {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // Copying is deleted so no two objects restore the same variable.
  TmpdirSetting(const TmpdirSetting&) = delete;
  TmpdirSetting& operator=(const TmpdirSetting&) = delete;

 private:
  // Empty when TMPDIR was unset at construction.
  std::optional<std::string> saved_;
};

// TempFolder is TMPDIR/quorvel-<effective uid>, created with mode owner_all and taken again as it
// is on a second call; with TMPDIR empty it falls back to /tmp.
TEST(FileServices, TempFolderIsTheUsersOwnInsideTmpdir) {
  TempFolder folder;
  // For example an effective uid of 1000 gives "quorvel-1000".
  const std::string own = "quorvel-" + std::to_string(::geteuid());
  {
    const TmpdirSetting tmpdir(folder.Native(u"").string() + "/");
    EXPECT_EQ(std::filesystem::path(DiskFiles().TempFolder()), folder.Native(u"") / own);
    const auto mode = std::filesystem::status(folder.Native(u"") / own).permissions();
    EXPECT_EQ(mode, std::filesystem::perms::owner_all);
    // Taken again as it is.
    EXPECT_EQ(std::filesystem::path(DiskFiles().TempFolder()), folder.Native(u"") / own);
  }
  // An empty TMPDIR is treated as if unset, so the result is /tmp/quorvel-<uid>.
  const TmpdirSetting tmpdir("");
  EXPECT_EQ(DiskFiles().TempFolder(), u"/tmp/" + std::filesystem::path(own).u16string());
}

// TempFolder throws kUnsafeFolder when its own folder is a link to another folder or a real folder
// open to all; once narrowed to owner_all it is accepted.
TEST(FileServices, TempFolderRefusesAFolderOthersMayUse) {
  TempFolder folder;
  const TmpdirSetting tmpdir(folder.Native(u"").string());
  const auto own = folder.Native(u"") / ("quorvel-" + std::to_string(::geteuid()));
  std::filesystem::create_directory(folder.Native(u"elsewhere"));
  // The own name is made a link to another folder.
  std::filesystem::create_directory_symlink(folder.Native(u"elsewhere"), own);
  EXPECT_EQ(CauseOf([] { DiskFiles().TempFolder(); }), FileFailure::kUnsafeFolder);
  std::filesystem::remove(own);
  std::filesystem::create_directory(own);
  // perms::all gives everyone read, write and search.
  std::filesystem::permissions(own, std::filesystem::perms::all);
  EXPECT_EQ(CauseOf([] { DiskFiles().TempFolder(); }), FileFailure::kUnsafeFolder);
  std::filesystem::permissions(own, std::filesystem::perms::owner_all);
  EXPECT_NO_THROW(DiskFiles().TempFolder());
}

// A kOwnerOnly file gets only owner read and write, while a kUsual file made under the same umask
// is readable by others.
TEST(FileServices, AnOwnerOnlyFileIsReadableByItsOwnerAlone) {
  TempFolder folder;
  // A umask of 0 lets the bits come only from the mode each create asks for; the old umask is put
  // back right after.
  const mode_t umask_before = ::umask(0);
  DiskFiles().CreateOutput(folder.Path(u"Temp.txt"), NewFile::kOwnerOnly)->Close();
  DiskFiles().CreateOutput(folder.Path(u"X.sd"), NewFile::kUsual)->Close();
  ::umask(umask_before);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(folder.Native(u"Temp.txt")).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(std::filesystem::status(folder.Native(u"X.sd")).permissions() & perms::others_read, perms::others_read);
}
#endif

// LockFolder blocks a second taker of the same folder until the first lock is released; on POSIX
// the second path reaches the folder through a link and must still wait. A different folder's lock
// is given at once.
TEST(FileServices, ALockedFolderWaitsForItsHolder) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  std::atomic<bool> second_holds{false};
  auto first = disk.LockFolder(folder.Folder());
#ifndef _WIN32
  // The same folder through a link is the same lock.
  TempFolder links;
  std::filesystem::create_directory_symlink(folder.Native(u""), links.Native(u"link"));
  const std::u16string second_path = links.Path(u"link");
#else
  const std::u16string second_path = folder.Folder();
#endif
  std::thread second([&] {
    const auto lock = disk.LockFolder(second_path);
    second_holds = true;
  });
  // After 200 ms the second thread should still be waiting inside LockFolder.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(second_holds);
  // Releasing the first lock lets the second thread take it; join waits for it to set the flag and
  // release.
  first.reset();
  second.join();
  EXPECT_TRUE(second_holds);
  // Another folder is not held up.
  TempFolder other;
  // With this folder held, locking the other folder must return a lock without waiting.
  auto held = disk.LockFolder(folder.Folder());
  EXPECT_NE(disk.LockFolder(other.Folder()), nullptr);
}

#ifdef _WIN32
// Another program holding a file open without sharing, as an editor or a
// virus scanner may, for a while and then letting go.
class Holder {
 public:
  // Share mode 0 keeps any other open of the file out; the thread sleeps for the hold and then
  // closes the handle. file_ is declared before release_, so it is set before the thread reads it.
  Holder(const std::filesystem::path& path, std::chrono::milliseconds hold)
      : file_(CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)),
        release_([this, hold] {
          std::this_thread::sleep_for(hold);
          if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        }) {}
  // Joining waits out the whole hold, so the file is free once the Holder goes.
  ~Holder() { release_.join(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  // False when CreateFileW could not open the file.
  bool Holds() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_;
  std::thread release_;
};

// Replace waits for a program holding the destination: a 300 ms hold still lets it succeed, a 4000
// ms hold ends in kInUse with the previous content kept.
TEST(FileServices, AReplaceWaitsAMomentForAProgramThatHoldsTheFile) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"X.sd", "old");
  folder.Write(u"new.tmp", "new");
  {
    const Holder briefly(folder.Native(u"X.sd"), std::chrono::milliseconds(300));
    ASSERT_TRUE(briefly.Holds());
    disk.Replace(folder.Path(u"new.tmp"), folder.Path(u"X.sd"));
  }
  EXPECT_EQ(folder.Read(u"X.sd"), "new");

  folder.Write(u"new.tmp", "newer");
  {
    const Holder long_enough(folder.Native(u"X.sd"), std::chrono::milliseconds(4000));
    ASSERT_TRUE(long_enough.Holds());
    EXPECT_EQ(CauseOf([&] { disk.Replace(folder.Path(u"new.tmp"), folder.Path(u"X.sd")); }), FileFailure::kInUse);
  }
  EXPECT_EQ(folder.Read(u"X.sd"), "new");
}
#endif

}  // namespace
}  // namespace quorvel
