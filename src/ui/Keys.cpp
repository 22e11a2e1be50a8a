#include "ui/KeyCommands.h"
#include "ui/Lumora.h"

namespace {

void StepCalendar(wxCalendarCtrlBase* calendar, int days)
{
    calendar->SetDate(calendar->GetDate() + wxDateSpan::Days(days));
}

}

// Every press in this window passes here first, whichever control has the focus. A key of
// the window's table is kept from the control (the calendar would step a day on the press,
// keypad + would change its year); the others go on to it. Presses that a dialog let pass
// come up here too: those belong to the dialog.
void Lumora::OnKeyPress(wxKeyEvent& event)
{
    auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    const bool ours = !source || wxGetTopLevelParent(source) == this;
    const bool tableKey = KeyCommandFor(event.GetKeyCode()) != KeyCommand::None;
    event.Skip(!ours || !tableKey);
    if (ours && tableKey)
        keysPressedHere.insert(event.GetKeyCode());
}

// On release, so that a held key acts once; and only for a press this window saw: the Esc
// that closed a dialog or a menu is released here after its press went to them.
void Lumora::OnKeyUp(wxKeyEvent& event)
{
    const bool pressedHere = keysPressedHere.erase(event.GetKeyCode()) > 0;
    const KeyCommand command = pressedHere ? KeyCommandFor(event.GetKeyCode()) : KeyCommand::None;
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
    // With Ctrl the wheel is the font's: the page is laid out anew from its top, and a scroll
    // on top of that would only move the reader away from it and draw the pane once more.
    if (!event.ControlDown())
    {
        event.Skip();  // the pane scrolls as usual
        return;
    }
    if (event.GetWheelRotation() > 0)
        IncreaseFontSize();
    else
        DecreaseFontSize();
}

void Lumora::OnFontSliderChanged(wxCommandEvent& event)
{
    event.Skip();
    RenderPages(Both);
}
