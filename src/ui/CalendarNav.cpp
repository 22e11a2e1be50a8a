#include "content/FeastDays.h"
#include "ui/CalendarCaption.h"
#include "ui/CalendarColours.h"
#include "ui/Lumora.h"

void Lumora::OnCalendarSelChanged(wxCalendarEvent& event)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    if (calendarCaption)
        calendarCaption->Follow();
    ApplyHolidayMarks();
    FetchDay();
    RenderPages(Both);
    event.Skip();
}

void Lumora::OnCalendarYearChanged(wxCalendarEvent& event)
{
    ComputeHolidayTable();
    event.Skip();
}

// SetDate sends no notification; this runs the same path as a day picked by hand.
void Lumora::FireDateChanged()
{
    wxCalendarEvent event(calendar, calendar->GetDate(), wxEVT_CALENDAR_SEL_CHANGED);
    GetEventHandler()->ProcessEvent(event);
}

void Lumora::ComputeHolidayTable()
{
    if (!calendar)
        return;
    holidayTableYear = calendar->GetDate().GetYear();
    holidayTable = BuildHolidayTable(holidayTableYear);
    ApplyHolidayMarks();
}

void Lumora::ApplyHolidayMarks()
{
    if (!calendar || !calendar->GetDate().IsValid())
        return;
    const wxDateTime date = calendar->GetDate();
    // Arrow keys and the day rollover cross a year without a year notification (and the
    // notification comes after the selection one): never mark one year with another's days.
    if (date.GetYear() != holidayTableYear)
    {
        holidayTableYear = date.GetYear();
        holidayTable = BuildHolidayTable(holidayTableYear);
    }
    for (int day = 1; day <= 31; ++day)
    {
        if (IsHoliday(holidayTable, date.GetMonth(), day))
            calendar->SetHoliday(day);
        else if (darkShown)  // the toolkit would paint a plain day on the system's white
            calendar->SetAttr(day, new wxCalendarDateAttr(calendarDarkInk, calendarDarkPaper));
        else
            calendar->ResetAttr(day);
    }
    calendar->Refresh();
}
