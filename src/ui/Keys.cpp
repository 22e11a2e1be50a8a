#include "ui/KeyCommands.h"
#include "ui/Lumora.h"

namespace {

void StepCalendar(wxCalendarCtrlBase* calendar, int days)
{
    calendar->SetDate(calendar->GetDate() + wxDateSpan::Days(days));
}

}

// On release, so that a held key acts once.
void Lumora::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
    switch (KeyCommandFor(event.GetKeyCode()))
    {
    case KeyCommand::Minimize:
        FadeAndMinimize();
        break;
    case KeyCommand::ToggleFullScreen:
        ToggleFullScreen();
        break;
    case KeyCommand::PreviousDay:
        StepCalendar(calendar, -1);
        FireDateChanged();
        break;
    case KeyCommand::NextDay:
        StepCalendar(calendar, 1);
        FireDateChanged();
        break;
    case KeyCommand::FontLarger:
        IncreaseFontSize();
        break;
    case KeyCommand::FontSmaller:
        DecreaseFontSize();
        break;
    case KeyCommand::OpenWebSite:
        OpenWebSite();
        break;
    case KeyCommand::OpenSettings:
        OpenSettings();
        break;
    case KeyCommand::None:
        break;
    }
}

void Lumora::OnPaneWheel(wxMouseEvent& event)
{
    event.Skip();  // the pane scrolls as usual
    if (!event.ControlDown())
        return;
    if (event.GetWheelRotation() > 0)
        IncreaseFontSize();
    else
        DecreaseFontSize();
    RenderPages(Both);
}

void Lumora::OnFontSliderChanged(wxCommandEvent& event)
{
    event.Skip();
    RenderPages(Both);
}
