#include "ui/Lumora.h"

void Lumora::OnButtonClick(wxMouseEvent& event) { event.Skip(); }
void Lumora::OnButtonEnter(wxMouseEvent& event) { event.Skip(); }
void Lumora::OnButtonLeave(wxMouseEvent& event) { event.Skip(); }
void Lumora::CrossFadeBitmap(SkinBitmapCtrl*, const wxBitmap&) {}
void Lumora::OpenWebSite() {}
