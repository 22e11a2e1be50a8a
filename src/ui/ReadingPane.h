#pragma once
#include <wx/html/htmlwin.h>

#include <array>

// An HTML pane that shows the page it is given and nothing more. It opens no address of its own:
// pictures, backgrounds and pages named in the content would be fetched by the toolkit from any
// host or file, without the program's time and size limits or proxy, and while the window waits.
// Pictures are left out of the page altogether. A clicked link goes to the window as an event;
// unhandled, it does nothing.
class ReadingPane : public wxHtmlWindow
{
public:
    // Point sizes of the HTML font sizes 1 to 7.
    using FontSizes = std::array<int, 7>;

    ReadingPane(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

    // Shows `page`, in `fontSizes` when given. Parsing and laying out is the dear part of every
    // redraw, so a pane shown what it already shows keeps it (back at its top, as a new page would
    // be), and new sizes with a new page cost one layout, not two.
    void ShowPage(const wxString& page, const FontSizes* fontSizes = nullptr);

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    FontSizes shownSizes{};
};
