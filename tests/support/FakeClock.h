#pragma once
// A clock that stands still until a test moves it; sleeping on it only moves it on.
#include "ui/Clock.h"

#include <vector>

class FakeClock : public Clock
{
public:
    explicit FakeClock(const wxDateTime& start) : now(start) {}
    wxDateTime Now() const override { return now; }
    void Sleep(int seconds) override
    {
        sleeps.push_back(seconds);
        now += wxTimeSpan::Seconds(seconds);
    }

    wxDateTime now;
    std::vector<int> sleeps;
};
