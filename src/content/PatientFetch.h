#pragma once
// Fetching that waits without freezing: the request runs on a worker thread while the calling (GUI)
// thread keeps dispatching events; failed attempts are repeated after a pause, without limit, until
// the caller accepts a reply or gives up (its window closes, a newer request replaced it).
#include "content/HttpGet.h"

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <string>

using WaitClock = std::chrono::steady_clock;

// How a request spends its waiting time; tests supply one with a fake clock.
class PatientWait
{
public:
    virtual ~PatientWait() = default;
    virtual WaitClock::time_point Now() = 0;
    // The pause between attempts: returns at `until`, or earlier once `stop()` holds.
    virtual void Pause(WaitClock::time_point until, const std::function<bool()>& stop) = 0;
    // An attempt in flight: returns once `done()` holds.
    virtual void Await(const std::function<bool()>& done) = 0;
};

// The real one: dispatches the program's events meanwhile (the window can be moved, minimised and
// closed, other handlers run). Without a GUI application it just sleeps.
PatientWait& EventPumpingWait();

// Requests of one lane replace each other: starting one makes every older one still waiting give up.
class RequestLane
{
public:
    unsigned Begin() { return ++latest; }
    bool IsLatest(unsigned ticket) const { return ticket == latest; }

private:
    unsigned latest = 0;
};

struct PatientFetchOptions
{
    std::function<bool()> giveUp;    // checked throughout the wait, e.g. "the window is closing"
    RequestLane* lane = nullptr;     // a newer request in this lane makes this one give up
    PatientWait* wait = nullptr;     // null: EventPumpingWait()
    HttpTransport transport;         // empty: HttpGet
    HttpLimits limits;
};

// Requests `url` until `accept(body)` returns true for a reply that arrived whole with a 2xx status
// (redirections are not followed); after each failed attempt it pauses `pauseSeconds`. `accept` runs on the calling thread
// and is the only place where the reply is used. True: accepted. False: gave up, nothing accepted.
bool FetchUntilAccepted(const wxString& url, int pauseSeconds,
                        const std::function<bool(const std::string& body)>& accept,
                        const PatientFetchOptions& options = {});
