#include "ui/Accessibility.h"

#include "ui/ReadingText.h"
#include "ui/AccessibleObjects.h"
#include "ui/ButtonFaces.h"
#include "ui/Lumora.h"

#include <wx/html/htmlcell.h>

#include <algorithm>
#include <vector>

namespace {

// The name the tab is lettered with; empty for no tab.
wxString TabName(const SectionTab* tab) { return tab ? wxString::FromUTF8(tab->name) : wxString(); }

// The tab that shows `section` in its row; nullptr when none does.
const SectionTab* TabShowing(TabRow row, const wxString& section)
{
    for (const SectionTab& tab : RowTabs(row))
        if (section == tab.section)
            return &tab;
    return nullptr;
}

wxString PageSource(wxHtmlWindow* pane)
{
    return pane && pane->GetParser() && pane->GetParser()->GetSource() ? *pane->GetParser()->GetSource()
                                                                       : wxString();
}

// The first link on a pane's page, as a click on it would report it.
const wxHtmlCell* FirstLinkCell(const wxHtmlCell* cell)
{
    for (; cell; cell = cell->GetNext())
    {
        if (cell->GetLink())
            return cell;
        if (const wxHtmlCell* inner = FirstLinkCell(cell->GetFirstChild()))
            return inner;
    }
    return nullptr;
}

void FollowFirstLink(wxHtmlWindow* pane)
{
    const wxHtmlCell* cell = pane->GetInternalRepresentation() ? FirstLinkCell(pane->GetInternalRepresentation())
                                                               : nullptr;
    if (!cell)
        return;
    wxHtmlLinkEvent event(pane->GetId(), *cell->GetLink());
    event.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(event);
}

// The same path as a click: the button handler reads the event's id.
void PressButton(Lumora& window, wxWindow* button)
{
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetId(button->GetId());
    click.SetEventObject(button);
    window.OnButtonClick(click);
}

// The keyboard's way through the window, row by row as on screen, left to right.
std::vector<wxWindow*> FocusOrder(Lumora& w)
{
    return {w.settingsButton, w.infoButton, w.minimizeButton, w.fullScreenButton, w.closeButton,
            w.karoliButton, w.bibliatarsulatButton, w.kommentarButton, w.magyarazatButton, w.kateButton,
            w.enekButton, w.bibleVersePane, w.currentVersePane, w.helpVersePane, w.upperPane, w.lowerPane,
            w.goldenSayingsButton, w.goldenRefPane, w.goldenTextPane, w.calendar, w.fontLargerButton, w.fontSlider,
            w.fontSmallerButton};
}

// The panes whose page is read as text (the golden saying's reference is read as a link).
std::vector<wxHtmlWindow*> TextPanes(Lumora& w)
{
    return {w.bibleVersePane, w.currentVersePane, w.helpVersePane, w.upperPane, w.lowerPane, w.goldenTextPane};
}

// Of the controls in the focus order, the image controls are the buttons and tabs.
bool IsImageButton(wxWindow* control)
{
    return control && control->IsKindOf(wxCLASSINFO(SkinBitmapCtrl));
}

// Tab and Shift+Tab walk the focus order; Space presses the focused button or link. Enter and
// the arrows keep their meaning from the key table.
void OnNavigationKey(Lumora& window, wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    const std::vector<wxWindow*> order = FocusOrder(window);
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown())
    {
        auto at = std::find(order.begin(), order.end(), focus);
        const int count = static_cast<int>(order.size());
        int index = at == order.end() ? -1 : static_cast<int>(at - order.begin());
        index = event.ShiftDown() ? (index <= 0 ? count - 1 : index - 1) : (index + 1) % count;
        order[index]->SetFocus();
        return;
    }
    // Pressed once the key is handled, as a click is: a button may open a dialog or fade the window.
    if (event.GetKeyCode() == WXK_SPACE && focus == window.goldenRefPane)
    {
        window.CallAfter([&window] { FollowFirstLink(window.goldenRefPane); });
        return;
    }
    if (event.GetKeyCode() == WXK_SPACE && IsImageButton(focus))
    {
        window.CallAfter([&window, focus] { PressButton(window, focus); });
        return;
    }
    event.Skip();
}

// A button holding the keyboard focus shows the face the mouse gives it.
void ShowFocusAsHover(Lumora& window, SkinBitmapCtrl* button)
{
    auto pointAt = [button](wxEventType type) {
        wxMouseEvent event(type);
        event.SetId(button->GetId());
        event.SetEventObject(button);
        return event;
    };
    button->Bind(wxEVT_SET_FOCUS, [&window, pointAt](wxFocusEvent& event) {
        event.Skip();
        wxMouseEvent enter = pointAt(wxEVT_ENTER_WINDOW);
        window.OnButtonEnter(enter);
    });
    button->Bind(wxEVT_KILL_FOCUS, [&window, pointAt](wxFocusEvent& event) {
        event.Skip();
        wxMouseEvent leave = pointAt(wxEVT_LEAVE_WINDOW);
        window.OnButtonLeave(leave);
    });
}

} // namespace

void MakeAccessible(Lumora& w)
{
    for (wxWindow* button : {w.settingsButton, w.infoButton, w.minimizeButton, w.fullScreenButton, w.closeButton,
                             w.fontLargerButton, w.fontSmallerButton})
        DescribeAccessible(button, AccessibleRole::Button, wxString(), [&w, button] { PressButton(w, button); });
    for (TabRow row : {TabRow::Upper, TabRow::Lower})
        for (const SectionTab& tab : RowTabs(row))
        {
            wxWindow* button = w.FindWindow(tab.id);
            DescribeAccessible(button, AccessibleRole::PageTab, TabName(&tab),
                               [&w, button] { PressButton(w, button); });
        }
    DescribeAccessible(w.goldenSayingsButton, AccessibleRole::Link, wxString::FromUTF8("Aranymondások"),
                       [&w] { PressButton(w, w.goldenSayingsButton); });
    DescribeAccessible(w.goldenRefPane, AccessibleRole::Link, wxString(), [&w] { FollowFirstLink(w.goldenRefPane); });
    for (wxHtmlWindow* pane : TextPanes(w))
        DescribeAccessible(pane, AccessibleRole::Text, wxString());
    DescribeAccessible(w.fontSlider, AccessibleRole::Slider, w.fontSlider->GetToolTipText());
    DescribeAccessible(w.calendar, AccessibleRole::Calendar, wxString());

    // The key table works wherever the focus can be walked to, as it does in the reading panes; the
    // calendar and the slider keep their own keys.
    for (wxWindow* control : FocusOrder(w))
    {
        MakeKeyboardFocusable(control);
        if (!IsImageButton(control))
            continue;
        ShowFocusAsHover(w, static_cast<SkinBitmapCtrl*>(control));
        control->Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, &w);
    }
    for (wxHtmlWindow* pane : {w.bibleVersePane, w.currentVersePane, w.helpVersePane, w.goldenRefPane})
        pane->Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, &w);
    w.Bind(wxEVT_CHAR_HOOK, [&w](wxKeyEvent& event) { OnNavigationKey(w, event); });
    RefreshAccessibleContent(w);
}

void RefreshAccessibleContent(Lumora& w)
{
    for (wxHtmlWindow* pane : TextPanes(w))
        SetAccessibleText(pane, ReadingText(PageSource(pane)));
    // A reading pane is called by the tab it shows, so a change of tab is heard where the reader is.
    SetAccessibleName(w.upperPane, TabName(TabShowing(TabRow::Upper, w.upperSection)));
    SetAccessibleName(w.lowerPane, TabName(TabShowing(TabRow::Lower, w.lowerSection)));
    SetAccessibleName(w.goldenTextPane, wxString::FromUTF8("Aranymondás"));
    SetAccessibleName(w.goldenRefPane, ReadingText(PageSource(w.goldenRefPane)));
    for (TabRow row : {TabRow::Upper, TabRow::Lower})
    {
        const SectionTab* showing = TabShowing(row, row == TabRow::Upper ? w.upperSection : w.lowerSection);
        for (const SectionTab& tab : RowTabs(row))
            SetAccessibleSelected(w.FindWindow(tab.id), &tab == showing);
    }
    // In figures, as Hungarian writes a date: the same whatever locale the program runs under.
    if (w.calendar && w.calendar->GetDate().IsValid())
        SetAccessibleName(w.calendar, w.calendar->GetDate().Format("%Y. %m. %d."));
}
