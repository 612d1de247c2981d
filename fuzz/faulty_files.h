// A file system that fails exactly one operation: the n-th call, in order,
// of those that may fail (lock, delete, open, create, replace, and every
// read, write, flush and close), with a write that fails passing half of
// its bytes on first, as a full disk does. With no failure chosen it only
// counts the calls, so a first run tells how many there are to choose from.
// It can also cut reads short (1 to 97 bytes, in a sequence fixed by a seed),
// as a file on a network share may, so that readers meet every boundary
// inside their buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "watched_files.h"

namespace quorvel::fuzzing {

using test::Operation;

class FaultyFiles final : public test::WatchedFiles {
 public:
  // A short_reads seed of 0 leaves reads as the inner files make them.
  FaultyFiles(FileServices& inner, std::optional<std::uint64_t> fail_at, std::uint64_t short_reads = 0)
      : WatchedFiles(inner), fail_at_(fail_at), cut_reads_(short_reads != 0), read_sequence_(short_reads) {}

  // Called with the path of every file about to be deleted.
  std::function<void(std::u16string_view)> before_delete;

  std::uint64_t Calls() const { return calls_; }
  // The operation that was made to fail, if the run got that far.
  std::optional<Operation> Failed() const { return failed_; }

 private:
  void Before(Operation operation, std::u16string_view path) override;
  std::size_t ReadLimit(std::size_t capacity) override;

  std::optional<std::uint64_t> fail_at_;
  bool cut_reads_;
  std::uint64_t read_sequence_;
  std::uint64_t calls_ = 0;
  std::optional<Operation> failed_;
};

}  // namespace quorvel::fuzzing
