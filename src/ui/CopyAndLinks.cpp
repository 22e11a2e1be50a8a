#include "ui/Lumora.h"

void Lumora::OnPaneRightDown(wxMouseEvent& event) { event.Skip(); }
void Lumora::OnCopyFullText(wxCommandEvent&) {}
void Lumora::OnHtmlLinkClicked(wxHtmlLinkEvent&) {}
void Lumora::FetchLinkTarget(const wxString&) {}
