// The disk of the native build. Paths arrive as UTF-16 and are handed to the
// system as UTF-8; files are plain descriptors owned by small RAII objects.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "file_services.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace quorvel {

const char16_t kPathSeparator = u'/';

namespace {

namespace fs = std::filesystem;

// UTF-8 for the system; nothing for a path that no file can have (a lone
// surrogate or a zero character).
std::optional<std::string> Utf8Path(std::u16string_view path) {
  if (path.find(u'\0') != std::u16string_view::npos || HasLoneSurrogate(path)) return std::nullopt;
  return EncodeUtf8(path);
}

std::string Describe(std::u16string_view path) {
  return Utf8Path(path).value_or("(a path with an invalid character)");
}

FileFailure CauseOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFailure::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return FileFailure::kDiskFull;
    case ENOENT:
    case ENOTDIR:
      return FileFailure::kNotFound;
    case ETXTBSY:
      return FileFailure::kInUse;
    case EEXIST:
      return FileFailure::kAlreadyExists;
    default:
      return FileFailure::kOther;
  }
}

[[noreturn]] void Fail(const std::string& what, std::u16string_view path, int error) {
  throw FileError(what + " " + Describe(path) + ": " + std::strerror(error), CauseOf(error));
}

// The system's open, retried when a signal interrupts it.
int Open(const fs::path& name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

fs::path ParentFolder(const fs::path& name) {
  const fs::path parent = name.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

fs::path SystemPath(std::u16string_view path, const char* what) {
  auto utf8 = Utf8Path(path);
  if (!utf8 || utf8->empty()) Fail(what, path, ENOENT);
  return fs::path(*utf8);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }
  // Closes now and reports whether the system accepted the close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::u16string FromSystem(const std::string& name) {
  return DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Waits until the file's flock is this process's.
void WaitForLock(int fd, std::u16string_view path) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) Fail("cannot lock", path, errno);
  }
}

// Takes the file's flock; false when someone else holds it. A file system
// without locks (some network shares) gives them to nobody: true.
bool TryLock(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) return true;
  }
  return true;
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(Descriptor fd, std::u16string_view path) : fd_(std::move(fd)), path_(path) {}

  std::uint64_t Size() override {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) Fail("cannot read", path_, errno);
    return static_cast<std::uint64_t>(status.st_size);
  }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = ::read(fd_.get(), buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) Fail("cannot read", path_, errno);
    }
  }

 private:
  Descriptor fd_;
  std::u16string path_;
};

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(Descriptor fd, std::u16string_view path) : fd_(std::move(fd)), path_(path) {}

  void Write(std::string_view bytes) override {
    if (fd_.get() < 0) Fail("cannot write to closed", path_, EBADF);
    while (!bytes.empty()) {
      const ssize_t put = ::write(fd_.get(), bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR) continue;
        Fail("cannot write", path_, errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }

  void Flush() override {
    if (fd_.get() >= 0 && ::fsync(fd_.get()) != 0) Fail("cannot flush", path_, errno);
  }

  void Close() override {
    if (fd_.get() >= 0 && !fd_.Close()) Fail("cannot close", path_, errno);
  }

 private:
  Descriptor fd_;
  std::u16string path_;
};

// A lock file in the user's own temporary folder, held with flock: other
// users can neither open it nor hold it. Closing the file releases the lock.
class FolderLock final : public FileLock {
 public:
  explicit FolderLock(Descriptor file) : file_(std::move(file)) {}

 private:
  Descriptor file_;
};

// The name of the user's own folder in the temporary folder.
std::string PrivateFolderName() { return "quorvel-" + std::to_string(::geteuid()); }

class PosixFiles final : public FileServices {
 public:
  bool IsFile(std::u16string_view path) override {
    const auto utf8 = Utf8Path(path);
    if (!utf8 || utf8->empty()) return false;
    std::error_code error;
    return fs::is_regular_file(fs::path(*utf8), error);
  }

  void Delete(std::u16string_view path) override {
    // unlink, unlike std::filesystem::remove, leaves an empty folder alone,
    // and removes a link rather than what it points to.
    if (::unlink(SystemPath(path, "cannot delete").c_str()) != 0) Fail("cannot delete", path, errno);
  }

  Entry EntryAt(std::u16string_view path) override {
    const auto utf8 = Utf8Path(path);
    struct stat status {};
    if (!utf8 || utf8->empty() || ::lstat(utf8->c_str(), &status) != 0) return Entry::kNothing;
    return S_ISREG(status.st_mode) ? Entry::kFile : Entry::kOther;
  }

  // lstat rather than stat: a link is looked at, and removed, itself, even
  // one that points nowhere. Permission bits do not stop an unlink (the
  // folder's do), but a file of another user's is not the program's to
  // clear, nor one whose writer still holds its lock.
  void DeleteOwnFile(std::u16string_view path) override {
    const auto utf8 = Utf8Path(path);
    if (!utf8 || utf8->empty()) return;
    struct stat status {};
    if (::lstat(utf8->c_str(), &status) != 0) {
      if (CauseOf(errno) == FileFailure::kNotFound) return;
      Fail("cannot delete", path, errno);
    }
    if (S_ISDIR(status.st_mode)) return;
    if (status.st_uid != ::geteuid()) Fail("cannot delete another user's", path, EPERM);
    std::optional<Descriptor> held;
    if (S_ISREG(status.st_mode)) {
      const int fd = Open(*utf8, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        held.emplace(fd);
        if (!TryLock(fd)) Fail("cannot delete", path, ETXTBSY);
      }
    }
    if (::unlink(utf8->c_str()) != 0 && errno != ENOENT) Fail("cannot delete", path, errno);
  }

  // "quorvel-<user id>" in $TMPDIR or /tmp, made with mode 700, so that no
  // other user can read, plant or lock anything there. One that is already
  // there must be the user's own folder, and closed to others.
  std::u16string TempFolder() override {
    const char* configured = std::getenv("TMPDIR");
    std::string folder = configured != nullptr && *configured != '\0' ? configured : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += (folder == "/" ? "" : "/") + PrivateFolderName();
    const std::u16string path = FromSystem(folder);
    if (::mkdir(folder.c_str(), 0700) == 0) {
      if (::chmod(folder.c_str(), 0700) != 0) Fail("cannot make private", path, errno);
    } else if (errno != EEXIST) {
      Fail("cannot make", path, errno);
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) Fail("cannot look at", path, errno);
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
      throw FileError(folder + " is not a folder of this user's alone", FileFailure::kUnsafeFolder);
    }
    return path;
  }

  // The lock file is named after the folder's device and inode, which every
  // path to the folder (a link, a bind mount) shares.
  std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) override {
    struct stat status {};
    if (::stat(SystemPath(folder, "cannot lock").c_str(), &status) != 0) Fail("cannot lock", folder, errno);
    char name[64];
    std::snprintf(name, sizeof name, "/lock-%llx-%llx", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    const std::u16string lock_path = TempFolder() + FromSystem(name);
    const int fd = Open(SystemPath(lock_path, "cannot lock"), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot lock", lock_path, errno);
    Descriptor owner(fd);
    WaitForLock(fd, lock_path);
    return std::make_unique<FolderLock>(std::move(owner));
  }

  std::u16string ProgramFolder() override {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) throw FileError("cannot find the program file: " + error.message());
    return FromSystem(program.parent_path().string());
  }

  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override {
    const int fd = Open(SystemPath(path, "cannot open"), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open", path, errno);
    Descriptor owner(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail("cannot open", path, errno);
    if (S_ISDIR(status.st_mode)) Fail("cannot open", path, EISDIR);
    return std::make_unique<PosixInputFile>(std::move(owner), path);
  }

  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) override {
    // O_EXCL with O_CREAT fails on any name that exists, a link included
    // (O_NOFOLLOW says so once more): a planted link is never written through.
    const mode_t mode = kind == NewFile::kOwnerOnly ? 0600 : 0666;
    const int fd = Open(SystemPath(path, "cannot create"), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) Fail("cannot create", path, errno);
    Descriptor owner(fd);
    // Held while the file is written, so that DeleteOwnFile leaves it alone.
    // Someone who took it in the moment since it was made is about to
    // delete it: the name counts as taken.
    if (!TryLock(fd)) throw FileError("cannot create " + Describe(path), FileFailure::kAlreadyExists);
    return std::make_unique<PosixOutputFile>(std::move(owner), path);
  }

  void Replace(std::u16string_view from, std::u16string_view to) override {
    const fs::path target = SystemPath(to, "cannot replace");
    // rename would replace a read-only file as readily as any other.
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0) {
      throw FileError("cannot replace the read-only " + Describe(to), FileFailure::kReadOnly);
    }
    if (::rename(SystemPath(from, "cannot move").c_str(), target.c_str()) != 0) {
      Fail("cannot replace " + Describe(to) + " with", from, errno);
    }
    // The new name is durable once its folder is.
    const int fd = Open(ParentFolder(target), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot flush the folder of", to, errno);
    Descriptor folder(fd);
    if (::fsync(fd) != 0 && errno != EINVAL) Fail("cannot flush the folder of", to, errno);
  }
};

}  // namespace

FileServices& DiskFiles() {
  static PosixFiles files;
  return files;
}

bool FitsAsFileName(std::u16string_view name) { return EncodeUtf8(name).size() <= NAME_MAX; }

}  // namespace quorvel
