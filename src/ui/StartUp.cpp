#include "ui/Lumora.h"

#include "content/DayCount.h"
#include "settings/SettingsStore.h"
#include "ui/Clock.h"
#include "ui/StartRules.h"
#include "ui/WindowWait.h"
#include "ui/skin/SkinCatalogue.h"
#include "BuildConfig.h"
#include "update/GetUpdateDialog.h"
#include "update/UpdateDownload.h"
#include "update/UpdateMemory.h"
#include "update/VersionCheck.h"

#include <wx/app.h>
#include <wx/weakref.h>

bool Lumora::DailyStartGate()
{
    if (startedByAutostart)
    {
        if (AlreadyStartedToday(GetSettingInt64(setting::lastStart), clock->Now()))
            return false;
        WaitForStartTime(TodayAtStartTime(clock->Now()), *clock);
    }
    SetSetting(setting::lastStart, LastStartText(clock->Now()));
    return true;
}

void Lumora::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The waits of the first pass and of a rollover keep events flowing, and so bring
    // idle passes of their own: those must not start the same work again.
    if (idlePassRunning || IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(this))
        return;
    idlePassRunning = true;

    // Only the reveal sets dayReference: a window shown some other way (window tests) has no
    // grace period to end and no day to roll over from.
    if (versionCheckPending)
        RevealOrHandOver();
    else if (dayReference.IsValid())
    {
        const wxDateTime now = clock->Now();
        if (!quitEnabled && GraceIsOver(dayReference, now))
            EndGracePeriod();
        else if (DayHasChanged(dayReference, now))
            RollOverDay(now);
    }

    if (dayReference.IsValid() && !wxTheApp->IsScheduledForDestruction(this))
        ScheduleIdleWakeUp(clock->Now());
    idlePassRunning = false;
}

void Lumora::RevealOrHandOver()
{
    PatientFetchOptions options;
    options.giveUp = WhenWindowCloses(this);
    wxString offered;
    // Without self-update (a package) newer versions come from elsewhere: there is nothing to ask.
    const bool ownVersion = !LUMORA_SELF_UPDATE || CheckVersion(options, &offered);
    if (options.giveUp())
        return;
    versionCheckPending = false;
    const wxDateTime now = clock->Now();
    if (!ownVersion && ShouldDownloadUpdate(offered, now))
    {
        // One try a day, remembered before it starts: neither a failure nor a new program that
        // still names another version can make the update run again today.
        RememberTry(offered, now);
        // The window waits hidden: it goes once the new program runs, and shows the day otherwise.
        wxWeakRef<Lumora> self(this);
        RunUpdate(
            offered, [self] { if (self) self->Destroy(); },
            [self] { if (self) self->RevealAfterFailedUpdate(); });
        return;
    }
    RevealDay(options);
}

void Lumora::RevealDay(const PatientFetchOptions& options)
{
    dayReference = clock->Now();
    quitEnabled = false;
    SetTransparent(0);
    FetchDay();
    if (options.giveUp())
        return;
    RenderPages(Both);
    Show();
    PlaceOnScreen();
    FadeIn();
}

void Lumora::RevealAfterFailedUpdate()
{
    if (IsBeingDeleted())
        return;
    // Inside another pass's wait: the day follows once that pass is over.
    if (idlePassRunning)
    {
        CallAfter(&Lumora::RevealAfterFailedUpdate);
        return;
    }
    idlePassRunning = true;
    PatientFetchOptions options;
    options.giveUp = WhenWindowCloses(this);
    RevealDay(options);
    if (!options.giveUp())
        ScheduleIdleWakeUp(clock->Now());
    idlePassRunning = false;
}

void Lumora::EndGracePeriod()
{
    if (!GetSettingBool(setting::alwaysOnTop))
        SetWindowStyleFlag(GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
    quitEnabled = true;
    CrossFadeBitmap(closeButton, &imgCloseNormal);
    closeButton->SetToolTip(wxString::FromUTF8("Kilépés"));
}

void Lumora::RollOverDay(const wxDateTime& now)
{
    dayReference = LocalMidnightOf(now);
    calendar->SetDate(dayReference);
    FireDateChanged();
}

// Idle passes come only with events; a window left alone must still end its grace
// period and turn to the new day, so the loop is woken once when either is due.
void Lumora::ScheduleIdleWakeUp(const wxDateTime& now)
{
    if (versionCheckPending)
        return;
    if (!quitEnabled)
        idleWakeUp.WakeAt(dayReference + wxTimeSpan::Seconds(graceSeconds), now);
    else
        idleWakeUp.WakeAt(NextLocalMidnight(dayReference), now);
}
