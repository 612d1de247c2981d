/*
 * Counts each operation that may fail, throws a FileError at the chosen call, and shortens reads
 * by a seeded sequence.
 */
#include "faulty_files.h"

#include <algorithm>

namespace quorvel::fuzzing {

void FaultyFiles::Before(Operation operation, std::u16string_view path) {
  if (operation == Operation::kDelete && before_delete) before_delete(path);
  // Numbering starts at 0, and the failing call is counted too.
  const std::uint64_t call = calls_++;
  if (fail_at_ && call == *fail_at_) {
    failed_ = operation;
    throw FileError("injected failure");
  }
}

std::size_t FaultyFiles::ReadLimit(std::size_t capacity) {
  if (!cut_reads_) return capacity;
  read_sequence_ = read_sequence_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return std::min<std::size_t>(capacity, 1 + (read_sequence_ >> 33) % 97);
}

}  // namespace quorvel::fuzzing
