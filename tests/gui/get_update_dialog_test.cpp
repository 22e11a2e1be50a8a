/*
 * Checks the update dialog GetUpdate in three ways. The first covers its id, style, message text,
 * gauge, sizer layout, fitted size and centred position. The second covers the few-second failure
 * notice, which calls a follow-up and then goes away. The third checks that a dialog destroyed
 * while its download runs never receives either callback. Dialogs are released through Destroy and
 * watched with wxWeakRef, because a toolkit top-level window is deleted later, during idle
 * processing.
 */
#include "GuiTestSupport.h"

#include "BuildFacts.h"
#include "update/GetUpdateDialog.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace {

struct DialogDeleter
{
    // Destroy rather than delete, so the toolkit removes the top-level window in its own idle
    // processing.
    void operator()(GetUpdate* dialog) const { dialog->Destroy(); }
};

} // namespace

TEST(GetUpdateDialog, IsBuiltAsDescribed)
{
    std::unique_ptr<GetUpdate, DialogDeleter> dialog(new GetUpdate());

    EXPECT_EQ(dialog->GetId(), 10020);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Lumora frissítés"));
    EXPECT_EQ(dialog->GetName(), "dialog");
    // Masking off wxTAB_TRAVERSAL must leave wxSTAY_ON_TOP alone, so no frame or caption flags may
    // be set.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & ~wxTAB_TRAVERSAL, long(wxSTAY_ON_TOP)) << "no caption, no close box";
    EXPECT_FALSE(dialog->IsShown());
    // wxCreateDynamicObject returns null for a class not registered with wx's dynamic class
    // macros.
    std::unique_ptr<GetUpdate, DialogDeleter> byName(wxDynamicCast(wxCreateDynamicObject("GetUpdate"), GetUpdate));
    EXPECT_NE(byName, nullptr) << "can be created by class name";

    wxStaticText* text = dialog->messageText;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetId(), wxID_STATIC);
    EXPECT_EQ(text->GetName(), "staticText");
    EXPECT_TRUE(text->GetWindowStyleFlag() & wxALIGN_CENTRE_HORIZONTAL);
    const wxString expected = wxString::FromUTF8("Kérem, várjon pár másodpercet,\n"
                                                 "amíg letöltöm az új Lumorát!\n"
                                                 "\n"
                                                 "Sikertelen frissítés esetén zárja be a programot\n"
                                                 "és töltse le a\n") +
                              WebSiteUrl() + wxString::FromUTF8(" oldalról!");
    // The label is compared whole, line breaks and the site address included.
    EXPECT_EQ(text->GetLabel(), expected);
    EXPECT_EQ(text->GetForegroundColour(), wxColour(0, 0, 255));
    const wxFont font = text->GetFont();
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());

    wxGauge* gauge = dialog->progressGauge;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetId(), 10021);
    EXPECT_EQ(gauge->GetName(), "gauge");
    EXPECT_EQ(gauge->GetRange(), 100);
    EXPECT_FALSE(gauge->IsVertical());

    wxSizer* sizer = dialog->GetSizer();
    ASSERT_NE(sizer, nullptr);
    ASSERT_EQ(sizer->GetItemCount(), 2u);
    EXPECT_EQ(static_cast<wxBoxSizer*>(sizer)->GetOrientation(), wxVERTICAL);
    const wxSizerItem* textItem = sizer->GetItem(size_t(0));
    EXPECT_EQ(textItem->GetWindow(), text);
    EXPECT_EQ(textItem->GetProportion(), 0);
    EXPECT_EQ(textItem->GetBorder(), 10);
    // The text has a 10-pixel border on left, right and top but none below, leaving the gap to the
    // gauge to the gauge's own 20-pixel border.
    EXPECT_EQ(textItem->GetFlag() & (wxLEFT | wxRIGHT | wxTOP | wxBOTTOM), wxLEFT | wxRIGHT | wxTOP);
    EXPECT_TRUE(textItem->GetFlag() & wxALIGN_CENTER_HORIZONTAL);
    const wxSizerItem* gaugeItem = sizer->GetItem(size_t(1));
    EXPECT_EQ(gaugeItem->GetWindow(), gauge);
    EXPECT_EQ(gaugeItem->GetProportion(), 0);
    EXPECT_EQ(gaugeItem->GetBorder(), 20);
    EXPECT_EQ(gaugeItem->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);

    // Fitted to what the sizer needs, no smaller, with room for the whole text in its font,
    // and centred on the screen.
    const wxSize textExtent = text->GetTextExtent(expected);
    EXPECT_GE(text->GetSize().GetWidth(), textExtent.GetWidth());
    EXPECT_GE(text->GetSize().GetHeight(), textExtent.GetHeight());
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    // The sizer is at least text width + 2 * 10 wide, and the gauge is that minus 2 * 20, so the
    // gauge is at least text width - 20.
    EXPECT_GE(gauge->GetSize().GetWidth(), text->GetSize().GetWidth() - 20) << "the gauge spans the width";
    const wxRect screen = wxDisplay(dialog.get()).GetGeometry();
    const wxRect rect = dialog->GetRect();
    // A 2-pixel tolerance allows for integer halving of odd widths and heights.
    EXPECT_NEAR(rect.GetX() + rect.GetWidth() / 2, screen.GetX() + screen.GetWidth() / 2, 2);
    EXPECT_NEAR(rect.GetY() + rect.GetHeight() / 2, screen.GetY() + screen.GetHeight() / 2, 2);
}

TEST(GetUpdateDialog, AFailureIsSaidForAFewSecondsThenTheReadingFollows)
{
    // The notice's timer is dispatched by a running loop, as in the program.
    wxEventLoop loop;
    // The activated loop is what PumpEvents dispatches the notice's timer through.
    wxEventLoopActivator active(&loop);
    wxWeakRef<GetUpdate> dialog(new GetUpdate());
    dialog->Show();
    bool followed = false;
    // Showing the failure swaps the message for the failure text and hides the gauge at once,
    // before any time passes.
    dialog->ShowFailureThen([&] { followed = true; });
    EXPECT_EQ(dialog->messageText->GetLabel(), GetUpdate::FailureText());
    EXPECT_FALSE(dialog->progressGauge->IsShown());

    // Half the notice time passes without the follow-up. PumpUntil then allows three times the
    // notice time, so a slow run does not fail.
    PumpEvents(GetUpdate::failureNoticeMilliseconds / 2);
    EXPECT_FALSE(followed) << "the notice stays a few seconds";
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(PumpUntil([&] { return followed; }, GetUpdate::failureNoticeMilliseconds * 3));
    // The weak reference turning null shows the dialog was deleted after its follow-up ran.
    EXPECT_TRUE(PumpUntil([&] { return !dialog; }, 2000)) << "the dialog is gone";
}

TEST(GetUpdateDialog, ADialogClosedDuringTheDownloadIsNeverTouched)
{
    // The download runs on its own thread and reports through queued calls; the dialog goes
    // before they arrive. Nothing listens at the web site's address in the tests, so the download
    // ends soon, unsuccessfully, and neither way out may run.
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    bool started = false;
    bool failed = false;
    wxWeakRef<GetUpdate> dialog(new GetUpdate());
    dialog->Show();
    dialog->DownloadAndLaunch("2.0.2", [&] { started = true; }, [&] { failed = true; });
    // Destroyed right after the download starts, before any queued report can have been processed.
    dialog->Destroy();
    EXPECT_TRUE(PumpUntil([&] { return !dialog; }, 2000));
    // Three more seconds give the failed download's queued calls time to arrive; neither callback
    // may run for a destroyed dialog.
    PumpEvents(3000);
    EXPECT_FALSE(started);
    EXPECT_FALSE(failed);
}
