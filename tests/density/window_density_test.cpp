// The window on a screen of any density. tests/e2e/test_screen_density.py runs this program on a
// large display under a window manager, with GDK_SCALE 1 and 2 (the toolkit reads it once, at
// start): every face keeps the logical size of its catalogue picture and is drawn in the screen's
// own pixels, from the doubled drawing on a double-density screen, and every control stays inside
// the window after the grace period and while the mouse goes over every button and tab.
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "ui/StartRules.h"
#include "ui/skin/SkinCatalogue.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/mstream.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <string>

namespace {

struct FaceCase
{
    SkinBitmapCtrl*& (LumoraProbe::*member)() const;
    const SkinImage& normal;  // the face it shows away from the mouse (the current tabs: active)
    const SkinImage& hover;
};

const FaceCase kFaces[] = {
    {&LumoraProbe::settingsButton, imgSettingsNormal, imgSettingsHover},
    {&LumoraProbe::infoButton, imgInfoNormal, imgInfoHover},
    {&LumoraProbe::minimizeButton, imgMinimizeNormal, imgMinimizeHover},
    {&LumoraProbe::fullScreenButton, imgFullScreenNormal, imgFullScreenHover},
    {&LumoraProbe::closeButton, imgCloseNormal, imgCloseHover},
    {&LumoraProbe::karoliButton, imgTabKaroliInactive, imgTabKaroliActive},
    {&LumoraProbe::bibliatarsulatButton, imgTabBibliatarsulatActive, imgTabBibliatarsulatActive},
    {&LumoraProbe::kommentarButton, imgTabKommentarInactive, imgTabKommentarActive},
    {&LumoraProbe::magyarazatButton, imgTabMagyarazatActive, imgTabMagyarazatActive},
    {&LumoraProbe::kateButton, imgTabKateInactive, imgTabKateActive},
    {&LumoraProbe::enekButton, imgTabEnekInactive, imgTabEnekActive},
    {&LumoraProbe::fontLargerButton, imgFontLargerNormal, imgFontLargerHover},
    {&LumoraProbe::fontSmallerButton, imgFontSmallerNormal, imgFontSmallerHover},
};

wxImage Decode(const unsigned char* bytes, std::size_t length)
{
    wxMemoryInputStream stream(bytes, length);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

// The PNG drawn for this density, unscaled: the doubled one on a screen of double density.
wxImage DrawnFor(const SkinImage& picture, double scale)
{
    return scale == 2.0 ? Decode(picture.sharpBytes, picture.sharpLength) : Decode(picture.bytes, picture.length);
}

class WindowDensity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = LumoraProbe::NewWindow();
        window->Show();
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }, 5000));
        PumpEvents(300);
        scale = window->GetContentScaleFactor();
    }

    void TearDown() override
    {
        if (window)
            window->Destroy();
        PumpEvents(100);
    }

    // Physical screen pixels: the pointer is moved through the X server, which knows no scale.
    void PointerTo(wxPoint logical)
    {
        const wxPoint physical(int(logical.x * scale), int(logical.y * scale));
        ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(physical.x) + " " +
                               std::to_string(physical.y)).c_str()),
                  0);
        PumpEvents(350);
    }

    void PointerOnto(wxWindow* control)
    {
        PointerTo(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
    }

    // Out of every button's way: the middle of the lower reading pane.
    void PointerAway() { PointerOnto(window.lowerPane()); }

    void ExpectFace(SkinBitmapCtrl* control, const SkinImage& face)
    {
        SCOPED_TRACE(face.name);
        EXPECT_EQ(control->GetSize(), window->FromDIP(wxSize(face.width, face.height)));
        const wxBitmap shown = control->GetBitmap();
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(shown.GetScaleFactor(), scale);
        EXPECT_TRUE(SamePixels(shown.ConvertToImage(), DrawnFor(face, scale)))
            << "shown " << shown.GetWidth() << " x " << shown.GetHeight();
    }

    void ExpectEveryControlInside()
    {
        const wxRect client = window->GetClientRect();
        for (wxWindow* child : window->GetChildren())
        {
            if (!child->IsShown())
                continue;
            EXPECT_TRUE(client.Contains(child->GetRect()))
                << child->GetClassInfo()->GetClassName() << " " << child->GetId() << " at "
                << child->GetRect().x << "," << child->GetRect().y << " " << child->GetRect().width << " x "
                << child->GetRect().height << " outside " << client.width << " x " << client.height;
        }
        for (SkinBitmapCtrl* control : SkinImageControls(window))
        {
            const wxBitmap shown = control->GetBitmap();
            EXPECT_EQ(shown.GetSize(), control->GetSize() * scale) << control->GetId();
        }
    }


    wxEventLoop loop;
    wxEventLoopActivator activateLoop{&loop};
    LumoraProbe window;
    double scale = 1.0;
};

}

TEST_F(WindowDensity, TheScaleIsTheOneAskedFor)
{
    const char* asked = std::getenv("GDK_SCALE");
    EXPECT_EQ(scale, asked ? std::atof(asked) : 1.0);
    RecordProperty("contentScale", std::to_string(scale));
}

TEST_F(WindowDensity, FacesKeepTheirSizeThroughTheGracePeriodAndHovering)
{
    PointerAway();
    // The grace period ends at the next idle pass after its seconds: the close button turns red.
    window.dayReference() = wxDateTime::Now() - wxTimeSpan::Seconds(graceSeconds + 1);
    ASSERT_TRUE(PumpUntil([&] { return window.quitEnabled(); }, 5000));
    PumpEvents(300);
    ExpectFace(window.closeButton(), imgCloseNormal);
    ExpectEveryControlInside();

    for (const FaceCase& c : kFaces)
    {
        SkinBitmapCtrl* control = (window.*c.member)();
        SCOPED_TRACE(c.normal.name);
        PointerOnto(control);
        ExpectFace(control, c.hover);
        ExpectEveryControlInside();
        PointerAway();
        ExpectFace(control, c.normal);
    }
    ExpectEveryControlInside();
}

TEST_F(WindowDensity, StripsAndFramesAreDrawnInScreenPixels)
{
    for (SkinBitmapCtrl* control : SkinImageControls(window))
    {
        const wxBitmap shown = control->GetBitmap();
        ASSERT_TRUE(shown.IsOk()) << control->GetId();
        EXPECT_EQ(shown.GetScaleFactor(), scale) << control->GetId();
    }
    ExpectFace(window.titleBitmap(), imgHeader);
    ExpectFace(window.goldenSayingsButton(), imgSayingTitle);
    ExpectEveryControlInside();
}

TEST_F(WindowDensity, NothingLeavesTheWindowAtAnyFontStepNormalOrFullScreen)
{
    for (bool fullScreen : {false, true})
    {
        if (fullScreen)
            window.ToggleFullScreen();
        for (int step = window.fontSlider()->GetMin(); step <= window.fontSlider()->GetMax(); ++step)
        {
            SCOPED_TRACE(testing::Message() << "step " << step << (fullScreen ? " full screen" : ""));
            window.fontSlider()->SetValue(step);
            window.RenderPages(Both);
            PumpEvents(50);
            ExpectEveryControlInside();
        }
    }
}
