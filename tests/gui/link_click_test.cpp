/*
 * Checks where link clicks in the main window's HTML panes end up. SetUp points $BROWSER at a
 * temporary script that appends each address it receives to opened.txt, so OpenedAddresses shows
 * what was handed to the browser. Tests either send a wxHtmlLinkEvent straight to a pane or make a
 * real mouse click on a laid-out link, then poll until the log or the window state settles. One
 * fixture variant starts a window manager first so that minimising can be observed. Snapshots of
 * the content map taken before and after each click show that the clicks leave the loaded content
 * unchanged.
 */
#include "../support/FaultServer.h"
#include "ShownLumora.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/html/htmlcell.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// The desktop's browser opener (xdg-open) hands the address to $BROWSER: here a
// script that only writes down what it was given.
class LinkClickTest : public ShownLumora
{
protected:
    void SetUp() override
    {
        // CreateTempFileName makes a unique file. Removing it and creating a directory under the
        // same name gives a private folder for the script and its log.
        folder = wxFileName::CreateTempFileName("lumora-links");
        wxRemoveFile(folder);
        wxMkdir(folder);
        opened = folder + "/opened.txt";
        const wxString script = folder + "/browser.sh";
        wxFFile file(script, "w");
        // The script appends with >>, so several opened links pile up one per line. The five-pane
        // test compares this against an expected string that grows with each click.
        file.Write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
        file.Close();
        // Without the executable bit the opener could not run the script.
        wxExecute("chmod +x '" + script + "'", wxEXEC_SYNC);
        // The previous $BROWSER is kept so TearDown can restore it for later tests in the same
        // process.
        wxGetEnv("BROWSER", &savedBrowser);
        wxSetEnv("BROWSER", script);
        if (withWindowManager)
        {
            // The manager is started before ShownLumora::SetUp so that the main window is mapped
            // under it, and the half-second sleep gives it time to take over the display.
            // MAKE_GROUP_LEADER puts it in its own process group, so wxKILL_CHILDREN in TearDown
            // ends the whole group.
            windowManager = StartWindowManager(wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
            ASSERT_GT(windowManager, 0);
            wxMilliSleep(500);
        }
        ShownLumora::SetUp();
    }

    void TearDown() override
    {
        ShownLumora::TearDown();
        // windowManager stays 0 when this fixture started no manager, so nothing is killed.
        if (windowManager > 0)
            wxKill(windowManager, wxSIGTERM, nullptr, wxKILL_CHILDREN);
        wxSetEnv("BROWSER", savedBrowser);
        if (wxFileExists(opened))
            wxRemoveFile(opened);
        wxRemoveFile(folder + "/browser.sh");
        wxRmdir(folder);
    }

    // A real left click in the middle of the pane's only link, wherever the pane's layout puts it.
    void ClickLinkIn(wxHtmlWindow* pane, const wxString& href)
    {
        // With a page that holds a single anchor, the first terminal cell carrying a link is the
        // one to click.
        pane->SetPage("<a href=\"" + href + "\">LINK</a>");
        // Pumping lets the pane lay out the new page, so cell positions are valid before they are
        // read.
        PumpEvents(100);
        wxHtmlContainerCell* root = pane->GetInternalRepresentation();
        ASSERT_NE(root, nullptr);
        for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), root->GetLastTerminal()); cell; ++cell)
        {
            if (!cell->GetLink())
                continue;
            // GetAbsPos is in page coordinates. The cell's centre is shifted by the scroll offset
            // and then converted to screen coordinates for the simulator.
            const wxPoint inPage = cell->GetAbsPos() + wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2);
            wxUIActionSimulator sim;
            sim.MouseMove(pane->ClientToScreen(pane->CalcScrolledPosition(inPage)));
            // Moving first and pumping lets the pane register the hover before the click arrives.
            PumpEvents(100);
            sim.MouseClick();
            return;
        }
        // Reached when no terminal cell had a link, for example when the pane laid out nothing.
        FAIL() << "no link laid out in pane " << pane->GetId();
    }

    // The event a pane sends for a clicked link, as wxHtmlWindow sends it.
    static void SendLinkClick(wxHtmlWindow* pane, const wxString& href)
    {
        wxHtmlLinkEvent event(pane->GetId(), wxHtmlLinkInfo(href));
        event.SetEventObject(pane);
        // wxHtmlLinkEvent is a command event, so after the pane has handled it the event
        // propagates up to the window's handler, as a real click would.
        pane->HandleWindowEvent(event);
    }

    // Minimising needs a window manager; bare Xvfb has none.
    bool withWindowManager = false;

    wxString OpenedAddresses() const
    {
        wxString text;
        // A missing file means the script never ran, and an empty string is returned.
        if (!wxFileExists(opened))
            return text;
        wxFFile file(opened, "r");
        if (file.IsOpened())
            file.ReadAll(&text);
        return text;
    }

    wxString folder;
    wxString opened;
    wxString savedBrowser;
    long windowManager = 0;
};

class LinkClickUnderWindowManagerTest : public LinkClickTest
{
protected:
    void SetUp() override
    {
        withWindowManager = true;
        LinkClickTest::SetUp();
    }
};

TEST_F(LinkClickUnderWindowManagerTest, AbsoluteLinksOfTheFiveBoundPanesOpenInTheBrowserAndMinimise)
{
    // An entry is added before the snapshot so that the map is not empty, and a dropped entry
    // would then also show as a difference.
    window.ContentMap()["aranymondas"] = "kept";
    const ContentEntries before = window.ContentMap();
    struct Case
    {
        wxHtmlWindow* pane;
        const char* href;
    };
    const Case cases[] = {
        {window.bibleVersePane(), "http://example.invalid/bibleverse"},
        {window.helpVersePane(), "http://example.invalid/helpverse"},
        {window.upperPane(), "http://example.invalid/upper?a=1&b=2"},
        {window.lowerPane(), "http://example.invalid/lower"},
        {window.goldenRefPane(), "https://example.invalid/goldenref"},
    };
    wxString expected;
    for (const Case& c : cases)
    {
        SendLinkClick(c.pane, c.href);
        expected += wxString(c.href) + "\n";
        // After the n-th pane the log must hold exactly the first n addresses in order. The 6 s
        // limit allows for the opener starting asynchronously.
        EXPECT_TRUE(PumpUntil([&] { return OpenedAddresses() == expected; }, 6000))
            << "opened: " << OpenedAddresses() << " expected: " << expected;
        EXPECT_EQ(window.ContentMap(), before);
        // Handing a link to the browser is expected to minimise the window, and only a window
        // manager can carry that out.
        EXPECT_TRUE(PumpUntil([&] { return window->IsIconized(); }, 3000)) << c.href;
        // Back for the next link, as the reader would restore it.
        window->Iconize(false);
        PumpUntil([&] { return !window->IsIconized(); }, 3000);
    }
}

TEST_F(LinkClickTest, ARealClickOnAnHttpsLinkOpensTheBrowserNotThePane)
{
    const ContentEntries before = window.ContentMap();
    ClickLinkIn(window.upperPane(), "https://example.invalid/clicked");
    EXPECT_TRUE(PumpUntil([&] { return OpenedAddresses() == "https://example.invalid/clicked\n"; }, 6000))
        << "opened: " << OpenedAddresses();
    // Handled by the window: the pane keeps its page instead of loading the target.
    EXPECT_TRUE(window.upperPane()->GetOpenedPage().empty());
    EXPECT_EQ(window.ContentMap(), before);
}

}

TEST_F(LinkClickTest, LinksInTheCurrentVerseAndGoldenSayingPanesLoadNothing)
{
    // The local server counts requests, so zero hits on /page shows that neither pane fetched the
    // http link.
    FaultServer server;
    const ContentEntries before = window.ContentMap();
    for (wxHtmlWindow* pane : {window.currentVersePane(), window.goldenTextPane()})
        for (const wxString& href : {wxString("file:///etc/hostname"), wxString(server.Url("page"))})
        {
            ClickLinkIn(pane, href);
            // Half a second gives any load the pane might start time to happen before the checks.
            PumpEvents(500);
            EXPECT_TRUE(pane->GetOpenedPage().empty()) << href;
            // The parser's source is still the anchor page that was set, so no target replaced it.
            EXPECT_EQ(*pane->GetParser()->GetSource(), "<a href=\"" + href + "\">LINK</a>") << href;
        }
    EXPECT_EQ(server.Hits("/page"), 0);
    EXPECT_EQ(OpenedAddresses(), "");
    EXPECT_EQ(window.ContentMap(), before);
}
