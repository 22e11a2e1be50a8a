#include "settings/SettingsDialog.h"
#include "settings/SettingsStore.h"
#include "ui/Lumora.h"
#include "ui/WindowManager.h"

#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <functional>

namespace {

// On X11 maximising and restoring are requests to the window manager, answered later.
// Lets size and state notifications (not user input) arrive until the change shows.
void WaitForWindowManager(const std::function<bool()>& done, int timeoutMilliseconds)
{
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMilliseconds;
    while (!done() && wxGetLocalTimeMillis() < end)
    {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        wxMilliSleep(5);
    }
}

}

void Lumora::SetStayOnTop(bool onTop)
{
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(onTop ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
}

// X11 window managers do not maximise a window without a resize border (its size hints fix
// its size), so there the window takes the screen's work area itself; elsewhere the system
// maximises it.
void Lumora::ApplyFullScreenSize(bool fullScreen)
{
#ifdef __WXGTK__
    if (fullScreen)
        normalRect = GetRect();
    const wxRect target = fullScreen ? wxDisplay(this).GetClientArea() : normalRect;
    SetSize(target);
    WaitForWindowManager([&] { return GetRect() == target; }, 1000);
#else
    Maximize(fullScreen);
#endif
}

bool Lumora::BringForward()
{
    Lumora* window = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* lumora = wxDynamicCast(top, Lumora); lumora && !lumora->IsBeingDeleted())
            window = lumora;
    if (!window)
        return false;
    // Not revealed yet: it shows itself once the first idle pass has run.
    if (window->versionCheckPending)
        return true;
    if (window->IsIconized())
        window->Iconize(false);
    window->Show();
    window->Raise();
    return true;
}

// A window manager places a new window where it likes, and may size it by its own guess
// of the frame: once it has mapped the window, the window takes its size and the centre.
void Lumora::PlaceOnScreen()
{
    WaitForWindowManager([this] { return IsMappedOnScreen(this); }, 1000);
    const wxRect target = PlaceFor(wxDisplay(this).GetGeometry());
    SetSize(target);
    WaitForWindowManager([&] { return GetRect() == target; }, 1000);
}

void Lumora::FadeAndMinimize()
{
    if (IsIconized())
        return;
    FadeOut();
    Iconize(true);
}

void Lumora::ToggleFullScreen()
{
    if (toggleInProgress)
        return;
    toggleInProgress = true;
    FadeOut();

    const bool leaving = fullScreenMode;
    if (leaving)
    {
        if (!GetSettingBool(setting::alwaysOnTop))
            SetStayOnTop(false);
        fullScreenButton->SetToolTip(wxString::FromUTF8("Teljes képernyő (Enter)"));
        // Back at the step the reader left: at the top step full screen added none to take away.
        if (fullScreenAddedAStep)
            DecreaseFontSize();
        else
            RenderPages(Both);
    }
    else
    {
        SetStayOnTop(true);
        fullScreenButton->SetToolTip(wxString::FromUTF8("Normál méret, 80% (Enter)"));
        const int stepBefore = fontSlider->GetValue();
        IncreaseFontSize();
        fullScreenAddedAStep = fontSlider->GetValue() != stepBefore;
    }
    fullScreenMode = !leaving;

    ApplyFullScreenSize(fullScreenMode);
    Layout();

    FadeIn();
    toggleInProgress = false;
}

bool Lumora::TryQuit()
{
    if (!quitEnabled)
    {
        FadeAndMinimize();
        return false;
    }
    FadeOut();
    SetSetting(setting::fontSize, wxString::Format("%d", fontSlider->GetValue()));
    SetSetting(setting::favoriteBible, upperSection == "karoli" ? "1" : "2");
    Destroy();
    SaveSettingsFile();  // the one write of the settings file
    return true;
}

void Lumora::OpenSettings()
{
    // OK or Cancel alike: the stored choices apply at once; they reach the file only at quit.
    ShowSettingsDialog(this);
    RenderPages(Both);
    SetStayOnTop(GetSettingBool(setting::alwaysOnTop));
}

void Lumora::OnCloseWindow(wxCloseEvent& event)
{
    if (TryQuit())
        event.Skip();
    else if (event.CanVeto())
        event.Veto();
}

void Lumora::OnIconize(wxIconizeEvent& event)
{
    if (event.IsIconized())
    {
        FadeAndMinimize();
        return;
    }
    event.Skip();
    Refresh(true);
    FadeIn();
}

void Lumora::OnMaximize(wxMaximizeEvent& event)
{
    event.Skip();
    // The toggle's own maximise, or one that arrives after it finished, is not a new request.
    if (!toggleInProgress && !fullScreenMode)
        ToggleFullScreen();
}

void Lumora::OnFrameSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (upperPane)
        upperPane->SetFocus();
}

// The borderless window is moved by dragging its background or its title picture.
void Lumora::OnFrameMouse(wxMouseEvent& event)
{
    event.Skip();
    if (event.ButtonDClick())
        ToggleFullScreen();
    if (fullScreenMode)
        return;

    if (event.Entering())
        SetCursor(wxCursor(wxCURSOR_HAND));
    else if (event.Leaving())
        SetCursor(wxCursor(wxCURSOR_ARROW));

    // The left button hands the window to the window manager's own move from where it went
    // down, before any motion: it then follows the pointer exactly. Where there is no such
    // move, the window follows by itself; its anchor is the pointer's offset from the window's
    // corner, taken from the pointer's screen position, so that a move request the window
    // manager has not carried out yet cannot add itself twice.
    if ((event.ButtonDown() || event.LeftIsDown()) && !event.Dragging())
        dragAnchor = wxGetMousePosition() - GetPosition();
    if (event.LeftDown())
        movedByWindowManager = BeginWindowManagerMove(this, wxGetMousePosition());
    if (event.Dragging())
    {
        SetCursor(wxCursor(wxCURSOR_HAND));
        if (!movedByWindowManager)
            Move(wxGetMousePosition() - dragAnchor);
    }
    if (event.LeftUp())
        SetCursor(wxNullCursor);
}
