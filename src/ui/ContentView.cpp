#include "ui/Lumora.h"

#include "BuildFacts.h"
#include "content/DaySource.h"
#include "content/PageBuilder.h"
#include "content/PatientFetch.h"
#include "content/ReplyReader.h"
#include "settings/SettingsStore.h"
#include "ui/Clock.h"
#include "ui/PendingLayout.h"
#include "ui/WindowWait.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Day and link requests replace each other: the reader wants what was asked for last.
RequestLane& ContentLane()
{
    static RequestLane lane;
    return lane;
}

// Day and link requests of `window`: they end when it closes, and replace each other.
PatientFetchOptions ContentFetchOptions(wxWindow* window)
{
    PatientFetchOptions options;
    options.giveUp = WhenWindowCloses(window);
    options.lane = &ContentLane();
    return options;
}

void ShowPage(ReadingPane* pane, const wxString& page)
{
    if (pane)
        pane->ShowPage(page);
}

// The verse row has no height of its own: it takes what its tallest verse needs, within reason,
// so that the heading and the current verse show above the reading without crowding it.
void FitRowToContent(std::initializer_list<ReadingPane*> panes, int maxHeight)
{
    int height = 0;
    for (ReadingPane* pane : panes)
        if (pane && pane->GetInternalRepresentation())
            height = std::max(height, pane->GetInternalRepresentation()->GetHeight());
    height = std::min(height, maxHeight);
    for (ReadingPane* pane : panes)
        if (pane)
            pane->SetMinSize(wxSize(pane->GetMinSize().x, height));
}

// A page in the HTML font sizes for its font template's size (see HtmlFontSizes).
void ShowSizedPage(ReadingPane* pane, const wxString& page, int templateSize)
{
    if (!pane)
        return;
    // As the toolkit picks the base of its HTML panes.
    const int baseSize = std::max(10, wxNORMAL_FONT->GetPointSize());
    const ReadingPane::FontSizes sizes = HtmlFontSizes(baseSize, templateSize);
    pane->ShowPage(page, &sizes);
}

// Literally: an "&" in the day's text is a character, not a mnemonic mark.
void ShowLabel(wxStaticText* label, const wxString& text)
{
    if (label)
        label->SetLabelText(text);
}

} // namespace

bool Lumora::MergeReply(const wxString& url, int pauseSeconds)
{
    // The reply is merged only once read and parsed whole; a failed attempt changes nothing.
    return FetchUntilAccepted(url, pauseSeconds,
                              [this](const std::string& body) { return MergeXmlReply(body, ContentMap); },
                              ContentFetchOptions(this));
}

void Lumora::FetchDay()
{
    const wxDateTime day = calendar ? calendar->GetDate() : clock->Now().GetDateOnly();
    const bool merged = days->MergeDay(day, ContentMap, ContentFetchOptions(this));
    if (!merged && WhenWindowCloses(this)())
        return;
    SetCursor(wxCursor(wxCURSOR_ARROW));
    if (upperPane)
        upperPane->SetFocus();
}

void Lumora::ShowPreview(const ContentEntries& content, const wxString& upper, const wxString& lower,
                         int fontStep)
{
    versionCheckPending = false;
    for (const auto& [key, text] : content)
        ContentMap[key] = text;
    upperSection = upper;
    lowerSection = lower;
    ShowFontStep(fontStep);
    Show();
    RenderPages(Both);
}

void Lumora::FitVerseRow()
{
    FitRowToContent({bibleVersePane, currentVersePane, helpVersePane}, GetClientSize().y / 5);
}

void Lumora::RenderPages(PaneSelection panes)
{
    const int fontSize = fontSlider ? fontSlider->GetValue() : defaultFontSize;
    const ReadingPages pages =
        BuildPages(ContentMap, upperSection, lowerSection, fontSize, GetSettingBool(setting::darkBackground));
    ApplyColourScheme();

    ShowPage(bibleVersePane, pages.bibleVerse);
    ShowPage(currentVersePane, pages.currentVerse);
    ShowPage(helpVersePane, pages.helpVerse);
    FitVerseRow();
    if (panes == UpperOnly || panes == Both)
        ShowSizedPage(upperPane, pages.upper, fontSize);
    if (panes == LowerOnly || panes == Both)
        ShowSizedPage(lowerPane, pages.lower, fontSize);
    ShowLabel(dayLabel, pages.dayLabel);
    ShowLabel(nameDayLabel, pages.nameDayLabel);
    ShowPage(goldenRefPane, pages.goldenRef);
    ShowSizedPage(goldenTextPane, pages.goldenText, fontSize + 1);
    RefreshAccessibleContent();

    Layout();
    ApplyPendingLayout(this);
    // Each pane and label asks for its own redraw when its text changes, and a new colour scheme
    // for the whole window's: repainting every picture and the calendar as well would only cost.
    Update();
}

void Lumora::IncreaseFontSize()
{
    if (fontSlider && fontSlider->GetValue() < fontSlider->GetMax())
        ShowFontStep(fontSlider->GetValue() + 1);
    RenderPages(Both);
}

void Lumora::DecreaseFontSize()
{
    if (fontSlider && fontSlider->GetValue() > fontSlider->GetMin())
        ShowFontStep(fontSlider->GetValue() - 1);
    RenderPages(Both);
}

// GTK draws the knob where the last layout put it: without a fresh look once the page is
// shown, the knob would stay one step behind.
void Lumora::ShowFontStep(int step)
{
    fontSlider->SetValue(step);
    CallAfter([this] {
        if (fontSlider)
        {
            fontSlider->InvalidateBestSize();
            fontSlider->Refresh();
        }
    });
}
