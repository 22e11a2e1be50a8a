#pragma once
#include "ui/Clock.h"

#include <wx/datetime.h>
#include <wx/string.h>

constexpr int graceSeconds = 5;
constexpr int startTimeCheckSeconds = 30;

// Autostart only: the stored day of the last start is today's local date.
bool AlreadyStartedToday(long long lastStartSeconds, const wxDateTime& now);

// Sleeps on `clock` in steps until `startTime` has come; returns the steps slept.
int WaitForStartTime(const wxDateTime& startTime, Clock& clock);

// The "lastStart" text for a start at `now`: today's local midnight in seconds since 1970.
wxString LastStartText(const wxDateTime& now);

// Whole seconds since `reference`, never negative.
long long SecondsSince(const wxDateTime& reference, const wxDateTime& now);

bool GraceIsOver(const wxDateTime& reference, const wxDateTime& now);

// A new local date has begun since `reference`.
bool DayHasChanged(const wxDateTime& reference, const wxDateTime& now);

// Set once by start-up from the command line ("autostart"); read by the daily start gate.
extern bool startedByAutostart;
