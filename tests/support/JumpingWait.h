/*
 * Lets patient-fetch tests run at once: each Pause logs its length in whole seconds and its start
 * time, then jumps the clock to the target unless stop already holds.
 */
#pragma once
// A clock for patient fetches that jumps through pauses at once and records them.
#include "content/PatientFetch.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

class JumpingWait : public PatientWait
{
public:
    WaitClock::time_point Now() override { return now; }
    void Pause(WaitClock::time_point until, const std::function<bool()>& stop) override
    {
        pauses.push_back(std::chrono::duration_cast<std::chrono::seconds>(until - now).count());
        attemptTimes.push_back(now);
        if (!stop())
            now = until;
    }
    void Await(const std::function<bool()>& done) override
    {
        // Await still waits in real time, for about 30 seconds at most, polling done each
        // millisecond.
        for (int i = 0; i < 30000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    WaitClock::time_point now{};
    std::vector<long long> pauses;
    std::vector<WaitClock::time_point> attemptTimes;
};
