#pragma once
// How window tests build the main window and reach inside it.
#include "BuildFacts.h"
#include "content/DaySource.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>

// A day source for windows without a content server: the test says what each day brings.
class DaysAtHand : public DaySource
{
public:
    bool MergeDay(const wxDateTime& day, ContentEntries& content, const PatientFetchOptions&) override
    {
        if (onMerge)
            onMerge(day, content);
        return true;
    }

    std::function<void(const wxDateTime& day, ContentEntries& content)> onMerge;
};

// The window tests' one way inside the main window. It holds the window as a weak reference
// (a window that has gone reads as null): `->` reaches what the window shows everyone, `.` its
// private state and operations.
class LumoraProbe
{
public:
    LumoraProbe() = default;
    LumoraProbe(Lumora* window) : window(window) {}

    // A main window built as the program builds it, whose first idle pass is spent: it asks no
    // server for the version and the day on its own, and stays hidden until the test shows it.
    static Lumora* NewWindow(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>(),
                             std::shared_ptr<DaySource> days = std::make_shared<ServerDays>(ContentServerUrl()))
    {
        auto* created = new Lumora(std::move(clock), std::move(days));
        created->versionCheckPending = false;
        return created;
    }

    Lumora* get() const { return window.get(); }
    Lumora* operator->() const { return window.get(); }
    operator Lumora*() const { return window.get(); }

    // State
    auto& ContentMap() const { return window->ContentMap; }
    auto& holidayTableYear() const { return window->holidayTableYear; }
    auto& dayReference() const { return window->dayReference; }
    auto& upperSection() const { return window->upperSection; }
    auto& lowerSection() const { return window->lowerSection; }
    auto& quitEnabled() const { return window->quitEnabled; }
    auto& toggleInProgress() const { return window->toggleInProgress; }
    auto& fullScreenMode() const { return window->fullScreenMode; }
    auto& copySourcePane() const { return window->copySourcePane; }

    // Controls
    auto& titleBitmap() const { return window->titleBitmap; }
    auto& dayLabel() const { return window->dayLabel; }
    auto& nameDayLabel() const { return window->nameDayLabel; }
    auto& settingsButton() const { return window->settingsButton; }
    auto& infoButton() const { return window->infoButton; }
    auto& minimizeButton() const { return window->minimizeButton; }
    auto& fullScreenButton() const { return window->fullScreenButton; }
    auto& closeButton() const { return window->closeButton; }
    auto& karoliButton() const { return window->karoliButton; }
    auto& bibliatarsulatButton() const { return window->bibliatarsulatButton; }
    auto& kommentarButton() const { return window->kommentarButton; }
    auto& magyarazatButton() const { return window->magyarazatButton; }
    auto& kateButton() const { return window->kateButton; }
    auto& enekButton() const { return window->enekButton; }
    auto& bibleVersePane() const { return window->bibleVersePane; }
    auto& currentVersePane() const { return window->currentVersePane; }
    auto& helpVersePane() const { return window->helpVersePane; }
    auto& upperPane() const { return window->upperPane; }
    auto& lowerPane() const { return window->lowerPane; }
    auto& goldenSayingsButton() const { return window->goldenSayingsButton; }
    auto& goldenRefPane() const { return window->goldenRefPane; }
    auto& goldenTextPane() const { return window->goldenTextPane; }
    auto& calendar() const { return window->calendar; }
    auto& calendarCaption() const { return window->calendarCaption; }
    auto& fontLargerButton() const { return window->fontLargerButton; }
    auto& fontSlider() const { return window->fontSlider; }
    auto& fontSmallerButton() const { return window->fontSmallerButton; }

    // Operations the tests drive directly
    bool MergeReply(const wxString& url, int pauseSeconds) const { return window->MergeReply(url, pauseSeconds); }
    void RenderPages(PaneSelection panes) const { window->RenderPages(panes); }
    void IncreaseFontSize() const { window->IncreaseFontSize(); }
    void DecreaseFontSize() const { window->DecreaseFontSize(); }
    void RescaleSkinBitmaps() const { window->RescaleSkinBitmaps(); }
    void CrossFadeBitmap(SkinBitmapCtrl* control, const SkinImage* target) const
    {
        window->CrossFadeBitmap(control, target);
    }
    void ToggleFullScreen() const { window->ToggleFullScreen(); }
    void PlaceOnScreen() const { window->PlaceOnScreen(); }
    void FireDateChanged() const { window->FireDateChanged(); }
    void ComputeHolidayTable() const { window->ComputeHolidayTable(); }

private:
    wxWeakRef<Lumora> window;
};
