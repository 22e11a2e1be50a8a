/*
 * Draws year-then-month text in a borderless child of the calendar, centred on the calendar's
 * header background and in its font. The constructor measures a calendar cell to place itself and
 * binds painting; Follow re-measures and repaints, so it must run after each date change for the
 * text to match.
 */
#include "ui/CalendarCaption.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

// The calendar's column width and row height, measured as the toolkit's calendar measures them.
wxSize CalendarCell(wxWindow* calendar)
{
    int column = 0;
    int row = 0;
    for (int day = 10; day <= 31; ++day)
    {
        const wxSize extent = calendar->GetTextExtent(wxString::Format("%d", day));
        // Each column is one and a half times the widest day number, e.g. a 14-pixel "28" gives
        // 21.
        column = std::max(column, extent.x + extent.x / 2);
        row = extent.y;
    }
    for (int weekDay = wxDateTime::Sun; weekDay < wxDateTime::Inv_WeekDay; ++weekDay)
        column = std::max(
            column,
            calendar->GetTextExtent(wxDateTime::GetWeekDayName(wxDateTime::WeekDay(weekDay), wxDateTime::Name_Abbr)).x);
    return wxSize(column + 2, row + 2);
}

}

CalendarCaption::CalendarCaption(wxCalendarCtrlBase* calendar)
    : wxWindow(calendar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), calendar(calendar)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CalendarCaption::OnPaint, this);
    Follow();
}

wxString CalendarCaption::TextFor(const wxDateTime& date)
{
    return wxString::Format("%d. ", date.GetYear()) + wxDateTime::GetMonthName(date.GetMonth());
}

wxString CalendarCaption::Text() const { return TextFor(calendar->GetDate()); }

void CalendarCaption::Follow()
{
    const wxSize cell = CalendarCell(calendar);
    // One cell in and five cells wide on the header's top row, leaving the outer columns to the
    // arrows.
    SetSize(cell.x, 0, cell.x * 5, cell.y);
    Refresh();
}

void CalendarCaption::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(calendar->GetHeaderColourBg()));
    dc.Clear();
    dc.SetFont(calendar->GetFont());
    dc.SetTextForeground(*wxBLACK);  // as the calendar writes its own month line
    const wxString text = Text();
    const wxSize extent = dc.GetTextExtent(text);
    const wxSize size = GetClientSize();
    dc.DrawText(text, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}
