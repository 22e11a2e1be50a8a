// The window on a screen of any density. tests/e2e/test_screen_density.py runs this program on a
// large display under a window manager, with GDK_SCALE 1 and 2 (the toolkit reads it once, at
// start); scripts/test-windows.sh runs its Windows build under Wine with the screen's LogPixels
// at 150 % and 200 %. Every face keeps the logical size of its catalogue picture and is drawn in
// the screen's own pixels, from the doubled drawing on a screen above single density, and every
// control stays inside the window after the grace period and while the mouse goes over every
// button and tab.
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "ui/StartRules.h"
#include "ui/skin/SkinCatalogue.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cmath>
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

// The pixels a face shows at this density: at single and double density the PNG drawn for it,
// unscaled; in between the doubled drawing brought down to the face's screen pixels.
wxImage DrawnFor(const SkinImage& picture, wxSize pixels, double density)
{
    if (density == 1.0)
        return Decode(picture.bytes, picture.length);
    const wxImage doubled = Decode(picture.sharpBytes, picture.sharpLength);
    return density == 2.0 ? doubled : SkinPixels(picture, pixels, density);
}

// The density the test run asked for: GDK_SCALE on GTK; on Windows the screen's LogPixels,
// which the Wine script passes on as LUMORA_TEST_SCALE.
double AskedDensity()
{
#ifdef __WXMSW__
    const char* asked = std::getenv("LUMORA_TEST_SCALE");
#else
    const char* asked = std::getenv("GDK_SCALE");
#endif
    return asked ? std::atof(asked) : 1.0;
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
        density = window->GetDPIScaleFactor();
    }

    void TearDown() override
    {
        if (window)
            window->Destroy();
        PumpEvents(100);
    }

    // Physical screen pixels: on X11 the pointer is moved through the X server, which knows no
    // scale; Windows counts screen pixels in the window too.
    void PointerTo(wxPoint logical)
    {
        const wxPoint physical(int(logical.x * scale), int(logical.y * scale));
#ifdef __WXMSW__
        ASSERT_TRUE(wxUIActionSimulator().MouseMove(physical));
#else
        ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(physical.x) + " " +
                               std::to_string(physical.y)).c_str()),
                  0);
#endif
        PumpEvents(350);
    }

    void PointerOnto(wxWindow* control)
    {
        PointerTo(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
    }

    // Out of every button's way: the middle of the lower reading pane.
    void PointerAway() { PointerOnto(window.lowerPane()); }

    // Marked to be shown one to one. Windows keeps a bitmap's size in 96-DPI units whole and
    // rounds its scale factor with it: at a fractional density only the pixel sizes tell there.
    void ExpectMarkedForTheScreen(const wxBitmap& shown, int id)
    {
#ifdef __WXMSW__
        if (density != std::floor(density))
            return;
#endif
        EXPECT_EQ(shown.GetScaleFactor(), density) << id;
    }

    void ExpectFace(SkinBitmapCtrl* control, const SkinImage& face)
    {
        SCOPED_TRACE(face.name);
        EXPECT_EQ(control->GetSize(), window->FromDIP(wxSize(face.width, face.height)));
        const wxBitmap shown = control->GetBitmap();
        ASSERT_TRUE(shown.IsOk());
        ExpectMarkedForTheScreen(shown, control->GetId());
        EXPECT_TRUE(SamePixels(shown.ConvertToImage(), DrawnFor(face, control->GetSize() * scale, density)))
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
#ifdef __WXMSW__
        // The system's calendar: the whole month, Saturdays and the next-month arrow included,
        // within its room.
        const wxSize needed = window.calendar()->GetBestSize();
        const wxSize room = window.calendar()->GetSize();
        EXPECT_TRUE(needed.x <= room.x && needed.y <= room.y)
            << "calendar needs " << needed.x << " x " << needed.y << ", has " << room.x << " x " << room.y;
#endif
    }


    wxEventLoop loop;
    wxEventLoopActivator activateLoop{&loop};
    LumoraProbe window;
    double scale = 1.0;    // screen pixels per window pixel: 2 under GDK_SCALE=2, always 1 on Windows
    double density = 1.0;  // the screen's pixels per pixel of a 96-DPI screen
};

}

TEST_F(WindowDensity, TheScaleIsTheOneAskedFor)
{
    EXPECT_EQ(density, AskedDensity());
#ifdef __WXMSW__
    EXPECT_EQ(scale, 1.0); // Windows' windows count screen pixels
#else
    EXPECT_EQ(scale, density);
#endif
    RecordProperty("contentScale", std::to_string(scale));
    RecordProperty("density", std::to_string(density));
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
        ExpectMarkedForTheScreen(shown, control->GetId());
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
