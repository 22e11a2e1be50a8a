#include "ShownLumora.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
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
        folder = wxFileName::CreateTempFileName("lumora-links");
        wxRemoveFile(folder);
        wxMkdir(folder);
        opened = folder + "/opened.txt";
        const wxString script = folder + "/browser.sh";
        wxFFile file(script, "w");
        file.Write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
        file.Close();
        wxExecute("chmod +x '" + script + "'", wxEXEC_SYNC);
        wxGetEnv("BROWSER", &savedBrowser);
        wxSetEnv("BROWSER", script);
        ShownLumora::SetUp();
    }

    void TearDown() override
    {
        ShownLumora::TearDown();
        wxSetEnv("BROWSER", savedBrowser);
        wxRemoveFile(opened);
        wxRemoveFile(folder + "/browser.sh");
        wxRmdir(folder);
    }

    // A real left click on the link that fills the pane's top-left corner.
    void ClickLinkIn(wxHtmlWindow* pane, const wxString& href)
    {
        pane->SetPage("<html><body><a href=\"" + href + "\"><font size=\"7\">LINK LINK</font></a></body></html>");
        PumpEvents(100);
        wxUIActionSimulator sim;
        sim.MouseMove(pane->GetScreenRect().GetPosition() + wxPoint(25, 18));
        PumpEvents(100);
        sim.MouseClick();
    }

    wxString OpenedAddresses() const
    {
        wxString text;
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
};

TEST_F(LinkClickTest, AbsoluteLinksOpenInTheBrowserAndLeaveTheContentAlone)
{
    window->ContentMap["aranymondas"] = "kept";
    const ContentEntries before = window->ContentMap;
    struct Case
    {
        wxHtmlWindow* pane;
        const char* href;
    };
    const Case cases[] = {
        {window->bibleVersePane, "http://example.invalid/bibleverse"},
        {window->helpVersePane, "http://example.invalid/helpverse"},
        {window->upperPane, "http://example.invalid/upper?a=1&b=2"},
        {window->lowerPane, "http://example.invalid/lower"},
        {window->goldenRefPane, "https://example.invalid/goldenref"},
    };
    wxString expected;
    for (const Case& c : cases)
    {
        ClickLinkIn(c.pane, c.href);
        expected += wxString(c.href) + "\n";
        EXPECT_TRUE(PumpUntil([&] { return OpenedAddresses() == expected; }, 6000))
            << "opened: " << OpenedAddresses() << " expected: " << expected;
        // Handled by the window: the pane keeps its page instead of loading the target.
        EXPECT_TRUE(c.pane->GetOpenedPage().empty()) << c.href;
        EXPECT_EQ(window->ContentMap, before);
    }
}

}
