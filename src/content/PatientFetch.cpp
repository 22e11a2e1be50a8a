#include "content/PatientFetch.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr auto DispatchSlice = std::chrono::milliseconds(50);
// Beyond the transport's own bounds: a server that trickles its headers is cut off here.
constexpr auto AttemptGrace = std::chrono::seconds(5);

class EventPumping : public PatientWait
{
public:
    WaitClock::time_point Now() override { return WaitClock::now(); }

    void Pause(WaitClock::time_point until, const std::function<bool()>& stop) override
    {
        Pump([&] { return stop() || WaitClock::now() >= until; }, until);
    }

    void Await(const std::function<bool()>& done) override { Pump(done, WaitClock::time_point::max()); }

private:
    static void Pump(const std::function<bool()>& finished, WaitClock::time_point until)
    {
        // Outside any running loop (start-up, tests) a loop of our own carries the dispatching.
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        std::unique_ptr<wxEventLoopBase> ownLoop;
        std::unique_ptr<wxEventLoopActivator> activation;
        // The console base of the application object: the logic links no window library.
        wxAppConsole* const app = wxAppConsole::GetInstance();
        if (!loop && app && app->GetTraits())
        {
            ownLoop.reset(app->GetTraits()->CreateEventLoop());
            if (ownLoop)
            {
                activation = std::make_unique<wxEventLoopActivator>(ownLoop.get());
                loop = ownLoop.get();
            }
        }
        while (!finished())
        {
            const auto slice = std::min<WaitClock::duration>(DispatchSlice, until - WaitClock::now());
            const auto milliseconds =
                std::max<long long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(slice).count());
            if (loop)
            {
                loop->DispatchTimeout(static_cast<unsigned long>(milliseconds));
                if (app)
                    app->ProcessPendingEvents();
            }
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }
};

// What the worker hands back; shared so that an abandoned worker can finish on its own.
struct Attempt
{
    HttpCancel cancel;
    std::mutex mutex;
    bool done = false;
    HttpReply reply;
    // The loop that waits for this attempt, woken as soon as the reply is in rather than at its
    // next dispatch slice; set and cleared by the waiting thread, so it is alive while set.
    wxEventLoopBase* waitingLoop = nullptr;

    void SetWaitingLoop(wxEventLoopBase* loop)
    {
        std::lock_guard<std::mutex> lock(mutex);
        waitingLoop = loop;
    }

    bool IsDone()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
};

std::shared_ptr<Attempt> StartAttempt(const std::string& url, const HttpLimits& limits,
                                      const HttpTransport& transport)
{
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, url, limits, transport] {
        HttpReply reply = transport(url, limits, attempt->cancel);
        std::lock_guard<std::mutex> lock(attempt->mutex);
        attempt->reply = std::move(reply);
        attempt->done = true;
        if (attempt->waitingLoop)
            attempt->waitingLoop->WakeUp();
    }).detach();
    return attempt;
}

} // namespace

PatientWait& EventPumpingWait()
{
    static EventPumping wait;
    return wait;
}

bool FetchUntilAccepted(const wxString& url, int pauseSeconds,
                        const std::function<bool(const std::string& body)>& accept,
                        const PatientFetchOptions& options)
{
    PatientWait& wait = options.wait ? *options.wait : EventPumpingWait();
    const HttpTransport transport = options.transport ? options.transport : HttpTransport(HttpGet);
    const unsigned ticket = options.lane ? options.lane->Begin() : 0;
    const auto givingUp = [&] {
        return (options.giveUp && options.giveUp()) || (options.lane && !options.lane->IsLatest(ticket));
    };
    const std::string address = url.ToStdString(wxConvUTF8);
    const auto attemptBound = std::chrono::seconds(options.limits.totalSeconds) + AttemptGrace;

    while (!givingUp())
    {
        const auto attempt = StartAttempt(address, options.limits, transport);
        const auto cutOff = WaitClock::now() + attemptBound;
        attempt->SetWaitingLoop(wxEventLoopBase::GetActive());
        wait.Await([&] { return attempt->IsDone() || givingUp() || WaitClock::now() > cutOff; });
        attempt->SetWaitingLoop(nullptr);
        if (!attempt->IsDone())
            attempt->cancel.Cancel();  // the worker ends by itself; nobody reads its reply
        if (givingUp())
            return false;
        if (attempt->IsDone())
        {
            HttpReply reply;
            {
                std::lock_guard<std::mutex> lock(attempt->mutex);
                reply = std::move(attempt->reply);
            }
            if (reply.ok && accept(reply.body))
                return true;
        }
        wait.Pause(wait.Now() + std::chrono::seconds(pauseSeconds), givingUp);
    }
    return false;
}
