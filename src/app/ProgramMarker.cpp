/*
 * Defines the marker bytes that the hand-over looks for in a file before it will overwrite that
 * file.
 */
#include "app/ProgramMarker.h"

#if defined(__GNUC__)
#define LUMORA_KEEP __attribute__((used))
#else
#define LUMORA_KEEP
#endif

LUMORA_KEEP const char lumoraProgramMarker[] = "LUMORA-PROGRAM:8d3f6a1c-52e0-4b97-a6c4-1f09e7b2d35a";
// The size leaves out the terminating null, so a search matches only the visible characters.
const std::size_t lumoraProgramMarkerSize = sizeof lumoraProgramMarker - 1;
