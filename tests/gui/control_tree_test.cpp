// The window as built by its constructor: every control of the tree with its
// id, size, picture and tooltip, the panes' styles, the calendar and the slider,
// the settings it starts from, and the rescaling of the skin's strips.
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "settings/SettingsStore.h"
#include "ui/skin/SkinCatalogue.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/generic/calctrlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Each test gets a newly built, never shown main window, which is destroyed after the test.
class LumoraWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { window = NewWindow(); }
    void TearDown() override { DestroyWindow(window); }

    static Lumora* NewWindow()
    {
        // Built through the probe, so the window skips the version check and the day fetch on
        // idle.
        return LumoraProbe::NewWindow();
    }
    static void DestroyWindow(Lumora* w)
    {
        // Destroy only schedules the deletion; the short pump lets it happen before the next test.
        w->Destroy();
        PumpEvents(20);
    }

    std::vector<SkinBitmapCtrl*> ImageControls() const { return SkinImageControls(window); }

    // A weak reference: once the window is deleted it reads as null.
    LumoraProbe window;
};

struct ImageButtonCase
{
    // A probe accessor that returns a reference to the control pointer, applied as
    // (window.*member)().
    SkinBitmapCtrl*& (LumoraProbe::*member)() const;
    int id;
    const SkinImage& picture;
    const char* tooltip;
};

// The named image controls with their ids, starting faces and tooltips; the close button starts on
// its inactive face, and the tab rows start with bibliatarsulat and magyarazat active.
const ImageButtonCase kImageButtons[] = {
    {&LumoraProbe::titleBitmap, 10001, imgHeader, ""},
    {&LumoraProbe::settingsButton, 10004, imgSettingsNormal, "Beállítások (F2)"},
    {&LumoraProbe::infoButton, 10005, imgInfoNormal, "Információk (F1)"},
    {&LumoraProbe::minimizeButton, 10006, imgMinimizeNormal, "Lekicsinyítés (Esc)"},
    {&LumoraProbe::fullScreenButton, 10007, imgFullScreenNormal, "Teljes Képernyő (Enter)"},
    {&LumoraProbe::closeButton, 10008, imgCloseInactive, "Lekicsinyítés"},
    {&LumoraProbe::karoliButton, 10009, imgTabKaroliInactive, ""},
    {&LumoraProbe::bibliatarsulatButton, 10010, imgTabBibliatarsulatActive, ""},
    {&LumoraProbe::kommentarButton, 10011, imgTabKommentarInactive, ""},
    {&LumoraProbe::magyarazatButton, 10012, imgTabMagyarazatActive, ""},
    {&LumoraProbe::kateButton, 10013, imgTabKateInactive, ""},
    {&LumoraProbe::enekButton, 10014, imgTabEnekInactive, ""},
    {&LumoraProbe::goldenSayingsButton, 10020, imgSayingTitle, ""},
    {&LumoraProbe::fontLargerButton, 10024, imgFontLargerNormal, "Betűméret nagyítása (+)"},
    {&LumoraProbe::fontSmallerButton, 10026, imgFontSmallerNormal, "Betűméret kicsinyítése (-)"},
};

TEST_F(LumoraWindowTest, ImageButtonsCarryTheirIdSizePictureAndTooltip)
{
    for (const ImageButtonCase& c : kImageButtons)
    {
        SCOPED_TRACE(c.picture.name);
        SkinBitmapCtrl* control = (window.*c.member)();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->GetBitmap().IsOk()) << "no picture";
        EXPECT_EQ(control->GetId(), c.id);
        // FindWindow returns the first window with that id, so this also fails if an earlier
        // window has the same id.
        EXPECT_EQ(window->FindWindow(c.id), control);
        // Compared with no FromDIP, so these sizes match only when the window is one to one with
        // the catalogue pictures.
        EXPECT_EQ(control->GetSize(), wxSize(c.picture.width, c.picture.height));
        EXPECT_TRUE(SamePixels(control->GetBitmap(), LoadSkinBitmap(c.picture)));
        EXPECT_EQ(control->GetToolTipText(), wxString::FromUTF8(c.tooltip));
    }
    EXPECT_EQ(window.goldenSayingsButton()->GetBackgroundColour(), wxColour(255, 255, 255));
}

TEST_F(LumoraWindowTest, DecorativePiecesHaveNoIdOfTheirOwnAndTheRuleIsStatic)
{
    int decorative = 0, rules = 0;
    for (SkinBitmapCtrl* control : ImageControls())
    {
        // wxID_STATIC marks the single rule under the header.
        if (control->GetId() == wxID_STATIC)
        {
            ++rules;
            EXPECT_TRUE(SamePixels(control->GetBitmap(), LoadSkinBitmap(imgHeaderRule)));
        }
        else if (control->GetId() < 0)
            ++decorative;
    }
    EXPECT_EQ(rules, 1);
    // 4 tab gaps, 5 + 5 reading-frame pieces, 24 pieces of the golden-saying box
    // besides its title, 4 calendar edges.
    EXPECT_EQ(decorative, 4 + 10 + 24 + 4 + 1 /* quill */);
    // 15 named controls + 1 rule + 43 decorative pieces = 59 image controls, so no other kind of
    // image control can slip in.
    EXPECT_EQ(ImageControls().size(), 15u + 1u + 43u);
}

TEST_F(LumoraWindowTest, FrameStartsHiddenOnTheTitlePictureColourWithEveryControlShown)
{
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetId(), 10000);
    EXPECT_EQ(window->GetTitle(), "Lumora");
    EXPECT_EQ(window->GetBackgroundColour(), wxColour(70, 91, 133));
    const wxImage header = LoadSkinBitmap(imgHeader).ConvertToImage();
    // The frame's colour is the header picture's top-left pixel, so the two join without a seam.
    EXPECT_EQ(window->GetBackgroundColour(),
              wxColour(header.GetRed(0, 0), header.GetGreen(0, 0), header.GetBlue(0, 0)));
    for (wxWindow* child : window->GetChildren())
    {
        EXPECT_TRUE(child->IsShown()) << child->GetClassInfo()->GetClassName();
        EXPECT_TRUE(child->IsEnabled()) << child->GetClassInfo()->GetClassName();
    }
    // The 32-pixel program icon, as drawn for the skin.
    ASSERT_TRUE(window->GetIcon().IsOk());
    EXPECT_EQ(window->GetIcon().GetWidth(), 32);
    EXPECT_EQ(window->GetIcon().GetHeight(), 32);
    // The starting size is worked out from the whole screen's metrics, not from the work area.
    const wxSize expected = Lumora::InitialSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                                wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
    EXPECT_EQ(window->GetSize(), expected);
}

struct PaneCase
{
    ReadingPane*& (LumoraProbe::*member)() const;
    int id;
    long style;
    int minWidth; // -1: default
};

// The two verse panes never show scroll bars; the reading panes show one when it is needed.
const long kVerseStyle = wxHW_SCROLLBAR_NEVER | wxNO_BORDER | wxVSCROLL | wxHSCROLL;
const long kReadingStyle = wxHW_SCROLLBAR_AUTO | wxNO_BORDER | wxVSCROLL;
const PaneCase kPanes[] = {
    {&LumoraProbe::bibleVersePane, 10015, kVerseStyle, -1},
    {&LumoraProbe::currentVersePane, 10016, wxHW_SCROLLBAR_NEVER | wxNO_BORDER, 100},
    {&LumoraProbe::helpVersePane, 10017, kVerseStyle, -1},
    {&LumoraProbe::upperPane, 10018, kReadingStyle, -1},
    {&LumoraProbe::lowerPane, 10019, kReadingStyle, -1},
    {&LumoraProbe::goldenRefPane, 10021, wxHW_SCROLLBAR_NEVER | wxNO_BORDER, 120},
    {&LumoraProbe::goldenTextPane, 10022, kReadingStyle, -1},
};

TEST_F(LumoraWindowTest, HtmlPanesCarryTheirIdStyleAndWidth)
{
    for (const PaneCase& c : kPanes)
    {
        wxHtmlWindow* pane = (window.*c.member)();
        ASSERT_NE(pane, nullptr) << c.id;
        EXPECT_EQ(pane->GetId(), c.id);
        // The scrolled base adds both scroll flags to every pane, so only these tell the panes apart.
        const long distinct = wxHW_SCROLLBAR_NEVER | wxHW_SCROLLBAR_AUTO | wxNO_BORDER;
        EXPECT_EQ(pane->GetWindowStyleFlag() & distinct, c.style & distinct) << c.id;
        // A minimum width of -1 means the pane keeps its default, so it is not checked.
        if (c.minWidth > 0)
        {
            EXPECT_EQ(pane->GetMinSize().x, c.minWidth) << c.id;
        }
    }
    for (wxHtmlWindow* pane : {window.upperPane(), window.lowerPane()})
    {
        EXPECT_EQ(pane->GetFont().GetFaceName(), "Times New Roman");
        EXPECT_EQ(pane->GetFont().GetPointSize(), 8);
    }
    // The golden text pane's foreground is a dark blue, 0, 0, 170.
    EXPECT_EQ(window.goldenTextPane()->GetForegroundColour(), wxColour(0, 0, 170));
}

TEST_F(LumoraWindowTest, LabelsAreWhiteWithTheirTooltips)
{
    ASSERT_NE(window.dayLabel(), nullptr);
    ASSERT_NE(window.nameDayLabel(), nullptr);
    EXPECT_EQ(window.dayLabel()->GetId(), 10003);
    EXPECT_EQ(window.nameDayLabel()->GetId(), 10002);
    EXPECT_EQ(window.dayLabel()->GetToolTipText(), "Nap");
    EXPECT_EQ(window.nameDayLabel()->GetToolTipText(), wxString::FromUTF8("Névnap"));
    EXPECT_EQ(window.dayLabel()->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(window.nameDayLabel()->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(window.dayLabel()->GetLabel().empty());
}

TEST_F(LumoraWindowTest, CalendarShowsTodayAndKeepsPerDayMarks)
{
    ASSERT_NE(window.calendar(), nullptr);
    EXPECT_EQ(window.calendar()->GetId(), 10023);
    // Fixed pixel size, matching the four calendar edge pieces around it.
    EXPECT_EQ(window.calendar()->GetSize(), wxSize(198, 139));
    EXPECT_EQ(window.calendar()->GetDate(), wxDateTime::Today());
    EXPECT_TRUE(window.calendar()->HasFlag(wxCAL_SHOW_HOLIDAYS));
    EXPECT_TRUE(window.calendar()->HasFlag(wxCAL_SEQUENTIAL_MONTH_SELECTION));
    EXPECT_TRUE(window.calendar()->HasFlag(wxCAL_SHOW_SURROUNDING_WEEKS));
    // Weeks start on Sunday.
    EXPECT_FALSE(window.calendar()->HasFlag(wxCAL_MONDAY_FIRST));
    // The generic calendar draws the whole month at the usual 9 points (only the system's own
    // calendar on Windows, which needs more room for them, gets a smaller font).
    EXPECT_EQ(window.calendar()->GetFont().GetFractionalPointSize(), 9.0);
    // The holiday marks need a calendar that keeps attributes per day.
    window.calendar()->SetAttr(3, new wxCalendarDateAttr(*wxRED));
    ASSERT_NE(window.calendar()->GetAttr(3), nullptr);
    EXPECT_EQ(window.calendar()->GetAttr(3)->GetTextColour(), *wxRED);
}

TEST_F(LumoraWindowTest, PlaceOnAScreenNeverSqueezesTheControlsNorHidesTheTopLeftCorner)
{
    // The least window size whose client area still holds the sizer's minimum.
    const wxSize needed = window->ClientToWindowSize(window->GetSizer()->GetMinSize());
    struct PlaceCase
    {
        wxRect screen;
        wxRect expected;
    };
    // At 1280 x 1024, 80 % is 1024 x 819; centring leaves (1280 - 1024) / 2 = 128 and (1024 - 819)
    // / 2 = 102 at the left and top. At 2560 x 1600 the offsets are 256 and 160, added to the
    // screen's own origin.
    const PlaceCase cases[] = {
        // 80 % of the screen where that leaves the controls their room, centred.
        {wxRect(0, 0, 1280, 1024), wxRect(128, 102, 1024, 819)},
        {wxRect(1920, 0, 2560, 1600), wxRect(1920 + 256, 160, 2048, 1280)},
        // Too narrow at 80 % (819 x 614) or at the small screens' 800 x 570: the controls' minimum,
        // and the title, which drags the window, stays on the screen.
        {wxRect(0, 0, 1024, 768), wxRect(wxSize(std::max(819, needed.x), std::max(614, needed.y)))
                                      .CentreIn(wxRect(0, 0, 1024, 768))},
        {wxRect(0, 0, 640, 480), wxRect(wxPoint(0, 0), wxSize(std::max(800, needed.x), std::max(570, needed.y)))},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
        const wxRect place = window->PlaceFor(c.screen);
        EXPECT_EQ(place, c.expected);
        // Whatever the screen, the window is never smaller than the controls need.
        EXPECT_GE(place.width, needed.x);
        EXPECT_GE(place.height, needed.y);
    }
}

TEST_F(LumoraWindowTest, FontSliderRunsFromOneAtTheBottomToEightAtTheTop)
{
    wxSlider* slider = window.fontSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetId(), 10025);
    EXPECT_EQ(slider->GetMin(), 1);
    EXPECT_EQ(slider->GetMax(), 8);
    EXPECT_EQ(slider->GetValue(), GetSettingInt(setting::fontSize));
    EXPECT_TRUE(slider->HasFlag(wxSL_VERTICAL));
    // Inverse, so 8 sits at the top.
    EXPECT_TRUE(slider->HasFlag(wxSL_INVERSE)); // larger values higher up
    EXPECT_TRUE(slider->HasFlag(wxSL_AUTOTICKS));
    EXPECT_EQ(slider->GetToolTipText(), wxString::FromUTF8("Betűméret változtatása"));
}

TEST(LumoraStartSettings, FavouriteTranslationPicksTheTabToClick)
{
    // Only 1 picks the karoli tab, 10009; every other value, unknown ones included, picks 10010.
    const std::map<int, int> cases = {{1, 10009}, {2, 10010}, {0, 10010}, {3, 10010}, {-1, 10010}};
    for (const auto& [favoriteBible, id] : cases)
        EXPECT_EQ(Lumora::InitialSectionButtonId(favoriteBible), id) << favoriteBible;
}

// Writes a settings file that the next window reads, in a configuration folder of
// its own (tests run side by side), and removes both afterwards.
class SettingsFileTest : public LumoraWindowTest
{
protected:
    // Builds no window of its own: StartWith builds it after writing the file.
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so the template must be a writable array.
        char folder[] = "/tmp/lumora-settings-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        configHome = folder;
        // Kept so TearDown can put the variable back for the tests that follow.
        wxGetEnv("XDG_CONFIG_HOME", &savedConfigHome);
        wxSetEnv("XDG_CONFIG_HOME", configHome);
        // Read again so the settings location follows the changed variable.
        InitSettings();
        path = SettingsFilePath();
        // Stops the test before it can write outside the temporary folder.
        ASSERT_TRUE(path.StartsWith(configHome));
    }
    void TearDown() override
    {
        // Null when the test has already destroyed its last window.
        if (window)
            DestroyWindow(window);
        wxFileName::Rmdir(configHome, wxPATH_RMDIR_RECURSIVE);
        wxSetEnv("XDG_CONFIG_HOME", savedConfigHome);
        // Settings are read again from the restored location, so later tests do not read the
        // deleted folder.
        InitSettings();
    }
    wxString configHome;
    wxString savedConfigHome;
    void StartWith(const wxString& elements)
    {
        wxFFile file(path, "w");
        ASSERT_TRUE(file.IsOpened());
        // A settings document holding only the given elements; the window built next starts from
        // it.
        file.Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n" + elements + "</config>\n",
                   wxConvUTF8);
        file.Close();
        window = NewWindow();
    }
    wxString path;
};

TEST_F(SettingsFileTest, FontSizeSettingPlacesTheSlider)
{
    // Values below 1, such as "0", and unreadable ones, such as "abc", land on step 1; "12px"
    // lands on step 8, the top.
    const std::map<wxString, int> cases = {{"8", 8}, {"1", 1}, {"3", 3}, {"0", 1}, {"abc", 1}, {"12px", 8}};
    for (const auto& [stored, expected] : cases)
    {
        StartWith("  <fontSize>" + stored + "</fontSize>\n");
        EXPECT_EQ(window.fontSlider()->GetValue(), expected) << stored;
        // Each case gets a fresh window; clearing the probe keeps TearDown from destroying it a
        // second time.
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(SettingsFileTest, FavouriteTranslationSettingOpensItsTab)
{
    StartWith("  <favoriteBible>1</favoriteBible>\n");
    // The stored value is read back as the number 1.
    EXPECT_EQ(GetSettingInt(setting::favoriteBible), 1);
    EXPECT_EQ(Lumora::InitialSectionButtonId(GetSettingInt(setting::favoriteBible)), 10009);
    DestroyWindow(window);
    window = nullptr;

    const struct
    {
        const char* stored;
        const char* section;
        bool karoliActive;
    } cases[] = {{"1", "karoli", true}, {"2", "bibliatarsulat", false}};
    for (const auto& c : cases)
    {
        StartWith(wxString("  <favoriteBible>") + c.stored + "</favoriteBible>\n");
        EXPECT_EQ(window.upperSection(), c.section) << c.stored;
        // Only one of the two upper tabs shows its active face; which one depends on the stored
        // favourite.
        EXPECT_TRUE(ShowsFace(window.karoliButton(), c.karoliActive ? imgTabKaroliActive : imgTabKaroliInactive))
            << c.stored;
        EXPECT_TRUE(ShowsFace(window.bibliatarsulatButton(),
                              c.karoliActive ? imgTabBibliatarsulatInactive : imgTabBibliatarsulatActive))
            << c.stored;
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(LumoraWindowTest, EveryImageShowsItsPictureAtTheControlsSize)
{
    for (SkinBitmapCtrl* control : ImageControls())
    {
        ASSERT_TRUE(control->GetBitmap().IsOk()) << "no picture: " << control->GetId();
        // Bitmap sizes equal the control sizes in pixels, with no scaling between them.
        EXPECT_EQ(control->GetBitmap().GetSize(), control->GetSize()) << control->GetId();
    }
}

TEST_F(LumoraWindowTest, RescalingReplacesOnlyThePiecesWhoseSizeChanged)
{
    std::map<SkinBitmapCtrl*, std::pair<wxSize, wxBitmap>> before;
    for (SkinBitmapCtrl* control : ImageControls())
    {
        ASSERT_TRUE(control->GetBitmap().IsOk()) << "no picture: " << control->GetId();
        before[control] = {control->GetSize(), control->GetBitmap()};
    }

    // Growing the window by 160 x 120 stretches some strips while the fixed pieces keep their
    // sizes.
    window->SetSize(window->GetSize() + wxSize(160, 120));
    window->Layout();
    window.RescaleSkinBitmaps();

    int grown = 0, kept = 0;
    for (SkinBitmapCtrl* control : ImageControls())
    {
        const auto& [oldSize, oldBitmap] = before[control];
        const wxBitmap now = control->GetBitmap();
        EXPECT_EQ(now.GetSize(), control->GetSize()) << control->GetId();
        if (control->GetSize() == oldSize)
        {
            ++kept;
            // IsSameAs holds only for the same bitmap data, so an unchanged piece must keep its
            // bitmap rather than be redrawn.
            EXPECT_TRUE(now.IsSameAs(oldBitmap)) << "replaced without a size change: " << control->GetId();
        }
        else
        {
            ++grown;
            EXPECT_FALSE(now.IsSameAs(oldBitmap));
        }
    }
    // Both groups must be non-empty, or the test would prove nothing about one of them.
    EXPECT_GT(grown, 0);
    EXPECT_GT(kept, 0);
    // The header keeps its size, so it keeps the same bitmap.
    EXPECT_TRUE(before[window.titleBitmap()].second.IsSameAs(window.titleBitmap()->GetBitmap()));
}

// A window manager's passing 2 x 1 size once left the title as two flat blocks: each piece is
// scaled from its catalogue picture, never from the remains it shows.
TEST_F(LumoraWindowTest, APieceShrunkOnTheWayComesBackAsItsPicture)
{
    const wxSize normal = window->GetSize();
    // Squeezes the header to 2 x 1 pixels and rescales it at that size; Layout then restores its
    // size before the second rescale.
    window.titleBitmap()->SetSize(2, 1);
    window.RescaleSkinBitmaps();
    window->Layout();
    window.RescaleSkinBitmaps();
    EXPECT_TRUE(SamePixels(window.titleBitmap()->GetBitmap(), LoadSkinBitmap(imgHeader)));

    // This time no RescaleSkinBitmaps call is made: the size events handled while pumping must
    // restore every piece on their own.
    window->SetClientSize(2, 1);
    PumpEvents(100);
    window->SetSize(normal);
    PumpEvents(100);
    EXPECT_TRUE(SamePixels(window.titleBitmap()->GetBitmap(), LoadSkinBitmap(imgHeader)));
    for (SkinBitmapCtrl* control : ImageControls())
        EXPECT_EQ(control->GetBitmap().GetSize(), control->GetSize()) << control->GetId();
}

TEST_F(LumoraWindowTest, StretchedStripRepeatsItsSlice)
{
    // The gap between the first two upper tabs: a 1 x 37 slice laid out wider.
    SkinBitmapCtrl* gap = nullptr;
    // The first decorative piece 37 pixels high is the tab gap.
    for (SkinBitmapCtrl* control : ImageControls())
        if (control->GetId() < 0 && control->GetSize().y == 37)
        {
            gap = control;
            break;
        }
    ASSERT_NE(gap, nullptr);
    // Wider than one pixel, or there would be no repetition to check.
    ASSERT_GT(gap->GetSize().x, 1);
    const wxImage slice = LoadSkinBitmap(imgTabGap).ConvertToImage();
    const wxImage shown = gap->GetBitmap().ConvertToImage();
    // The first, middle and last columns must each match the slice's only column, row by row.
    for (int x : {0, shown.GetWidth() / 2, shown.GetWidth() - 1})
        for (int y = 0; y < 37; ++y)
            ASSERT_EQ(wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)),
                      wxColour(slice.GetRed(0, y), slice.GetGreen(0, y), slice.GetBlue(0, y)))
                << "x " << x << " y " << y;
}

} // namespace
