#pragma once
#include <wx/html/htmlwin.h>

// An HTML pane that shows the page it is given and nothing more. It opens no address of its own:
// pictures, backgrounds and pages named in the content would be fetched by the toolkit from any
// host or file, without the program's time and size limits or proxy, and while the window waits.
// Pictures are left out of the page altogether. A clicked link goes to the window as an event;
// unhandled, it does nothing.
class ReadingPane : public wxHtmlWindow
{
public:
    ReadingPane(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};
