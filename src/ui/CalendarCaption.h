#pragma once
#include <wx/calctrl.h>
#include <wx/window.h>

// The calendar's month line in the Hungarian order, "2026. december": laid over the middle of
// the calendar's own line (which the toolkit writes as month then year), between its arrows.
class CalendarCaption : public wxWindow
{
public:
    explicit CalendarCaption(wxCalendarCtrlBase* calendar);

    // The caption for a date under the locale in force.
    static wxString TextFor(const wxDateTime& date);
    wxString Text() const;
    // Follows the calendar's month and its header's size; called after the date changes.
    void Follow();
    // A click here must not take the focus from the window's keys.
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);

    wxCalendarCtrlBase* calendar;
};
