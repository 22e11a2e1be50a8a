#include "ui/Lumora.h"

void Lumora::FadeAndMinimize() {}
void Lumora::ToggleFullScreen() {}
bool Lumora::TryQuit() { Destroy(); return true; }
void Lumora::OpenSettings() {}
void Lumora::OnCloseWindow(wxCloseEvent&) { TryQuit(); }
void Lumora::OnIconize(wxIconizeEvent& event) { event.Skip(); }
void Lumora::OnMaximize(wxMaximizeEvent& event) { event.Skip(); }
void Lumora::OnFrameSetFocus(wxFocusEvent& event) { event.Skip(); }
void Lumora::OnFrameMouse(wxMouseEvent& event) { event.Skip(); }
