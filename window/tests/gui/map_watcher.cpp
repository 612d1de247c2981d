/*
 * Records the titles of top-level windows as they are mapped, by listening for map events on the
 * root window and draining them whenever the titles are asked for.
 */
#include "map_watcher.h"

namespace quorvel::gui {

MapWatcher::MapWatcher() {
  XSelectInput(x_.get(), x_.Root(), SubstructureNotifyMask);
  XSync(x_.get(), False);
}

std::vector<std::string> MapWatcher::MappedTitles() {
  XSync(x_.get(), False);
  while (XPending(x_.get())) {
    XEvent event;
    XNextEvent(x_.get(), &event);
    if (event.type == MapNotify && event.xmap.event == x_.Root()) {
      titles_.push_back(WindowTitle(x_, event.xmap.window).value_or("?"));
    }
  }
  return titles_;
}

}  // namespace quorvel::gui
