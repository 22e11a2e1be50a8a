#include "ui/ReadingPane.h"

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
