#include "ui/Lumora.h"

bool Lumora::DailyStartGate() { return true; }
void Lumora::OnIdle(wxIdleEvent& event) { event.Skip(); }
