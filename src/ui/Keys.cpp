#include "ui/Lumora.h"

void Lumora::OnKeyUp(wxKeyEvent& event) { event.Skip(); }
void Lumora::OnPaneWheel(wxMouseEvent& event) { event.Skip(); }
void Lumora::OnFontSliderChanged(wxCommandEvent& event) { event.Skip(); }
