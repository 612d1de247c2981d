// The disk of the Windows program, through the wide-character kernel32 calls.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cwchar>
#include <string>
#include <utility>

#include "file_services.h"
#include "fnv1a_hash.h"
#include "unique_handle_win32.h"
#include "wide_text_win32.h"

namespace quorvel {

const char16_t kPathSeparator = u'\\';

namespace {

std::string Narrow(std::u16string_view text) {
  std::string ascii;
  for (const char16_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ascii;
}

FileFailure CauseOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FileFailure::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileFailure::kDiskFull;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileFailure::kNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileFailure::kInUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileFailure::kAlreadyExists;
    default:
      return FileFailure::kOther;
  }
}

[[noreturn]] void Fail(const std::string& what, std::u16string_view path) {
  const DWORD error = GetLastError();
  throw FileError(what + " " + Narrow(path) + " (Windows error " + std::to_string(error) + ")", CauseOf(error));
}

// A path as the system takes it: terminated by a zero, so one that holds a
// zero itself names no file.
std::wstring SystemPath(std::u16string_view path, const char* what) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_NAME);
    Fail(what, path);
  }
  return ToWide(path);
}

// ReadFile and WriteFile count in 32-bit units; larger requests go in pieces.
constexpr std::size_t kMaxTransfer = 1u << 30;

class Win32InputFile final : public InputFile {
 public:
  Win32InputFile(FileHandle handle, std::u16string_view path) : handle_(std::move(handle)), path_(path) {}

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_.Get(), &size)) Fail("cannot read", path_);
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const auto request = static_cast<DWORD>(capacity < kMaxTransfer ? capacity : kMaxTransfer);
    if (!ReadFile(handle_.Get(), buffer, request, &got, nullptr)) Fail("cannot read", path_);
    return got;
  }

 private:
  FileHandle handle_;
  std::u16string path_;
};

class Win32OutputFile final : public OutputFile {
 public:
  Win32OutputFile(FileHandle handle, std::u16string_view path) : handle_(std::move(handle)), path_(path) {}

  void Write(std::string_view bytes) override {
    if (!handle_) {
      SetLastError(ERROR_INVALID_HANDLE);
      Fail("cannot write to closed", path_);
    }
    while (!bytes.empty()) {
      DWORD put = 0;
      const auto request = static_cast<DWORD>(bytes.size() < kMaxTransfer ? bytes.size() : kMaxTransfer);
      if (!WriteFile(handle_.Get(), bytes.data(), request, &put, nullptr) || put == 0) {
        Fail("cannot write", path_);
      }
      bytes.remove_prefix(put);
    }
  }

  void Flush() override {
    if (handle_ && !FlushFileBuffers(handle_.Get())) Fail("cannot flush", path_);
  }

  void Close() override {
    if (handle_ && !handle_.Close()) Fail("cannot close", path_);
  }

 private:
  FileHandle handle_;
  std::u16string path_;
};

// Owns the mutex once the wait for it is over: releases it, then the handle
// closes.
class MutexLock final : public FileLock {
 public:
  explicit MutexLock(KernelObject mutex) : mutex_(std::move(mutex)) {}
  ~MutexLock() override { ReleaseMutex(mutex_.Get()); }

 private:
  KernelObject mutex_;
};

// The name of the mutex that stands for a folder. A folder has one volume
// serial number and file index however it is reached (a second drive
// letter, subst, a mapped drive, a junction); where the system gives no
// identity, the upper-cased full path stands for it, as file names compare
// without regard to letter case.
std::wstring MutexName(const std::wstring& folder) {
  const FileHandle opened(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION identity{};
  if (opened && GetFileInformationByHandle(opened.Get(), &identity)) {
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\Quorvel-Folder-%08lx-%08lx%08lx", identity.dwVolumeSerialNumber,
                  identity.nFileIndexHigh, identity.nFileIndexLow);
    return name;
  }
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      full = folder;
      break;
    }
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  if (!full.empty()) CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return L"Local\\Quorvel-Path-" + ToWide(HexDigits(Fnv1a(FromWide(full))));
}

// Whether another program holds the file open: it cannot be opened without
// sharing then.
bool HeldByAnotherProgram(const std::wstring& path) {
  const FileHandle opened(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
  return !opened && GetLastError() == ERROR_SHARING_VIOLATION;
}

// How long a replace waits for a program that holds the macro file open
// (a virus scanner, an indexer, another conversion's replace) to let go.
constexpr std::chrono::milliseconds kInUseWait{2000};
constexpr DWORD kInUseRetryMilliseconds = 50;

class Win32Files final : public FileServices {
 public:
  bool IsFile(std::u16string_view path) override {
    // A directory search would take wildcards as patterns; a real file name
    // never holds them (the "\\?\" prefix aside).
    std::u16string_view name = path;
    if (name.starts_with(u"\\\\?\\")) name.remove_prefix(4);
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos ||
        name.find_first_of(u"*?") != std::u16string_view::npos) {
      return false;
    }
    WIN32_FIND_DATAW found{};
    const FindHandle search(FindFirstFileW(ToWide(path).c_str(), &found));
    return search && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  Entry EntryAt(std::u16string_view path) override {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return Entry::kNothing;
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Entry::kNothing;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ? Entry::kOther
                                                                                         : Entry::kFile;
  }

  void Delete(std::u16string_view path) override {
    if (!DeleteFileW(SystemPath(path, "cannot delete").c_str())) Fail("cannot delete", path);
  }

  void DeleteOwnFile(std::u16string_view path) override {
    const std::wstring name = SystemPath(path, "cannot delete");
    // The attributes of a link are its own: a link is looked at, and
    // deleted, itself.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      if (CauseOf(GetLastError()) == FileFailure::kNotFound) return;
      Fail("cannot delete", path);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      SetFileAttributesW(name.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    // A file a running conversion writes is open without sharing: the
    // delete fails with a sharing violation (kInUse).
    if (!DeleteFileW(name.c_str()) && CauseOf(GetLastError()) != FileFailure::kNotFound) {
      Fail("cannot delete", path);
    }
  }

  std::u16string TempFolder() override {
    std::wstring folder(MAX_PATH + 1, L'\0');
    for (;;) {
      const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
      if (length == 0) Fail("cannot find the folder for temporary files", u"");
      if (length < folder.size()) {
        folder.resize(length);
        break;
      }
      folder.resize(length + 1);
    }
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return FromWide(folder);
  }

  // A named mutex in the session's namespace: the user's own.
  std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) override {
    KernelObject mutex(CreateMutexW(nullptr, FALSE, MutexName(SystemPath(folder, "cannot lock")).c_str()));
    if (!mutex) Fail("cannot make the lock of", folder);
    // An abandoned mutex is ours too: its holder ended without releasing it,
    // and the Temp.txt it left is deleted as a stale one.
    const DWORD waited = WaitForSingleObject(mutex.Get(), INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) Fail("cannot take the lock of", folder);
    return std::make_unique<MutexLock>(std::move(mutex));
  }

  std::u16string ProgramFolder() override {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
      if (length == 0) Fail("cannot find the program file", u"");
      if (length < name.size()) {
        name.resize(length);
        break;
      }
      name.resize(name.size() * 2);
    }
    const std::size_t slash = name.find_last_of(L"\\/");
    return FromWide(std::wstring_view(name).substr(0, slash == std::wstring::npos ? 0 : slash));
  }

  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override {
    FileHandle owner(CreateFileW(SystemPath(path, "cannot open").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!owner) Fail("cannot open", path);
    return std::make_unique<Win32InputFile>(std::move(owner), path);
  }

  // Open without sharing while it is written. Who may read it is the
  // folder's business: the user's temporary folder is the user's own.
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile) override {
    FileHandle owner(CreateFileW(SystemPath(path, "cannot create").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!owner) Fail("cannot create", path);
    return std::make_unique<Win32OutputFile>(std::move(owner), path);
  }

  // Windows refuses to replace a file that another program holds open, and
  // says so as "access denied": a refusal while the file cannot be opened
  // without sharing is tried again for a moment, then reported as kInUse.
  void Replace(std::u16string_view from, std::u16string_view to) override {
    const std::wstring source = SystemPath(from, "cannot move");
    const std::wstring target = SystemPath(to, "cannot replace");
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      throw FileError("cannot replace the read-only " + Narrow(to), FileFailure::kReadOnly);
    }
    const auto deadline = std::chrono::steady_clock::now() + kInUseWait;
    while (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD error = GetLastError();
      const bool refused = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                           error == ERROR_LOCK_VIOLATION;
      if (!refused || !HeldByAnotherProgram(target)) {
        SetLastError(error);
        Fail("cannot replace " + Narrow(to) + " with", from);
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        throw FileError("cannot replace " + Narrow(to) + ": another program holds it", FileFailure::kInUse);
      }
      Sleep(kInUseRetryMilliseconds);
    }
  }
};

}  // namespace

FileServices& DiskFiles() {
  static Win32Files files;
  return files;
}

bool FitsAsFileName(std::u16string_view name) { return name.size() <= 255; }

}  // namespace quorvel
