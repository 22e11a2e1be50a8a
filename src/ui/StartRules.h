#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>

// Where start-up takes the time from, and how the daily start gate sleeps.
// Tests swap it for a scripted clock; the program uses the real one.
struct StartUpClock
{
    std::function<wxDateTime()> now;
    std::function<wxDateTime()> todayAtStartTime;
    std::function<void(int seconds)> sleep;
};

StartUpClock RealStartUpClock();
StartUpClock& ActiveStartUpClock();

// Window tests build main windows of their own: they turn this off once, so that no idle
// pass of theirs asks the server for the version and the day on its own.
bool& FirstIdlePassRuns();

constexpr int graceSeconds = 5;
constexpr int startTimeCheckSeconds = 30;

// Autostart only: the stored day of the last start is today's local date.
bool AlreadyStartedToday(long long lastStartSeconds, const wxDateTime& now);

// Sleeps in steps until the day's start time has come; returns the steps slept.
int WaitForStartTime(const StartUpClock& clock);

// The "lastStart" text for a start at `now`: today's local midnight in seconds since 1970.
wxString LastStartText(const wxDateTime& now);

// Whole seconds since `reference`, never negative.
long long SecondsSince(const wxDateTime& reference, const wxDateTime& now);

bool GraceIsOver(const wxDateTime& reference, const wxDateTime& now);

// A new local date has begun since `reference`.
bool DayHasChanged(const wxDateTime& reference, const wxDateTime& now);

// Set once by start-up from the command line ("autostart"); read by the daily start gate.
extern bool startedByAutostart;
