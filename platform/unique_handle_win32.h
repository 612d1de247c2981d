// One owner for every Win32 handle the program makes: it closes the handle
// with its kind's own call when it goes, and moves but never copies. A kind
// of handle is a small traits type: the handle's type, the value that stands
// for none, and the call that closes it.
#pragma once

#include <windows.h>

#include <utility>

namespace quorvel {

template <class Traits>
class UniqueHandle {
 public:
  using Value = typename Traits::Value;

  UniqueHandle() = default;
  explicit UniqueHandle(Value handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::None())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Traits::None());
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  Value Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::None(); }

  // Closes the handle now; false when the system refused (a file's last
  // write may fail there), true when there was none.
  bool Close() {
    const Value handle = std::exchange(handle_, Traits::None());
    return handle == Traits::None() || Traits::Close(handle);
  }

 private:
  void Reset() {
    if (handle_ != Traits::None()) Traits::Close(handle_);
    handle_ = Traits::None();
  }

  Value handle_ = Traits::None();
};

// An open file or folder, as CreateFileW gives it.
struct FileHandleTraits {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return CloseHandle(handle) != 0; }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// A kernel object that is none when null: a mutex, a job.
struct KernelObjectTraits {
  using Value = HANDLE;
  static HANDLE None() { return nullptr; }
  static bool Close(HANDLE handle) { return CloseHandle(handle) != 0; }
};
using KernelObject = UniqueHandle<KernelObjectTraits>;

// A directory search of FindFirstFileW.
struct FindHandleTraits {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return FindClose(handle) != 0; }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// A GDI object of type T (a font, a bitmap) that the program created.
template <class T>
struct GdiObjectTraits {
  using Value = T;
  static T None() { return nullptr; }
  static bool Close(T object) { return DeleteObject(object) != 0; }
};
template <class T>
using GdiObject = UniqueHandle<GdiObjectTraits<T>>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;

// A window the program created and nothing else destroys.
struct WindowTraits {
  using Value = HWND;
  static HWND None() { return nullptr; }
  static bool Close(HWND window) { return DestroyWindow(window) != 0; }
};
using UniqueWindow = UniqueHandle<WindowTraits>;

}  // namespace quorvel
