// The floor the main program is measured against: the least a wx program with one
// HTML view and a calendar costs to put a 3 KB page on the screen.
#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/wx.h>

namespace {
wxString ThreeKilobytePage()
{
    wxString page = "<html><body><p><b>Floor</b></p>";
    for (int verse = 1; page.length() < 3000; ++verse)
        page += wxString::Format("<p><sup>%d</sup> In the beginning was the Word, and the Word was with God.</p>", verse);
    return page + "</body></html>";
}

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Floor", wxDefaultPosition, wxSize(1024, 819));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* html = new wxHtmlWindow(frame);
        html->SetPage(ThreeKilobytePage());
        sizer->Add(html, 1, wxEXPAND);
        sizer->Add(new wxCalendarCtrl(frame, wxID_ANY, wxDateTime::Today()), 0);
        frame->SetSizer(sizer);
        frame->Show();
        return true;
    }
};
}

wxIMPLEMENT_APP(FloorApp);
