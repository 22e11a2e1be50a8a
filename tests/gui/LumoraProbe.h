#pragma once
// How window tests build the main window and reach inside it.
#include "content/DayRequest.h"
#include "content/DaySource.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"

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

class LumoraProbe
{
public:
    // A main window built as the program builds it, whose first idle pass is spent: it asks no
    // server for the version and the day on its own, and stays hidden until the test shows it.
    static Lumora* NewWindow(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>(),
                             std::shared_ptr<DaySource> days = std::make_shared<ServerDays>(ContentServerUrl()))
    {
        auto* window = new Lumora(std::move(clock), std::move(days));
        window->versionCheckPending = false;
        return window;
    }
};
