// Cuts text that arrives in pieces (file reads, the transcoder's writes) into
// lines, wherever the pieces happen to be cut. A line ends at CR LF, a lone CR
// or a lone LF; a last line without a line end is still a line, and text that
// ends just after a line end has no empty line after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class LineSplitter {
 public:
  // Takes the next piece, once NextLine has given no more line from the one
  // before. It must outlast the NextLine calls that follow, up to the one
  // that gives no line.
  void Feed(std::string_view piece) { piece_ = piece; }

  // The next line that the pieces so far complete, without its line end;
  // none when they complete no more, and then the rest of the piece is kept
  // for the next one. A line that lies within one piece is a view of it; one
  // that straddles pieces is copied. The view lasts until the next call.
  std::optional<std::string_view> NextLine();

  // After the last piece: the last line, when bytes after the last line end
  // (or a CR at the very end) are left.
  std::optional<std::string_view> Finish();

 private:
  // Drops a line of carry_ handed out by the call before.
  void DropHandedCarry();
  void Carry(std::string_view bytes);

  std::string_view piece_;
  // The start of a line that earlier pieces did not complete.
  std::string carry_;
  // A CR came after carry_ as the last byte of a piece: the line has ended,
  // and an LF at the start of the next piece belongs to its line end.
  bool carry_ends_in_cr_ = false;
  bool carry_handed_out_ = false;
};

}  // namespace quorvel
