#pragma once
#include <wx/datetime.h>

// Where the window takes the time of day from: the start gate, the grace period, the day
// rollover and the calendar's first day all read this one clock. Tests give the window one
// they move by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual wxDateTime Now() const = 0;
    // Blocks for whole seconds: only the autostart's wait for the start time, before there is a window.
    virtual void Sleep(int seconds) = 0;
};

class SystemClock final : public Clock
{
public:
    wxDateTime Now() const override;
    void Sleep(int seconds) override;
};
