#include "ui/Lumora.h"

#include "ui/AccessibleObjects.h"
#include "ui/ButtonFaces.h"
#include "ui/ReadingText.h"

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

// Of the controls in the focus order, the image controls are the buttons and tabs.
bool IsImageButton(wxWindow* control)
{
    return control && control->IsKindOf(wxCLASSINFO(SkinBitmapCtrl));
}

} // namespace

// The same path as a click: the button handler reads the event's id.
void Lumora::PressButton(wxWindow* button)
{
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetId(button->GetId());
    click.SetEventObject(button);
    OnButtonClick(click);
}

// The keyboard's way through the window, row by row as on screen, left to right.
std::vector<wxWindow*> Lumora::FocusOrder() const
{
    return {settingsButton, infoButton, minimizeButton, fullScreenButton, closeButton,
            karoliButton, bibliatarsulatButton, kommentarButton, magyarazatButton, kateButton,
            enekButton, bibleVersePane, currentVersePane, helpVersePane, upperPane, lowerPane,
            goldenSayingsButton, goldenRefPane, goldenTextPane, calendar, fontLargerButton, fontSlider,
            fontSmallerButton};
}

// The panes whose page is read as text (the golden saying's reference is read as a link).
std::vector<wxHtmlWindow*> Lumora::TextPanes() const
{
    return {bibleVersePane, currentVersePane, helpVersePane, upperPane, lowerPane, goldenTextPane};
}

// Tab and Shift+Tab walk the focus order; Space presses the focused button or link. Enter and
// the arrows keep their meaning from the key table.
void Lumora::OnNavigationKey(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    const std::vector<wxWindow*> order = FocusOrder();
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
    if (event.GetKeyCode() == WXK_SPACE && focus == goldenRefPane)
    {
        CallAfter([this] { FollowFirstLink(goldenRefPane); });
        return;
    }
    if (event.GetKeyCode() == WXK_SPACE && IsImageButton(focus))
    {
        CallAfter([this, focus] { PressButton(focus); });
        return;
    }
    event.Skip();
}

// A button holding the keyboard focus shows the face the mouse gives it.
void Lumora::ShowFocusAsHover(SkinBitmapCtrl* button)
{
    auto pointAt = [button](wxEventType type) {
        wxMouseEvent event(type);
        event.SetId(button->GetId());
        event.SetEventObject(button);
        return event;
    };
    button->Bind(wxEVT_SET_FOCUS, [this, pointAt](wxFocusEvent& event) {
        event.Skip();
        wxMouseEvent enter = pointAt(wxEVT_ENTER_WINDOW);
        OnButtonEnter(enter);
    });
    button->Bind(wxEVT_KILL_FOCUS, [this, pointAt](wxFocusEvent& event) {
        event.Skip();
        wxMouseEvent leave = pointAt(wxEVT_LEAVE_WINDOW);
        OnButtonLeave(leave);
    });
}

void Lumora::MakeAccessible()
{
    for (wxWindow* button : {settingsButton, infoButton, minimizeButton, fullScreenButton, closeButton,
                             fontLargerButton, fontSmallerButton})
        DescribeAccessible(button, AccessibleRole::Button, wxString(), [this, button] { PressButton(button); });
    for (TabRow row : {TabRow::Upper, TabRow::Lower})
        for (const SectionTab& tab : RowTabs(row))
        {
            wxWindow* button = FindWindow(tab.id);
            DescribeAccessible(button, AccessibleRole::PageTab, TabName(&tab),
                               [this, button] { PressButton(button); });
        }
    DescribeAccessible(goldenSayingsButton, AccessibleRole::Link, wxString::FromUTF8("Aranymondások"),
                       [this] { PressButton(goldenSayingsButton); });
    DescribeAccessible(goldenRefPane, AccessibleRole::Link, wxString(), [this] { FollowFirstLink(goldenRefPane); });
    for (wxHtmlWindow* pane : TextPanes())
        DescribeAccessible(pane, AccessibleRole::Text, wxString());
    DescribeAccessible(fontSlider, AccessibleRole::Slider, fontSlider->GetToolTipText());
    DescribeAccessible(calendar, AccessibleRole::Calendar, wxString());

    // The key table works wherever the focus can be walked to, as it does in the reading panes; the
    // calendar and the slider keep their own keys.
    for (wxWindow* control : FocusOrder())
    {
        MakeKeyboardFocusable(control);
        if (!IsImageButton(control))
            continue;
        ShowFocusAsHover(static_cast<SkinBitmapCtrl*>(control));
        control->Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, this);
    }
    for (wxHtmlWindow* pane : {bibleVersePane, currentVersePane, helpVersePane, goldenRefPane})
        pane->Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, this);
    Bind(wxEVT_CHAR_HOOK, &Lumora::OnNavigationKey, this);
    RefreshAccessibleContent();
}

void Lumora::RefreshAccessibleContent()
{
    for (wxHtmlWindow* pane : TextPanes())
        SetAccessibleText(pane, ReadingText(PageSource(pane)));
    // A reading pane is called by the tab it shows, so a change of tab is heard where the reader is.
    SetAccessibleName(upperPane, TabName(TabShowing(TabRow::Upper, upperSection)));
    SetAccessibleName(lowerPane, TabName(TabShowing(TabRow::Lower, lowerSection)));
    SetAccessibleName(goldenTextPane, wxString::FromUTF8("Aranymondás"));
    SetAccessibleName(goldenRefPane, ReadingText(PageSource(goldenRefPane)));
    for (TabRow row : {TabRow::Upper, TabRow::Lower})
    {
        const SectionTab* showing = TabShowing(row, row == TabRow::Upper ? upperSection : lowerSection);
        for (const SectionTab& tab : RowTabs(row))
            SetAccessibleSelected(FindWindow(tab.id), &tab == showing);
    }
    // In figures, as Hungarian writes a date: the same whatever locale the program runs under.
    if (calendar && calendar->GetDate().IsValid())
        SetAccessibleName(calendar, calendar->GetDate().Format("%Y. %m. %d."));
}
