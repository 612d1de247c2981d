#include "file_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace quorvel {
namespace {

using testing::TempFolder;

TEST(FileServices, IsFileFindsOrdinaryFilesOnly) {
  TempFolder folder;
  folder.Write(u"Recording.mht", "x");
  folder.Write(u"录制 1.mht", "");
  std::filesystem::create_directory(folder.Native(u"sub.mht"));

  FileServices& disk = DiskFiles();
  EXPECT_TRUE(disk.IsFile(folder.Path(u"Recording.mht")));
  EXPECT_TRUE(disk.IsFile(folder.Path(u"录制 1.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"sub.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Folder()));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"missing.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"*.mht")));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mh?")));
  EXPECT_FALSE(disk.IsFile(u""));
  EXPECT_FALSE(disk.IsFile(folder.Path(u"Recording.mht") + std::u16string(1, u'\0') + u"x"));
  EXPECT_FALSE(disk.IsFile(folder.Folder() + kPathSeparator + u"bad\xD800name"));
}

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

TEST(FileServices, ProgramFolderHoldsTheRunningProgram) {
  const std::u16string program_folder = DiskFiles().ProgramFolder();
  ASSERT_FALSE(program_folder.empty());
  EXPECT_NE(program_folder.back(), kPathSeparator);
  const std::filesystem::path folder(program_folder);
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    found = found || entry.path().filename().string().starts_with("quorvel_transcoding_tests");
  }
  EXPECT_TRUE(found);
}

TEST(FileServices, WritesReadsAndReplaces) {
  TempFolder folder;
  FileServices& disk = DiskFiles();
  folder.Write(u"out.sd", "a much longer old content");
  {
    auto out = disk.CreateOutput(folder.Path(u"out.sd"));
    out->Write("new\r\n");
    out->Write(std::string(3, '\0'));
    out->Close();
    EXPECT_THROW(out->Write("late"), FileError);
  }
  EXPECT_EQ(folder.Read(u"out.sd"), std::string("new\r\n") + std::string(3, '\0'));

  {
    auto in = disk.OpenInput(folder.Path(u"out.sd"));
    EXPECT_EQ(in->Size(), 8u);
    char buffer[16];
    std::string got;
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

}  // namespace
}  // namespace quorvel
