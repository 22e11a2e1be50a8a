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
    const KeyCommand command = KeyCommandFor(event.GetKeyCode());
    // A key that runs a command is used up here: GTK hands a release the pane let pass on to
    // the frame, which would run the same command a second time (two days for one arrow).
    event.Skip(command == KeyCommand::None);
    switch (command)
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
