#pragma once
#include <wx/datetime.h>
#include <wx/timer.h>

// Wakes the event loop once at a chosen moment, so that idle work due then runs
// even when no event arrives. Only the latest moment asked for counts.
class IdleWakeUp : public wxTimer
{
public:
    void WakeAt(const wxDateTime& moment, const wxDateTime& now);
    const wxDateTime& Moment() const { return moment; }

private:
    void Notify() override;

    wxDateTime moment;
};
