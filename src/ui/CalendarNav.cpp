#include "ui/Lumora.h"

void Lumora::OnCalendarSelChanged(wxCalendarEvent& event) { event.Skip(); }
void Lumora::OnCalendarYearChanged(wxCalendarEvent& event) { event.Skip(); }
void Lumora::FireDateChanged() {}
void Lumora::ComputeHolidayTable() {}
void Lumora::ApplyHolidayMarks() {}
