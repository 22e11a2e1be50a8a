#pragma once
#include <wx/string.h>

#include <functional>

class wxWindow;

// What assistive technology is told a control is.
enum class AccessibleRole
{
    Button,
    PageTab,
    Link,
    Slider,
    Calendar,
    Text
};

// Gives a control its accessible role and name (without a name a button is called by its tooltip).
// `press` runs, after the current event, when assistive technology activates the control.
// Must run before assistive technology first asks for the control.
void DescribeAccessible(wxWindow* control, AccessibleRole role, const wxString& name,
                        std::function<void()> press = {});
void SetAccessibleName(wxWindow* control, const wxString& name);
// Page tabs: the tab of the section on show is the selected one.
void SetAccessibleSelected(wxWindow* control, bool selected);
// Text controls: the text a screen reader reads, moves through by line and word, and hears
// again when it changes (the caret goes back to its start).
void SetAccessibleText(wxWindow* control, const wxString& text);
// Lets a control that draws itself take the keyboard focus.
void MakeKeyboardFocusable(wxWindow* control);
