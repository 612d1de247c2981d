// The disk of the Windows program, through the wide-character kernel32 calls.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "file_services.h"

namespace quorvel {

// Only one character is needed because the program joins a folder and a file name with a single
// separator.
const char16_t kPathSeparator = u'\\';

namespace {

// wchar_t and char16_t are both UTF-16 code units on Windows.
std::wstring Wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string Utf16(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

std::string Narrow(std::u16string_view text) {
  std::string ascii;
  // Each UTF-16 unit of 0x80 or above becomes one '?', so error messages stay ASCII whatever the
  // path holds.
  for (const char16_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ascii;
}

// Maps two system error codes onto each cause a user can act on; any other code,
// ERROR_INVALID_NAME included, becomes kOther.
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
  // The error is read before any string is built, since the allocations for the message could
  // change the last error.
  const DWORD error = GetLastError();
  throw FileError(what + " " + Narrow(path) + " (Windows error " + std::to_string(error) + ")", CauseOf(error));
}

// A path as the system takes it: terminated by a zero, so one that holds a
// zero itself names no file.
std::wstring SystemPath(std::u16string_view path, const char* what) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) {
    // Sets the error Fail will read, so the message shows a Windows error number even though no
    // system call failed.
    SetLastError(ERROR_INVALID_NAME);
    Fail(what, path);
  }
  return Wide(path);
}

// Owns one kernel handle, with INVALID_HANDLE_VALUE meaning none; a moved-from Handle holds none
// and so closes nothing.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  HANDLE get() const { return handle_; }
  bool Close() {
    // The handle is marked as gone before CloseHandle, so a failed close is reported once and
    // never retried by the destructor.
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }

  bool found() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// ReadFile and WriteFile count in 32-bit units; larger requests go in pieces.
constexpr std::size_t kMaxTransfer = 1u << 30;

// Reads go straight to ReadFile; a request larger than kMaxTransfer returns at most that many
// bytes, and callers loop until Read returns 0.
class Win32InputFile final : public InputFile {
 public:
  Win32InputFile(Handle handle, std::u16string_view path) : handle_(std::move(handle)), path_(path) {}

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_.get(), &size)) Fail("cannot read", path_);
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const auto request = static_cast<DWORD>(capacity < kMaxTransfer ? capacity : kMaxTransfer);
    if (!ReadFile(handle_.get(), buffer, request, &got, nullptr)) Fail("cannot read", path_);
    return got;
  }

 private:
  Handle handle_;
  std::u16string path_;
};

class Win32OutputFile final : public OutputFile {
 public:
  Win32OutputFile(Handle handle, std::u16string_view path) : handle_(std::move(handle)), path_(path) {}

  void Write(std::string_view bytes) override {
    // Writing after Close sets ERROR_INVALID_HANDLE and throws.
    if (handle_.get() == INVALID_HANDLE_VALUE) {
      SetLastError(ERROR_INVALID_HANDLE);
      Fail("cannot write to closed", path_);
    }
    while (!bytes.empty()) {
      DWORD put = 0;
      const auto request = static_cast<DWORD>(bytes.size() < kMaxTransfer ? bytes.size() : kMaxTransfer);
      // A call that reports success but writes zero bytes counts as a failure, because the loop
      // would otherwise never end.
      if (!WriteFile(handle_.get(), bytes.data(), request, &put, nullptr) || put == 0) {
        Fail("cannot write", path_);
      }
      bytes.remove_prefix(put);
    }
  }

  void Flush() override {
    // Flush and Close do nothing once the file is closed, so calling Close a second time is
    // harmless.
    if (handle_.get() != INVALID_HANDLE_VALUE && !FlushFileBuffers(handle_.get())) Fail("cannot flush", path_);
  }

  void Close() override {
    if (handle_.get() != INVALID_HANDLE_VALUE && !handle_.Close()) Fail("cannot close", path_);
  }

 private:
  Handle handle_;
  std::u16string path_;
};

// Owns the mutex once the wait for it is over: releases it, then the handle
// closes.
class MutexLock final : public FileLock {
 public:
  explicit MutexLock(Handle mutex) : mutex_(std::move(mutex)) {}
  // The body releases the mutex first; the Handle member then closes it as it is destroyed.
  // Windows lets only the owning thread release a mutex, so the lock is dropped on the thread that
  // took it.
  ~MutexLock() override { ReleaseMutex(mutex_.get()); }

 private:
  Handle mutex_;
};

// The name of the mutex that stands for a path: file names compare without
// regard to letter case, so the upper-cased full path is hashed (FNV-1a).
std::wstring MutexName(std::u16string_view path) {
  // GetFullPathNameW returns the length without the terminator when the buffer is big enough, and
  // otherwise the size it needs; the loop grows the buffer to that size and tries again.
  std::wstring full(MAX_PATH, L'\0');
  const std::wstring wide = Wide(path);
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      // When the full path cannot be found, the path as given is hashed instead.
      full = wide;
      break;
    }
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  if (!full.empty()) CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // Each UTF-16 unit is mixed in whole, not byte by byte, so "c:\temp\temp.txt" and
  // "C:\TEMP\Temp.txt" give the same hash once upper-cased.
  for (const wchar_t unit : full) hash = (hash ^ static_cast<std::uint16_t>(unit)) * 0x100000001b3ULL;
  wchar_t hex[17];
  // Writes the 64-bit hash as 16 hex digits, lowest nibble last; a hash ending in 0xab gives a
  // name ending in "ab".
  for (int i = 15; i >= 0; --i) {
    hex[i] = L"0123456789abcdef"[hash & 0xF];
    hash >>= 4;
  }
  hex[16] = L'\0';
  // The "Local\" prefix puts the mutex in the namespace of the user's session.
  return std::wstring(L"Local\\Quorvel-Temp-") + hex;
}

class Win32Files final : public FileServices {
 public:
  bool IsFile(std::u16string_view path) override {
    // A directory search would take wildcards as patterns; a real file name
    // never holds them (the "\\?\" prefix aside).
    std::u16string_view name = path;
    // The "\\?\" prefix itself holds a '?', so it is stripped before looking for wildcards.
    if (name.starts_with(u"\\\\?\\")) name.remove_prefix(4);
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos ||
        name.find_first_of(u"*?") != std::u16string_view::npos) {
      return false;
    }
    WIN32_FIND_DATAW found{};
    const FindHandle search(FindFirstFileW(Wide(path).c_str(), &found));
    // The first match must be a file, not a folder; a search that finds nothing counts as absent.
    return search.found() && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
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
      // Nothing of that name, or a missing folder on its path, means nothing to delete.
      if (CauseOf(GetLastError()) == FileFailure::kNotFound) return;
      Fail("cannot delete", path);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      // The read-only flag is cleared first because it makes DeleteFileW refuse the file.
      SetFileAttributesW(name.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    // If the file vanished between the check and the delete, the work is done anyway.
    if (!DeleteFileW(name.c_str()) && CauseOf(GetLastError()) != FileFailure::kNotFound) {
      Fail("cannot delete", path);
    }
  }

  std::u16string TempFolder() override {
    std::wstring folder(MAX_PATH + 1, L'\0');
    for (;;) {
      // GetTempPathW returns the length without the terminator when it fits, and otherwise the
      // size it needs with the terminator; the loop grows the buffer and asks again.
      const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
      if (length == 0) Fail("cannot find the folder for temporary files", u"");
      if (length < folder.size()) {
        folder.resize(length);
        break;
      }
      folder.resize(length + 1);
    }
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return Utf16(folder);
  }

  std::unique_ptr<FileLock> LockExclusive(std::u16string_view path) override {
    // Every process that names the same path opens the same named mutex; FALSE means it is created
    // unowned, and ownership comes only from the wait below.
    const HANDLE created = CreateMutexW(nullptr, FALSE, MutexName(path).c_str());
    if (created == nullptr) Fail("cannot make the lock of", path);
    Handle mutex(created);
    // An abandoned mutex is ours too: its holder ended without releasing it,
    // and the Temp.txt it left is deleted as a stale one.
    const DWORD waited = WaitForSingleObject(mutex.get(), INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) Fail("cannot take the lock of", path);
    return std::make_unique<MutexLock>(std::move(mutex));
  }

  std::u16string ProgramFolder() override {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
      // GetModuleFileNameW returns the full buffer size when the name was cut off, so the buffer
      // doubles until the name fits.
      const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
      if (length == 0) Fail("cannot find the program file", u"");
      if (length < name.size()) {
        name.resize(length);
        break;
      }
      name.resize(name.size() * 2);
    }
    const std::size_t slash = name.find_last_of(L"\\/");
    // Keeps everything before the last separator; a name without one gives an empty folder.
    return Utf16(std::wstring_view(name).substr(0, slash == std::wstring::npos ? 0 : slash));
  }

  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override {
    // FILE_SHARE_READ lets other programs read the source but not change it while it is open.
    const HANDLE handle = CreateFileW(SystemPath(path, "cannot open").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Fail("cannot open", path);
    Handle owner(handle);
    return std::make_unique<Win32InputFile>(std::move(owner), path);
  }

  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path) override {
    // CREATE_NEW fails when the name exists; share mode 0 keeps every other opener out while the
    // target is written.
    const HANDLE handle = CreateFileW(SystemPath(path, "cannot create").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Fail("cannot create", path);
    Handle owner(handle);
    return std::make_unique<Win32OutputFile>(std::move(owner), path);
  }

  void Replace(std::u16string_view from, std::u16string_view to) override {
    if (!MoveFileExW(SystemPath(from, "cannot move").c_str(), SystemPath(to, "cannot replace").c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      Fail("cannot replace " + Narrow(to) + " with", from);
    }
  }
};

}  // namespace

FileServices& DiskFiles() {
  // One instance per process, built on the first call.
  static Win32Files files;
  return files;
}

}  // namespace quorvel
