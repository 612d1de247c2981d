// A drag source of the tests' own that drops files on a window through the
// XDND protocol, as a Linux file manager does; Wine hands such a drop to the
// Windows program as a drop of files.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "x_display.h"

namespace quorvel::gui {

enum class DropResult {
  kDropped,   // the target accepted the files and was told to drop them
  kRefused,   // the target answered that it does not take them
  kNoTarget,  // no window at the point is aware of XDND
  kTimedOut,  // the target did not answer
};

// The text/uri-list of the files: file:// URIs of their absolute paths,
// every byte other than an unreserved character or '/' percent-encoded,
// joined by CR LF.
std::string FileUriList(const std::vector<std::filesystem::path>& files);

// One drag, on a connection of its own, from an unmapped 1x1 source window
// that owns XdndSelection for as long as the object lives.
class XdndDrag {
 public:
  explicit XdndDrag(const std::vector<std::filesystem::path>& files);
  ~XdndDrag();
  XdndDrag(const XdndDrag&) = delete;
  XdndDrag& operator=(const XdndDrag&) = delete;

  // Enters the XDND-aware window at the screen point, moves to the point and,
  // once the target accepts, drops there. Returns without waiting for the
  // target to finish: a target that shows a message box while it handles a
  // drop finishes only after the box has gone.
  DropResult Drop(int x, int y, std::chrono::milliseconds timeout);
  // Answers the target's requests for the data until it reports the drop
  // finished; false when it does not within `timeout`.
  bool WaitFinished(std::chrono::milliseconds timeout);

 private:
  bool NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline);
  void AnswerSelectionRequest(const XSelectionRequestEvent& request);
  void Send(Atom type, long data1, long data2, long data3, long data4);
  Window AwareWindowAt(int x, int y, long& version);

  XDisplay x_;
  std::string uri_list_;
  Window source_ = None;
  Window target_ = None;
  Time time_ = CurrentTime;
  Atom xdnd_selection_;
  Atom uri_list_type_;
};

// Drops the files at the point and waits until the target has finished.
DropResult DropFiles(const std::vector<std::filesystem::path>& files, int x, int y,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

}  // namespace quorvel::gui
