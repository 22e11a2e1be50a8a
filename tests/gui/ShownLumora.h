#pragma once
// The main window shown at the top-left corner of the test display, with a
// running event loop, ready for real mouse and keyboard input.
#include "GuiTestSupport.h"
#include "LumoraProbe.h"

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
        // No version check or day fetch on idle: each test fills the panes itself.
        window = LumoraProbe::NewWindow();
        window.dayReference() = wxDateTime::Now();
        ASSERT_NE(window.upperPane(), nullptr);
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

    LumoraProbe window;

private:
    wxGUIEventLoop loop;
    std::unique_ptr<wxEventLoopActivator> activeLoop;
};
