/*
 * Fills a shown main window's content map with verse, commentary and golden-phrase markup and
 * renders both pages. For each of three HTML panes, it then seeds the system clipboard with a
 * stale string, copies through the pane's context menu with a simulated mouse and keys, and reads
 * the clipboard back through xclip. The expected strings show the markup reduced to text, with the
 * verse reference and typographic quotes in front and three trailing newlines. CopyThroughMenu
 * starts its timer before the right click, so the keys arrive once the menu is open.
 */
#include "ShownLumora.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <wx/clipbrd.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

wxString U8(const char* text) { return wxString::FromUTF8(text); }

class CopyMenuTest : public ShownLumora
{
protected:
    // Right button on the pane, then the menu's only item by keyboard, as a reader would.
    void CopyThroughMenu(wxHtmlWindow* pane)
    {
        wxUIActionSimulator sim;
        // Fires once, 500 ms after start. By then the click below has opened the menu, and Down
        // then Return choose its first item.
        wxTimer chooser;
        chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
        chooser.StartOnce(500);
        // The offset of 40,30 from the pane's top-left screen corner puts the pointer inside the
        // pane. The 100 ms pump lets the move be handled before the click.
        sim.MouseMove(pane->GetScreenRect().GetPosition() + wxPoint(40, 30));
        PumpEvents(100);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        // One second covers the 500 ms timer, the key presses and the copy they trigger.
        PumpEvents(1000);
    }
};

// The clipboard as another program sees it. This process serves the
// selection, so it keeps handling events while xclip runs on another thread.
wxString ReadClipboardWithXclip()
{
    std::string bytes;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        // timeout stops xclip after 5 s, inside the 8000 ms PumpUntil waits, so done turns true
        // before that wait gives up.
        if (FILE* pipe = popen("timeout 5 xclip -o -selection clipboard", "r"))
        {
            char buffer[4096];
            size_t count = 0;
            // Reads in 4096-byte chunks until fread returns 0. If popen fails, bytes stays empty
            // and the result is an empty string.
            while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                bytes.append(buffer, count);
            pclose(pipe);
        }
        // Atomic because it is written on the reader thread and polled on this one.
        done = true;
    });
    PumpUntil([&] { return done.load(); }, 8000);
    reader.join();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

TEST_F(CopyMenuTest, MenuItemPutsTheCleanTextOnTheSystemClipboard)
{
    ContentEntries& content = window.ContentMap();
    content["currentbibleverse"] = U8("Jn 3,16");
    content["karoli"] = U8("<sup>1</sup>Úgy szerette<br/>a világot<div align=\"right\">(Károli)</div>");
    content["magyarazat"] = "<p>Plain</p>\n\n\n\n<p>text</p>";
    content["goldenphraseverse"] = U8("Péld 3,5");
    content["goldenphraseverse_karoli"] = "aranymondas.php?id=1";
    content["goldenphrase_karoli"] = U8("<i>Bízzál az Úrban</i>");
    window.upperSection() = "karoli";
    window.lowerSection() = "magyarazat";
    window.RenderPages(Both);
    PumpEvents(100);

    struct Case
    {
        wxHtmlWindow* pane;
        wxString expected;
    };
    const Case cases[] = {
        {window.upperPane(), U8("Jn 3,16: \xE2\x80\x9E" "1.Úgy szerette\na világot\xE2\x80\x9D\n\n\n")},
        {window.lowerPane(), "Plain\n\ntext\n\n\n"},
        {window.goldenTextPane(), U8("Péld 3,5: \xE2\x80\x9E" "Bízzál az Úrban\xE2\x80\x9D\n\n\n")},
    };
    for (const Case& c : cases)
    {
        // A known stale value makes an unchanged clipboard fail the comparison, instead of passing
        // on an earlier case's text.
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->SetData(new wxTextDataObject("stale"));
            wxTheClipboard->Close();
        }
        CopyThroughMenu(c.pane);
        EXPECT_EQ(window.copySourcePane(), c.pane);
        // The pane id is printed so a failure shows which of the three cases broke.
        EXPECT_EQ(ReadClipboardWithXclip(), c.expected) << c.pane->GetId();
    }
}

}
