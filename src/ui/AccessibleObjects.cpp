#include "ui/AccessibleObjects.h"

#include <wx/window.h>

#ifdef __WXGTK__

#include <gtk/gtk.h>
#include <gtk/gtk-a11y.h>

// The controls that draw themselves are plain GTK containers to assistive technology: unnamed
// panels without text or actions. GTK picks an accessible's type per widget class, and all of
// them share one class, so the class's accessible factory is wrapped: a widget marked here gets
// one of the two types below, every other widget what GTK gives it.

namespace {

GQuark KindQuark() { return g_quark_from_static_string("lumora-accessible-kind"); }
GQuark MadeQuark() { return g_quark_from_static_string("lumora-accessible"); }
GQuark PressQuark() { return g_quark_from_static_string("lumora-accessible-press"); }
GQuark SelectedQuark() { return g_quark_from_static_string("lumora-accessible-selected"); }
GQuark TooltipQuark() { return g_quark_from_static_string("lumora-accessible-tooltip"); }

// The widget that takes the focus and the clicks: the inner one when the window scrolls.
GtkWidget* InnerWidget(wxWindow* control)
{
    return control->m_wxwindow ? control->m_wxwindow : control->m_widget;
}

GtkWidget* AccessibleWidget(AtkObject* object)
{
    return gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
}

// --- Controls: buttons, tabs, links; pressed through the "click" action. ---

struct ControlAccessible
{
    GtkContainerAccessible parent;
};
struct ControlAccessibleClass
{
    GtkContainerAccessibleClass parent;
};

void ControlActionInit(AtkActionIface* iface);
G_DEFINE_TYPE_WITH_CODE(ControlAccessible, control_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ControlActionInit))

AtkStateSet* ControlRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(control_accessible_parent_class)->ref_state_set(object);
    GtkWidget* widget = AccessibleWidget(object);
    if (widget && g_object_get_qdata(G_OBJECT(widget), SelectedQuark()))
    {
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(widget), SelectedQuark())) == 2)
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    return states;
}

// Without a name of its own a button is called by its tooltip, which changes with the button's use.
const gchar* ControlGetName(AtkObject* object)
{
    if (object->name && *object->name)
        return object->name;
    GtkWidget* widget = AccessibleWidget(object);
    if (!widget)
        return nullptr;
    gchar* tooltip = gtk_widget_get_tooltip_text(widget);
    g_object_set_qdata_full(G_OBJECT(widget), TooltipQuark(), tooltip, g_free);
    return tooltip;
}

void control_accessible_class_init(ControlAccessibleClass* klass)
{
    ATK_OBJECT_CLASS(klass)->ref_state_set = ControlRefStateSet;
    ATK_OBJECT_CLASS(klass)->get_name = ControlGetName;
}

void control_accessible_init(ControlAccessible*) {}

gint ControlActionCount(AtkAction*) { return 1; }

// What activating a control runs, queued on the control: gone with it, never run after.
struct Press
{
    wxWindow* control;
    std::function<void()> run;
};

void DeletePress(gpointer press) { delete static_cast<Press*>(press); }

gboolean ControlDoAction(AtkAction* action, gint index)
{
    GtkWidget* widget = AccessibleWidget(ATK_OBJECT(action));
    auto* press = widget ? static_cast<Press*>(g_object_get_qdata(G_OBJECT(widget), PressQuark())) : nullptr;
    if (index != 0 || !press)
        return FALSE;
    // The reader's request must not wait for fades, sleeps or fetches: they run after it returns.
    press->control->CallAfter(press->run);
    return TRUE;
}

const gchar* ControlActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }

void ControlActionInit(AtkActionIface* iface)
{
    iface->get_n_actions = ControlActionCount;
    iface->do_action = ControlDoAction;
    iface->get_name = ControlActionName;
}

// --- Text panes: the plain text of the page, with a caret for reading by line and word. ---

struct TextAccessible
{
    GtkContainerAccessible parent;
    wxString* text;
    gint caret;
};
struct TextAccessibleClass
{
    GtkContainerAccessibleClass parent;
};

void TextInit(AtkTextIface* iface);
G_DEFINE_TYPE_WITH_CODE(TextAccessible, text_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInit))

TextAccessible* AsText(gpointer object) { return reinterpret_cast<TextAccessible*>(object); }

void TextFinalize(GObject* object)
{
    delete AsText(object)->text;
    G_OBJECT_CLASS(text_accessible_parent_class)->finalize(object);
}

AtkStateSet* TextRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(text_accessible_parent_class)->ref_state_set(object);
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    return states;
}

void text_accessible_class_init(TextAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = TextFinalize;
    ATK_OBJECT_CLASS(klass)->ref_state_set = TextRefStateSet;
}

void text_accessible_init(TextAccessible* self)
{
    self->text = new wxString();
    self->caret = 0;
}

const wxString& TextOf(AtkText* text) { return *AsText(text)->text; }

gint Length(AtkText* text) { return static_cast<gint>(TextOf(text).length()); }

gint Clamp(AtkText* text, gint offset)
{
    return offset < 0 ? 0 : (offset > Length(text) ? Length(text) : offset);
}

gchar* Slice(AtkText* text, gint start, gint end)
{
    start = Clamp(text, start);
    end = end < 0 ? Length(text) : Clamp(text, end);
    if (end < start)
        end = start;
    return g_strdup(TextOf(text).Mid(start, end - start).utf8_str());
}

gchar* TextGetText(AtkText* text, gint start, gint end) { return Slice(text, start, end); }

gunichar TextCharacterAt(AtkText* text, gint offset)
{
    return offset >= 0 && offset < Length(text) ? static_cast<gunichar>(TextOf(text)[offset].GetValue()) : 0;
}

gint TextCharacterCount(AtkText* text) { return Length(text); }
gint TextCaret(AtkText* text) { return AsText(text)->caret; }

gboolean TextSetCaret(AtkText* text, gint offset)
{
    AsText(text)->caret = Clamp(text, offset);
    g_signal_emit_by_name(text, "text-caret-moved", AsText(text)->caret);
    return TRUE;
}

bool IsSpace(const wxString& s, gint i) { return wxIsspace(s[i]); }

// A line runs to its line feed, which it includes; a word to the start of the next word.
void LineAround(const wxString& s, gint offset, gint* start, gint* end)
{
    const gint n = static_cast<gint>(s.length());
    *start = offset;
    while (*start > 0 && s[*start - 1] != '\n')
        --*start;
    *end = offset;
    while (*end < n && s[*end] != '\n')
        ++*end;
    if (*end < n)
        ++*end;
}

void WordAround(const wxString& s, gint offset, gint* start, gint* end)
{
    const gint n = static_cast<gint>(s.length());
    *start = offset;
    while (*start > 0 && !IsSpace(s, *start - 1))
        --*start;
    *end = offset;
    while (*end < n && !IsSpace(s, *end))
        ++*end;
    while (*end < n && IsSpace(s, *end) && s[*end] != '\n')
        ++*end;
    if (*end < n && s[*end] == '\n')
        ++*end;
}

gchar* TextStringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const wxString& s = TextOf(text);
    offset = Clamp(text, offset);
    switch (granularity)
    {
    case ATK_TEXT_GRANULARITY_CHAR:
        *start = offset;
        *end = offset < Length(text) ? offset + 1 : offset;
        break;
    case ATK_TEXT_GRANULARITY_WORD:
        WordAround(s, offset, start, end);
        break;
    default: // sentences and paragraphs are the page's lines: a verse, a paragraph
        LineAround(s, offset, start, end);
        break;
    }
    return Slice(text, *start, *end);
}

AtkTextGranularity GranularityOf(AtkTextBoundary boundary)
{
    if (boundary == ATK_TEXT_BOUNDARY_CHAR)
        return ATK_TEXT_GRANULARITY_CHAR;
    if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END)
        return ATK_TEXT_GRANULARITY_WORD;
    return ATK_TEXT_GRANULARITY_LINE;
}

gchar* TextAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextStringAt(text, offset, GranularityOf(boundary), start, end);
}

// The unit before the one at `offset`; an empty one at the text's start.
gchar* TextBefore(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    gint currentStart = 0;
    gint currentEnd = 0;
    g_free(TextAt(text, offset, boundary, &currentStart, &currentEnd));
    if (currentStart == 0)
    {
        *start = *end = 0;
        return g_strdup("");
    }
    return TextAt(text, currentStart - 1, boundary, start, end);
}

// The unit after the one at `offset`; an empty one at the text's end.
gchar* TextAfter(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    gint currentStart = 0;
    gint currentEnd = 0;
    g_free(TextAt(text, offset, boundary, &currentStart, &currentEnd));
    if (currentEnd >= Length(text))
    {
        *start = *end = Length(text);
        return g_strdup("");
    }
    return TextAt(text, currentEnd, boundary, start, end);
}

gint TextSelectionCount(AtkText*) { return 0; }

void TextInit(AtkTextIface* iface)
{
    iface->get_text = TextGetText;
    iface->get_character_at_offset = TextCharacterAt;
    iface->get_character_count = TextCharacterCount;
    iface->get_caret_offset = TextCaret;
    iface->set_caret_offset = TextSetCaret;
    iface->get_string_at_offset = TextStringAt;
    iface->get_text_at_offset = TextAt;
    iface->get_text_before_offset = TextBefore;
    iface->get_text_after_offset = TextAfter;
    iface->get_n_selections = TextSelectionCount;
}

// --- The wrapped factory. ---

using AccessibleFactory = AtkObject* (*)(GtkWidget*);
AccessibleFactory toolkitFactory = nullptr;

AtkObject* MarkedWidgetAccessible(GtkWidget* widget)
{
    if (auto* made = static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(widget), MadeQuark())))
        return made;
    const GType kind = static_cast<GType>(GPOINTER_TO_SIZE(g_object_get_qdata(G_OBJECT(widget), KindQuark())));
    if (!kind)
        return toolkitFactory(widget);
    AtkObject* object = ATK_OBJECT(g_object_new(kind, "widget", widget, nullptr));
    atk_object_initialize(object, widget);
    g_object_set_qdata_full(G_OBJECT(widget), MadeQuark(), object, g_object_unref);
    return object;
}

void MarkAccessibleKind(GtkWidget* widget, GType kind)
{
    GtkWidgetClass* widgetClass = GTK_WIDGET_GET_CLASS(widget);
    if (widgetClass->get_accessible != MarkedWidgetAccessible)
    {
        // One class for all the program's self-drawn controls: wrapped once.
        toolkitFactory = widgetClass->get_accessible;
        widgetClass->get_accessible = MarkedWidgetAccessible;
    }
    g_object_set_qdata(G_OBJECT(widget), KindQuark(), GSIZE_TO_POINTER(kind));
}

AtkRole AtkRoleFor(AccessibleRole role)
{
    switch (role)
    {
    case AccessibleRole::Button:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::PageTab:
        return ATK_ROLE_PAGE_TAB;
    case AccessibleRole::Link:
        return ATK_ROLE_LINK;
    case AccessibleRole::Slider:
        return ATK_ROLE_SLIDER;
    case AccessibleRole::Calendar:
        return ATK_ROLE_CALENDAR;
    case AccessibleRole::Text:
        return ATK_ROLE_TEXT;
    }
    return ATK_ROLE_UNKNOWN;
}

} // namespace

void DescribeAccessible(wxWindow* control, AccessibleRole role, const wxString& name, std::function<void()> press)
{
    GtkWidget* inner = InnerWidget(control);
    const bool pressable = role == AccessibleRole::Button || role == AccessibleRole::PageTab ||
                           role == AccessibleRole::Link;
    if (role == AccessibleRole::Text)
        MarkAccessibleKind(inner, text_accessible_get_type());
    else if (pressable && GTK_IS_CONTAINER(inner))
        MarkAccessibleKind(inner, control_accessible_get_type());
    if (press)
        g_object_set_qdata_full(G_OBJECT(inner), PressQuark(), new Press{control, std::move(press)}, DeletePress);
    if (role == AccessibleRole::PageTab)
        g_object_set_qdata(G_OBJECT(inner), SelectedQuark(), GINT_TO_POINTER(1));
    AtkObject* object = gtk_widget_get_accessible(inner);
    atk_object_set_role(object, AtkRoleFor(role));
    if (!name.empty())
        SetAccessibleName(control, name);
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    atk_object_set_name(gtk_widget_get_accessible(InnerWidget(control)), utf8);
    // A scrolling pane is a scroll pane around the text: both carry the name.
    if (control->m_widget != InnerWidget(control))
        atk_object_set_name(gtk_widget_get_accessible(control->m_widget), utf8);
}

void SetAccessibleSelected(wxWindow* control, bool selected)
{
    GtkWidget* inner = InnerWidget(control);
    const gpointer value = GINT_TO_POINTER(selected ? 2 : 1);
    if (g_object_get_qdata(G_OBJECT(inner), SelectedQuark()) == value)
        return;
    g_object_set_qdata(G_OBJECT(inner), SelectedQuark(), value);
    atk_object_notify_state_change(gtk_widget_get_accessible(inner), ATK_STATE_SELECTED, selected);
}

void SetAccessibleText(wxWindow* control, const wxString& text)
{
    AtkObject* object = gtk_widget_get_accessible(InnerWidget(control));
    if (!G_TYPE_CHECK_INSTANCE_TYPE(object, text_accessible_get_type()))
        return;
    TextAccessible* self = AsText(object);
    if (*self->text == text)
        return;
    const gint oldLength = static_cast<gint>(self->text->length());
    *self->text = text;
    self->caret = 0;
    // The reader hears the new page as it hears an edit: old text out, new text in, caret at the start.
    g_signal_emit_by_name(object, "text-changed::delete", 0, oldLength);
    g_signal_emit_by_name(object, "text-changed::insert", 0, static_cast<gint>(text.length()));
    g_signal_emit_by_name(object, "text-caret-moved", 0);
    g_signal_emit_by_name(object, "visible-data-changed");
}

void MakeKeyboardFocusable(wxWindow* control)
{
    gtk_widget_set_can_focus(InnerWidget(control), TRUE);
}

#else

// Other toolkits: not yet described to assistive technology (the toolkit's own defaults hold).
void DescribeAccessible(wxWindow*, AccessibleRole, const wxString&, std::function<void()>) {}
void SetAccessibleName(wxWindow*, const wxString&) {}
void SetAccessibleSelected(wxWindow*, bool) {}
void SetAccessibleText(wxWindow*, const wxString&) {}
void MakeKeyboardFocusable(wxWindow*) {}

#endif
