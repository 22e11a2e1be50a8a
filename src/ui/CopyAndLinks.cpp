#include "ui/Lumora.h"

#include "BuildFacts.h"
#include "content/CopyCleaner.h"
#include "content/LinkTarget.h"
#include "content/RetryPauses.h"
#include "ui/WindowWait.h"

#include <wx/clipbrd.h>
#include <wx/html/htmlpars.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

// The HTML a pane was last given, templates included.
wxString PaneSource(wxHtmlWindow* pane)
{
    if (!pane || !pane->GetParser() || !pane->GetParser()->GetSource())
        return wxString();
    return *pane->GetParser()->GetSource();
}

}

void Lumora::OnPaneRightDown(wxMouseEvent& event)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    switch (event.GetId())
    {
    case ID_UPPER_PANE: copySourcePane = upperPane; break;
    case ID_LOWER_PANE: copySourcePane = lowerPane; break;
    case ID_GOLDENTEXT_PANE: copySourcePane = goldenTextPane; break;
    default: break;
    }
    wxMenu menu;
    menu.Append(ID_COPY_FULL_TEXT, wxString::FromUTF8("Teljes szöveg másolása"), wxString(), wxITEM_NORMAL);
    // Returns when the menu has closed; a chosen item has been copied by then.
    PopupMenu(&menu);
    event.Skip();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void Lumora::OnCopyFullText(wxCommandEvent& event)
{
    event.Skip();
    if (!copySourcePane || !wxTheClipboard->Open())
        return;

    std::optional<wxString> reference;
    if (copySourcePane == upperPane)
    {
        const auto verse = ContentMap.find("currentbibleverse");
        reference = CopyReference(CopyPane::Upper, upperSection,
                                  verse == ContentMap.end() ? wxString() : verse->second, wxString());
    }
    else if (copySourcePane == goldenTextPane)
        reference = CopyReference(CopyPane::GoldenText, upperSection, wxString(), PaneSource(goldenRefPane));

    wxTheClipboard->SetData(new wxTextDataObject(ClipboardText(PaneSource(copySourcePane), reference)));
    // Handed to the desktop's clipboard keeper as well: the text stays after the program ends.
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
}

void Lumora::OnHtmlLinkClicked(wxHtmlLinkEvent& event)
{
    // Handled here in every case: the pane never loads the target itself.
    event.StopPropagation();
    const wxString target = event.GetLinkInfo().GetHref();
    const LinkDestination destination = ResolveLinkTarget(target, ContentServerUrl());
    if (!destination.opensInBrowser)
    {
        FetchLinkTarget(target);
        return;
    }
    wxLaunchDefaultBrowser(destination.url);
    wxSleep(1);
    FadeAndMinimize();
}

void Lumora::FetchLinkTarget(const wxString& target)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    // Retries while the window stays usable; a closed window ends the wait.
    const bool merged = MergeReply(ResolveLinkTarget(target, ContentServerUrl()).url, linkRetrySeconds);
    if (!merged && WhenWindowCloses(this)())
        return;
    RenderPages(Both);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}
