#pragma once
// The main window shown at the top-left corner of the test display, with a
// running event loop, ready for real mouse and keyboard input.
#include "GuiTestSupport.h"
#include "ui/Lumora.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/weakref.h>

#include <memory>

class ShownLumora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pending() and Dispatch() need a running loop; the test program has none of its own.
        activeLoop = std::make_unique<wxEventLoopActivator>(&loop);
        window = new Lumora;
        // No version check or day fetch on idle: each test fills the panes itself.
        window->versionCheckPending = false;
        if (!window->upperPane)
            AttachBarePanes();
        window->SetPosition(wxPoint(0, 0));
        window->Show();
        window->Raise();
        ASSERT_TRUE(PumpUntil([this] { return window->IsShownOnScreen(); }, 3000));
        PumpEvents(200);
    }

    void TearDown() override
    {
        wxWeakRef<wxWindow> gone(window);
        if (gone)
            gone->Destroy();
        PumpUntil([&] { return !gone; }, 3000);
        activeLoop.reset();
    }

    Lumora* window = nullptr;

private:
    // A build whose window has no control tree yet: panes with the real ids and
    // the bindings the window makes for them.
    void AttachBarePanes()
    {
        int top = 0;
        auto pane = [this, &top](int id) {
            auto* created = new wxHtmlWindow(window, id, wxPoint(0, top), wxSize(500, 60));
            top += 70;
            return created;
        };
        window->bibleVersePane = pane(ID_BIBLEVERSE_PANE);
        window->currentVersePane = pane(ID_CURRENTVERSE_PANE);
        window->helpVersePane = pane(ID_HELPVERSE_PANE);
        window->upperPane = pane(ID_UPPER_PANE);
        window->lowerPane = pane(ID_LOWER_PANE);
        window->goldenRefPane = pane(ID_GOLDENREF_PANE);
        window->goldenTextPane = pane(ID_GOLDENTEXT_PANE);
        window->SetClientSize(500, top);
        for (wxHtmlWindow* p : {window->upperPane, window->lowerPane, window->goldenTextPane})
            p->Bind(wxEVT_RIGHT_DOWN, &Lumora::OnPaneRightDown, window);
    }

    wxGUIEventLoop loop;
    std::unique_ptr<wxEventLoopActivator> activeLoop;
};
