/*
 * The real clock: the system's local time and a blocking whole-second sleep.
 */
#include "ui/Clock.h"

#include <wx/utils.h>

wxDateTime SystemClock::Now() const { return wxDateTime::Now(); }

void SystemClock::Sleep(int seconds) { wxSleep(seconds); }
