// Quorvel.exe where a user finds it installed: in a folder the program
// cannot write to, or beside a read-only Temp.txt left from an earlier run.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "desktop_test.h"
#include "map_watcher.h"

namespace quorvel::gui {
namespace {

// The folder mounted read-only over itself for the object's lifetime, as a
// "Program Files" folder is to an ordinary user (the tests run as root, so
// permission bits would not stop the program).
class ReadOnlyBindMount {
 public:
  explicit ReadOnlyBindMount(const std::filesystem::path& folder) : folder_(folder) {
    if (mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      failure_ = std::string("bind mount: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      failure_ = std::string("read-only remount: ") + std::strerror(errno);
    }
  }
  ~ReadOnlyBindMount() {
    // Detached, so that a file Wine still holds open cannot keep it.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  ReadOnlyBindMount(const ReadOnlyBindMount&) = delete;
  ReadOnlyBindMount& operator=(const ReadOnlyBindMount&) = delete;

  // Why the folder could not be made read-only; empty when it is.
  const std::string& Failure() const { return failure_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string failure_;
};

using DesktopProgramFolder = DesktopTest;

TEST_F(DesktopProgramFolder, ConvertsWhenTheProgramFolderCannotBeWritten) {
  const auto program_folder = folder() / "program";
  const auto exe = CopyProgram(program_folder);
  const auto recording = CopyRecording(folder() / "recordings" / "Recording.mht");
  const ReadOnlyBindMount read_only(program_folder);
  if (!read_only.Failure().empty()) {
    GTEST_SKIP() << "this machine does not let the test mount a read-only folder (" << read_only.Failure() << ")";
  }
  ASSERT_NE(access(program_folder.c_str(), W_OK), 0) << "the program folder is still writable";

  MapWatcher watcher;
  const auto program = Start({WindowsPath(recording)}, exe);
  EXPECT_EQ(program->WaitForExit(kStartTimeout), 0);
  EXPECT_EQ(watcher.MappedTitles(), std::vector<std::string>{});
  EXPECT_TRUE(FileBecomes(folder() / "recordings" / "Recording.sd", ExpectedMacro()));
}

// Wine gives a file without write permission the read-only attribute, as a
// file copied from a CD or restored from a backup has on Windows.
TEST_F(DesktopProgramFolder, AReadOnlyTempFileLeftFromAnEarlierRunDoesNotBlock) {
  const auto program_folder = folder() / "program";
  const auto exe = CopyProgram(program_folder);
  const auto stale = program_folder / "Temp.txt";
  WriteFile(stale, "left from an earlier run\r\n");
  std::filesystem::permissions(stale, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                          std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const auto recording = CopyRecording(folder() / "recordings" / "Recording.mht");

  const auto program = Start({WindowsPath(recording)}, exe);
  EXPECT_EQ(program->WaitForExit(kStartTimeout), 0);
  EXPECT_TRUE(FileBecomes(folder() / "recordings" / "Recording.sd", ExpectedMacro()));
}

}  // namespace
}  // namespace quorvel::gui
