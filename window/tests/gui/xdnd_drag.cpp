/*
 * Plays the source side of an XDND drag. The constructor creates a hidden source window, takes a
 * server timestamp and claims XdndSelection. Drop finds the XDND-aware window under a point, sends
 * XdndEnter and XdndPosition, and waits for XdndStatus. WaitFinished keeps serving the data until
 * XdndFinished arrives. Both waits go through NextEvent's deadline and answer SelectionRequest
 * events along the way, because the target fetches the file list while the source waits. Drop must
 * come before WaitFinished, which is the order DropFiles uses.
 */
#include "xdnd_drag.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace quorvel::gui {
namespace {

// A target that advertises a higher version is addressed at this one.
constexpr long kXdndVersion = 5;

// '/' is kept literal so the path separators survive in the URI.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUriList(const std::vector<std::filesystem::path>& files) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string list;
  for (const auto& file : files) {
    // The separator goes only between entries, so there is no trailing CR LF, and an empty list
    // gives an empty string.
    if (!list.empty()) list += "\r\n";
    list += "file://";
    for (const char ch : std::filesystem::absolute(file).string()) {
      const auto byte = static_cast<unsigned char>(ch);
      if (Unreserved(byte)) {
        list.push_back(ch);
      } else {
        list.push_back('%');
        // The high nibble comes first: a space (0x20) becomes "%20".
        list.push_back(kHex[byte >> 4]);
        list.push_back(kHex[byte & 0x0F]);
      }
    }
  }
  return list;
}

// This relies on x_ being declared first, because members initialize in declaration order and the
// Intern calls below need the open connection.
XdndDrag::XdndDrag(const std::vector<std::filesystem::path>& files)
    : uri_list_(FileUriList(files)),
      xdnd_selection_(x_.Intern("XdndSelection")),
      uri_list_type_(x_.Intern("text/uri-list")) {
  Display* display = x_.get();
  // The window is never mapped; it only needs an id to own the selection and to name itself in
  // messages.
  source_ = XCreateSimpleWindow(display, x_.Root(), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, source_, PropertyChangeMask);

  // A server timestamp for the selection and the messages: the time of a
  // property change on the source window.
  const Atom stamp = x_.Intern("QUORVEL_TIMESTAMP");
  // A zero-length replace still produces a PropertyNotify that carries the server's time, which is
  // a usable timestamp where CurrentTime is not.
  XChangeProperty(display, source_, stamp, XA_STRING, 8, PropModeReplace, nullptr, 0);
  XEvent event;
  // XWindowEvent blocks; the loop skips property changes on other atoms.
  do {
    XWindowEvent(display, source_, PropertyChangeMask, &event);
  } while (event.xproperty.atom != stamp);
  time_ = event.xproperty.time;

  XSetSelectionOwner(display, xdnd_selection_, source_, time_);
  // XSetSelectionOwner fails without an error, so ownership is confirmed by reading it back.
  if (XGetSelectionOwner(display, xdnd_selection_) != source_) {
    // A throwing constructor runs no destructor, so the window is destroyed here; x_, already
    // constructed, still closes its connection.
    XDestroyWindow(display, source_);
    throw std::runtime_error("cannot own XdndSelection");
  }
}

XdndDrag::~XdndDrag() {
  XDestroyWindow(x_.get(), source_);
  // XSync waits until the server has processed the destroy, which also releases XdndSelection.
  XSync(x_.get(), False);
}

bool XdndDrag::NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // XPending flushes queued requests and reads what has arrived without blocking.
    if (XPending(x_.get())) {
      XNextEvent(x_.get(), &event);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(x_.get()), POLLIN, 0};
    // Each poll lasts at most 100 ms, and its result is ignored because the loop checks XPending
    // again either way.
    poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
}

void XdndDrag::AnswerSelectionRequest(const XSelectionRequestEvent& request) {
  Display* display = x_.get();
  // Clients older than ICCCM 2 leave the property empty and expect the target.
  const Atom property = request.property != None ? request.property : request.target;
  const Atom targets = x_.Intern("TARGETS");
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  // Only the uri-list and TARGETS are served; any other request gets property None, which tells
  // the requestor it was refused.
  if (request.selection == xdnd_selection_ && request.target == uri_list_type_) {
    XChangeProperty(display, request.requestor, property, uri_list_type_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uri_list_.data()), static_cast<int>(uri_list_.size()));
    reply.xselection.property = property;
  } else if (request.selection == xdnd_selection_ && request.target == targets) {
    // Xlib takes format-32 data as an array of longs.
    const long offered[] = {static_cast<long>(targets), static_cast<long>(uri_list_type_)};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
    reply.xselection.property = property;
  }
  // A reply goes out in every case, so the requestor never waits on an unanswered request.
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

void XdndDrag::Send(Atom type, long data1, long data2, long data3, long data4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = x_.get();
  event.xclient.window = target_;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  // XDND puts the source window in data.l[0] of every message.
  event.xclient.data.l[0] = static_cast<long>(source_);
  event.xclient.data.l[1] = data1;
  event.xclient.data.l[2] = data2;
  event.xclient.data.l[3] = data3;
  event.xclient.data.l[4] = data4;
  XSendEvent(x_.get(), target_, False, NoEventMask, &event);
  XFlush(x_.get());
}

// The search walks down from the root through the child containing the point at each level and
// returns the first window carrying XdndAware; the root itself is never tested. `version` is
// written only when a window is found.
Window XdndDrag::AwareWindowAt(int x, int y, long& version) {
  const Atom aware = x_.Intern("XdndAware");
  Window window = x_.Root();
  for (;;) {
    if (window != x_.Root()) {
      if (const auto found = AtomProperty(x_, window, aware)) {
        version = static_cast<long>(*found);
        return window;
      }
    }
    int child_x = 0;
    int child_y = 0;
    Window child = None;
    // A child of None means no deeper mapped window holds the point, so no aware window exists
    // there.
    if (!XTranslateCoordinates(x_.get(), x_.Root(), window, x, y, &child_x, &child_y, &child) || child == None) {
      return None;
    }
    window = child;
  }
}

DropResult XdndDrag::Drop(int x, int y, std::chrono::milliseconds timeout) {
  long version = 0;
  target_ = AwareWindowAt(x, y, version);
  if (target_ == None) return DropResult::kNoTarget;
  version = std::min(version, kXdndVersion);

  const auto time = static_cast<long>(time_);
  // The version sits in the high byte (5 gives 0x05000000); bit 0 stays clear because the one type
  // fits in data.l[2..4].
  Send(x_.Intern("XdndEnter"), version << 24, static_cast<long>(uri_list_type_), None, None);
  // x is packed into the high 16 bits and y into the low ones, so (100, 200) gives 0x006400C8.
  Send(x_.Intern("XdndPosition"), 0, (static_cast<long>(x) << 16) | y, time,
       static_cast<long>(x_.Intern("XdndActionCopy")));

  const Atom status = x_.Intern("XdndStatus");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  XEvent event;
  while (NextEvent(event, deadline)) {
    if (event.type == SelectionRequest) {
      AnswerSelectionRequest(event.xselectionrequest);
    } else if (event.type == ClientMessage && event.xclient.message_type == status) {
      // Bit 0 of data.l[1] is the target's accept flag.
      if (event.xclient.data.l[1] & 1) {
        // XdndDrop carries the timestamp in data.l[2], which is why `time` is passed as data2.
        Send(x_.Intern("XdndDrop"), 0, time, 0, 0);
        return DropResult::kDropped;
      }
      Send(x_.Intern("XdndLeave"), 0, 0, 0, 0);
      return DropResult::kRefused;
    }
  }
  // XdndLeave tells a silent target that the drag is over.
  Send(x_.Intern("XdndLeave"), 0, 0, 0, 0);
  return DropResult::kTimedOut;
}

bool XdndDrag::WaitFinished(std::chrono::milliseconds timeout) {
  const Atom finished = x_.Intern("XdndFinished");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  XEvent event;
  while (NextEvent(event, deadline)) {
    if (event.type == SelectionRequest) {
      AnswerSelectionRequest(event.xselectionrequest);
    } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
      // The first XdndFinished ends the wait; its data is not inspected.
      return true;
    }
  }
  return false;
}

DropResult DropFiles(const std::vector<std::filesystem::path>& files, int x, int y, std::chrono::milliseconds timeout) {
  XdndDrag drag(files);
  const DropResult result = drag.Drop(x, y, timeout);
  // WaitFinished gets a fresh timeout, so the whole call can take up to twice `timeout`.
  if (result == DropResult::kDropped && !drag.WaitFinished(timeout)) return DropResult::kTimedOut;
  return result;
}

}  // namespace quorvel::gui
