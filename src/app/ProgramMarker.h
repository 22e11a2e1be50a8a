#pragma once
#include <cstddef>

// A fixed byte string that every build of this program carries in its file. The hand-over
// overwrites only a file that has it, so a mistyped argument cannot destroy another file.
extern const char lumoraProgramMarker[];
extern const std::size_t lumoraProgramMarkerSize;
