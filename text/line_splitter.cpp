#include "line_splitter.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ascii_scan.h"

namespace quorvel {

namespace {

// The least room for a line that straddles pieces.
constexpr std::size_t kCarryRoom = 64 * 1024;

// The first CR or LF in the bytes; npos when there is none. Sixteen bytes at
// a time where SSE2 is there (every x86-64 processor), else eight, looking
// for any byte below 0x0E (a CR, an LF or a rarer control character); then
// byte by byte where one is.
std::size_t FindLineEnd(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= n) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (ends != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
    i += 16;
  }
#endif
  for (;;) {
    while (i + 8 <= n && !ascii::HasByteBelow(ascii::LoadWord(bytes.data() + i), 0x0E)) i += 8;
    const std::size_t end = std::min(i + 8, n);
    for (; i < end; ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    }
    if (i == n) return std::string_view::npos;
  }
}

}  // namespace

void LineSplitter::DropHandedCarry() {
  if (!carry_handed_out_) return;
  carry_.clear();
  carry_handed_out_ = false;
}

void LineSplitter::Carry(std::string_view bytes) {
  const std::size_t needed = carry_.size() + bytes.size();
  if (needed > carry_.capacity()) {
    // The room doubles, so that a long line is copied a bounded number of
    // times; from a fixed size rather than from the size of the pieces, so
    // that it is never more than twice what the line needs.
    std::size_t room = kCarryRoom;
    while (room < needed) room *= 2;
    carry_.reserve(room);
  }
  carry_.append(bytes);
}

std::optional<std::string_view> LineSplitter::NextLine() {
  DropHandedCarry();
  if (carry_ends_in_cr_) {
    // The line ended at the CR that ended the last piece; what it ends with
    // waits for the first byte of this one.
    if (piece_.empty()) return std::nullopt;
    if (piece_.front() == '\n') piece_.remove_prefix(1);
    carry_ends_in_cr_ = false;
    carry_handed_out_ = true;
    return std::string_view(carry_);
  }
  const std::size_t found = FindLineEnd(piece_);
  // A CR as the last byte of the piece: the next byte decides whether LF follows.
  if (found == std::string_view::npos || (piece_[found] == '\r' && found + 1 == piece_.size())) {
    Carry(piece_.substr(0, found == std::string_view::npos ? piece_.size() : found));
    carry_ends_in_cr_ = found != std::string_view::npos;
    piece_ = {};
    return std::nullopt;
  }
  std::string_view line = piece_.substr(0, found);
  piece_.remove_prefix(found + (piece_[found] == '\r' && piece_[found + 1] == '\n' ? 2 : 1));
  if (carry_.empty()) return line;
  Carry(line);
  carry_handed_out_ = true;
  return std::string_view(carry_);
}

std::optional<std::string_view> LineSplitter::Finish() {
  DropHandedCarry();
  piece_ = {};
  if (carry_.empty() && !carry_ends_in_cr_) return std::nullopt;
  carry_ends_in_cr_ = false;
  carry_handed_out_ = true;
  return std::string_view(carry_);
}

}  // namespace quorvel
