/*
 * Deletes the file on destruction unless released, ignoring any failure.
 */
#include "leftover_file.h"

#include <exception>

namespace quorvel {

LeftoverFile::~LeftoverFile() {
  if (released_) return;
  try {
    if (files_.IsFile(path_)) files_.Delete(path_);
  } catch (const std::exception&) {
  }
}

}  // namespace quorvel
