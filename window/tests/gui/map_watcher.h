// Watches for top-level windows being mapped, to show that a run of the
// program never puts a window on the screen, however briefly.
#pragma once

#include <string>
#include <vector>

#include "x_display.h"

namespace quorvel::gui {

class MapWatcher {
 public:
  MapWatcher();  // watching starts here
  // The titles of the top-level windows mapped since the watcher started, in
  // order; "?" for one that was gone before its title could be read.
  std::vector<std::string> MappedTitles();

 private:
  XDisplay x_;
  std::vector<std::string> titles_;
};

}  // namespace quorvel::gui
