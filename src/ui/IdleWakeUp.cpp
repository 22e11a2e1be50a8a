#include "ui/IdleWakeUp.h"

#include <wx/app.h>

#include <algorithm>
#include <climits>

namespace {
// Wake a little after the moment, so the idle pass finds it has come.
constexpr long long lateByMilliseconds = 200;
// When the moment has passed but the pass found nothing due (the wall clock and the
// timer's clock disagree), look again after a while rather than spin.
constexpr long long retryMilliseconds = 1000;
}

void IdleWakeUp::WakeAt(const wxDateTime& wanted, const wxDateTime& now)
{
    if (IsRunning() && wanted == moment)
        return;
    moment = wanted;
    long long delay = (wanted - now).GetMilliseconds().GetValue() + lateByMilliseconds;
    if (delay <= lateByMilliseconds)
        delay = retryMilliseconds;
    StartOnce(static_cast<int>(std::min<long long>(delay, INT_MAX)));
}

void IdleWakeUp::Notify()
{
    wxWakeUpIdle();
}
