/*
 * Drives the shown main window through its content wait and its page rendering. The first two
 * tests start MergeReply while Later timers fire inside that wait. With those timers they check
 * that the window keeps handling events, that destroying the frame ends the wait, and that a newer
 * request replaces one still retrying. PaneFixture starts every test from font step 5 with fixed
 * upper and lower sections, then reads back the HTML source each pane was handed. Those tests
 * cover colours, font steps, when a pane lays out again, deeply nested values, and pages that
 * point at pictures on a local server.
 */
#include "../support/FaultServer.h"
#include "ShownLumora.h"
#include "content/PageSafety.h"
#include "content/RetryPauses.h"
#include "settings/SettingsStore.h"
#include "ui/Lumora.h"

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>

namespace {

using Stopwatch = std::chrono::steady_clock;

// Runs `action` once, `afterMs` after the wait has begun, from the window's own event dispatching.
class Later
{
public:
    Later(int afterMs, std::function<void()> action) : action(std::move(action))
    {
        // The handler runs only while some event loop dispatches timer events, so it fires only if
        // the wait inside MergeReply keeps dispatching.
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { this->action(); });
        timer.StartOnce(afterMs);
    }

private:
    std::function<void()> action;
    // Declared after action, so the timer is destroyed first and cannot call an action that is
    // already gone.
    wxTimer timer;
};

} // namespace

using ContentWait = ShownLumora;

TEST_F(ContentWait, WindowKeepsHandlingEventsAndQuittingEndsTheWait)
{
    // A second probe over the same window, so the lambdas below can reach it by reference.
    LumoraProbe frame = window;
    frame.ContentMap()["day"] = "kept";

    bool timerHandled = false;
    int moves = 0;
    // Skip lets the frame's own move handling run as well; the count only proves that move events
    // were dispatched during the wait.
    frame->Bind(wxEVT_MOVE, [&](wxMoveEvent& event) { ++moves; event.Skip(); });
    Later move(300, [&] {
        timerHandled = true;
        // Moving the frame raises the wxEVT_MOVE that the handler above counts.
        frame->Move(frame->GetPosition() + wxPoint(40, 30));
    });
    Stopwatch::time_point closedAt;
    Later quit(1200, [&] {
        closedAt = Stopwatch::now();
        frame->Destroy();
    });

    // Nothing answers at this address, so the wait would go on through its retry pauses unless
    // destroying the frame cuts it short.
    const bool merged = frame.MergeReply(FaultServer::RefusingUrl(), dayRetrySeconds);
    const auto returnedAt = Stopwatch::now();

    EXPECT_FALSE(merged);
    EXPECT_TRUE(timerHandled);
    EXPECT_GT(moves, 0);
    // The quit timer must have fired during the wait; otherwise the timing check below would
    // measure from a zero time point.
    ASSERT_NE(closedAt, Stopwatch::time_point{});
    // The wait ends within half a second of the destroy instead of sitting out the rest of its
    // pauses.
    EXPECT_LT(returnedAt - closedAt, std::chrono::milliseconds(500));
    // A failed merge leaves the entries already held untouched.
    EXPECT_EQ(frame.ContentMap()["day"], "kept");
}

TEST_F(ContentWait, ANewerRequestReplacesOneStillRetrying)
{
    FaultServer server;
    LumoraProbe frame = window;
    bool newerMerged = false;
    // Issued 300 ms into the first wait, from inside it: this is the newer request.
    Later pickAnotherDay(300, [&] { newerMerged = frame.MergeReply(server.Url("day"), dayRetrySeconds); });

    const auto started = Stopwatch::now();
    // The "500" path keeps the first request retrying; it returns false once the newer request has
    // taken its place, well before its own retries could run out.
    EXPECT_FALSE(frame.MergeReply(server.Url("500"), dayRetrySeconds));
    EXPECT_LT(Stopwatch::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(newerMerged);
    // The day text comes from the newer request's reply.
    EXPECT_EQ(frame.ContentMap()["day"], "2026. december 16., szerda");
    // The first request did reach the server before it was replaced.
    EXPECT_GE(server.Hits("/500"), 1);
}

struct PaneFixture : ShownLumora
{
    void SetUp() override
    {
        // Settings are ready before ShownLumora::SetUp builds the window, which reads them.
        InitSettings();
        ShownLumora::SetUp();
        frame = window;
        ASSERT_NE(frame.fontSlider(), nullptr);
        ASSERT_NE(frame.dayLabel(), nullptr);
        // Step 5 gives the size='5' in the reading panes' expected pages below, and size='6' in
        // the golden saying.
        frame.fontSlider()->SetValue(5);
        // These sections choose the content keys that fill the two reading panes: "B" goes to the
        // upper pane and "M" to the lower.
        frame.upperSection() = "bibliatarsulat";
        frame.lowerSection() = "magyarazat";
    }

    // The HTML last given to the pane's parser, which is exactly what the rendering produced.
    static wxString Source(wxHtmlWindow* pane) { return *pane->GetParser()->GetSource(); }

    LumoraProbe frame;
};

TEST_F(PaneFixture, RenderPagesFillsEveryPaneAndLabel)
{
    frame.ContentMap() = {{"day", "2026. december 24. & 25."}, {"nameday", "<b>Etelka</b>"},
                         {"bibliatarsulat", "B"}, {"magyarazat", "M"}, {"bibleverse", "<p>V</p>"},
                         {"currentbibleverse", "Jn 3,16"}, {"helpbibleverse", "H"},
                         {"goldenphraseverse", "Ref"}, {"goldenphraseverse_bibliatarsulat", "t.php"},
                         {"goldenphrase_bibliatarsulat", "Saying"}};
    // Both redraws the upper and lower panes together with every verse, golden-saying and label
    // field.
    frame.RenderPages(Both);
    EXPECT_EQ(Source(frame.upperPane()), "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'>B</font></body>");
    EXPECT_EQ(Source(frame.lowerPane()), "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'>M</font></body>");
    EXPECT_EQ(Source(frame.bibleVersePane()), "<p>V</p>");
    // The current verse is centred in red between tildes.
    EXPECT_EQ(Source(frame.currentVersePane()), "<center><font color='#ff0000'>~ Jn 3,16 ~</font></center>");
    EXPECT_EQ(Source(frame.helpVersePane()), "H");
    // The golden reference becomes a link whose target is the _bibliatarsulat reference value.
    EXPECT_EQ(Source(frame.goldenRefPane()), "<center><a href='t.php'>Ref</a></center>");
    // The saying is drawn one size step above the slider: 5 becomes 6.
    EXPECT_EQ(Source(frame.goldenTextPane()),
              "<body bgcolor='#FFFFFF'> <b><font size='6' color='#995d08'>Saying</font></b></body>");
    // Shown literally: the "&" is no mnemonic mark.
    EXPECT_EQ(frame.dayLabel()->GetLabelText(), "2026. december 24. & 25.");
    // The name day label keeps its markup as plain characters.
    EXPECT_EQ(frame.nameDayLabel()->GetLabelText(), "<b>Etelka</b>");
}

TEST_F(PaneFixture, LowerOnlyLeavesTheUpperPaneInItsOldColours)
{
    frame.RenderPages(Both);
    // Changing the setting alone redraws nothing; only the RenderPages calls below bring in the
    // new colours.
    SetSetting(setting::darkBackground, "true");
    frame.RenderPages(LowerOnly);
    EXPECT_TRUE(Source(frame.upperPane()).StartsWith("<body bgcolor='#FFFFFF'>"));
    // LowerOnly redraws the lower pane and the golden-saying text in the dark colours.
    EXPECT_TRUE(Source(frame.lowerPane()).StartsWith("<body bgcolor='#000000'> <font size='5' color='#FFFFFF'>"));
    EXPECT_TRUE(Source(frame.goldenTextPane()).StartsWith("<body bgcolor='#000000'>"));
    frame.RenderPages(UpperOnly);
    // The upper pane takes the dark colours only once it is itself redrawn.
    EXPECT_TRUE(Source(frame.upperPane()).StartsWith("<body bgcolor='#000000'>"));
}

TEST_F(PaneFixture, FontSizeStepsStopAtTheEndsAndStillRedraw)
{
    frame.fontSlider()->SetValue(7);
    // One step up from 7 reaches the top step, 8.
    frame.IncreaseFontSize();
    EXPECT_EQ(frame.fontSlider()->GetValue(), 8);
    frame.ContentMap()["bibliatarsulat"] = "changed";
    // Already at 8, the step leaves the value at 8 but still redraws, which is why "changed" shows
    // up.
    frame.IncreaseFontSize();
    EXPECT_EQ(frame.fontSlider()->GetValue(), 8);
    EXPECT_EQ(Source(frame.upperPane()),
              "<body bgcolor='#FFFFFF'> <font size='8' color='#000000'>changed</font></body>");

    frame.fontSlider()->SetValue(2);
    frame.DecreaseFontSize();
    frame.ContentMap()["bibliatarsulat"] = "again";
    // At 2, the first step goes to 1 and the second stays there; the redraw shows "again" at size
    // 1, and the saying at 1 + 1 = 2.
    frame.DecreaseFontSize();
    EXPECT_EQ(frame.fontSlider()->GetValue(), 1);
    EXPECT_EQ(Source(frame.upperPane()), "<body bgcolor='#FFFFFF'> <font size='1' color='#000000'>again</font></body>");
    EXPECT_TRUE(Source(frame.goldenTextPane()).Contains("size='2'"));
}

namespace {

// Counts the layouts a pane is asked for: the toolkit parses and lays out the whole page at each.
class CountingPane : public ReadingPane
{
public:
    using ReadingPane::ReadingPane;
    bool SetPage(const wxString& source) override
    {
        ++layouts;
        // Only calls to SetPage are counted, so a ShowPage that skips the layout leaves the
        // counter unchanged.
        return ReadingPane::SetPage(source);
    }
    int layouts = 0;
};

} // namespace

TEST_F(PaneFixture, APaneLaysOutAgainOnlyForANewPageOrNewSizes)
{
    auto* pane = new CountingPane(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxHW_SCROLLBAR_AUTO);
    const wxString page = "<p>" + wxString('x', 400) + "</p>";
    // Two sets of seven font sizes; the large set doubles each of the small set's larger sizes, so
    // the same page lays out taller.
    const ReadingPane::FontSizes small{6, 7, 8, 10, 12, 14, 16};
    const ReadingPane::FontSizes large{12, 14, 16, 20, 24, 28, 32};
    const struct
    {
        const char* what;
        wxString page;
        const ReadingPane::FontSizes* sizes;
        int layouts;
    } steps[] = {
        {"first page", page, &small, 1},
        {"same page, same sizes", page, &small, 1},
        {"same page, no sizes given", page, nullptr, 1},
        {"same page, new sizes", page, &large, 2},
        {"new page, same sizes", page + "<p>y</p>", &large, 3},
        {"new page, new sizes: still one layout", page, &small, 4},
    };
    int smallHeight = 0;
    for (const auto& step : steps)
    {
        pane->ShowPage(step.page, step.sizes);
        EXPECT_EQ(pane->layouts, step.layouts) << step.what;
        EXPECT_EQ(Source(pane), step.page) << step.what;
        // The height at the small sizes, taken the first time they are used, is the reference for
        // the large steps.
        if (step.sizes == &small && !smallHeight)
            smallHeight = pane->GetInternalRepresentation()->GetHeight();
        if (step.sizes == &large)  // the sizes reach the layout, not only the next page
        {
            EXPECT_GT(pane->GetInternalRepresentation()->GetHeight(), smallHeight) << step.what;
        }
    }

    // Shown again, an unchanged page still starts at its top, as it did when it was laid out anew.
    wxString tall;
    for (int line = 0; line < 200; ++line)
        tall += "<p>line</p>";
    pane->ShowPage(tall, &small);
    // Scrolled away from the top, to show that an unchanged page is put back at its top.
    pane->Scroll(0, 5);
    ASSERT_GT(pane->GetViewStart().y, 0);
    const int layouts = pane->layouts;
    pane->ShowPage(tall, &small);
    EXPECT_EQ(pane->layouts, layouts);
    // No new layout, yet the view starts at the top again.
    EXPECT_EQ(pane->GetViewStart().y, 0);
    pane->Destroy();
}

TEST_F(PaneFixture, ValuesNestedThousandsDeepReachThePanesAsPlainText)
{
    wxString deep;
    // 100000 nested tables around one word. The expected sources below are the plain text of that
    // value, not its markup.
    for (int i = 0; i < 100000; ++i)
        deep += "<table><tr><td>";
    deep += "deep";
    for (int i = 0; i < 100000; ++i)
        deep += "</td></tr></table>";
    for (const char* key : {"bibleverse", "currentbibleverse", "helpbibleverse", "bibliatarsulat", "magyarazat",
                            "goldenphraseverse", "goldenphraseverse_bibliatarsulat", "goldenphrase_bibliatarsulat"})
        frame.ContentMap()[key] = deep;
    frame.RenderPages(Both);
    // Lets the panes handle their new pages before the sources are read.
    PumpEvents(100);
    EXPECT_EQ(Source(frame.upperPane()),
              "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'>" + PlainTextOf(deep) + "</font></body>");
    EXPECT_EQ(Source(frame.bibleVersePane()), PlainTextOf(deep));
}

TEST_F(PaneFixture, PanesFetchNoPictureOrBackgroundThemselves)
{
    FaultServer server;
    // Each value points at pictures on the local server, both as an image and as a table
    // background.
    const wxString value = "<img src='" + server.Url("pixel.png") + "'><table background='" +
                           server.Url("table.png") + "'><tr><td>t</td></tr></table>";
    for (const char* key : {"bibleverse", "currentbibleverse", "helpbibleverse", "bibliatarsulat", "magyarazat",
                            "goldenphraseverse", "goldenphrase_bibliatarsulat"})
        frame.ContentMap()[key] = value;
    frame.RenderPages(Both);
    // A body background given straight to SetPage, outside RenderPages, is covered as well.
    frame.upperPane()->SetPage("<body background='" + server.Url("body.png") + "'>b</body>");
    // Half a second of event handling gives any picture fetch time to reach the server; none may
    // arrive.
    PumpEvents(500);
    for (const char* path : {"/pixel.png", "/table.png", "/body.png"})
        EXPECT_EQ(server.Hits(path), 0) << path;
}
