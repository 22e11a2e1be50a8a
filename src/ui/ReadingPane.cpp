#include "ui/ReadingPane.h"

#include <wx/html/htmlpars.h>

namespace {

// Without it a blocked picture would still be drawn, as the toolkit's broken-picture sign.
class NoPictures : public wxHtmlTagHandler
{
public:
    wxString GetSupportedTags() override { return "IMG"; }
    bool HandleTag(const wxHtmlTag&) override { return false; }
};

} // namespace

ReadingPane::ReadingPane(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    : wxHtmlWindow(parent, id, position, size, style)
{
    GetParser()->AddTagHandler(new NoPictures);  // the parser owns its handlers
}

void ReadingPane::ShowPage(const wxString& page, const FontSizes* fontSizes)
{
    const bool newSizes = fontSizes && *fontSizes != shownSizes;
    const wxString* shown = GetParser()->GetSource();
    if (!newSizes && shown && *shown == page)
    {
        Scroll(0, 0);  // as a page shown anew would be
        return;
    }
    if (newSizes)
    {
        shownSizes = *fontSizes;
        // The parser's own setter: the pane's would lay out the old page in the new sizes first.
        GetParser()->SetFonts(wxEmptyString, wxEmptyString, shownSizes.data());
    }
    SetPage(page);
}

wxHtmlOpeningStatus ReadingPane::OnOpeningURL(wxHtmlURLType, const wxString&, wxString*) const
{
    return wxHTML_BLOCK;
}

void ReadingPane::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    // The toolkit's own handling would load the target into the pane when nobody handles the event.
    wxHtmlLinkEvent event(GetId(), link);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}
