// Shows the main window with sample text, for looking at the skin:
//   lumora_skin_preview [fullscreen]
// The window stays until the process is ended. Nothing is fetched.
#include "content/DaySource.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

// A day as a server would send it, so that the panes show it through the program's own pages.
ContentEntries SampleDay()
{
    return {
        {"day", wxString::FromUTF8("2026. december 16., szerda")},
        {"nameday", wxString::FromUTF8("Etelka, Aletta")},
        {"bibleverse", wxString::FromUTF8("<p align=center><i>1Móz 1,1-5</i></p>")},
        {"currentbibleverse", wxString::FromUTF8("Jn 1,5")},
        {"helpbibleverse", wxString::FromUTF8("<p align=center><i>Zsolt 119,105</i></p>")},
        {"bibliatarsulat",
         wxString::FromUTF8(
             "<p><b>1 Kezdetben teremtette Isten az eget és a földet.</b> 2 A föld pedig kietlen és puszta "
             "volt, és sötétség volt a mélység felett, és Isten Lelke lebegett a vizek felett. 3 És monda Isten: "
             "Legyen világosság: és lőn világosság. 4 És látá Isten, hogy jó a világosság; és elválasztá Isten a "
             "világosságot a sötétségtől.</p><p>5 És nevezé Isten a világosságot nappalnak, a sötétséget pedig "
             "éjszakának: és lőn este és lőn reggel, első nap.</p>")},
        {"magyarazat", wxString::FromUTF8("<p>Az első nap világossága nem a nap fénye: a teremtő szó "
                                          "világossága ez, amely előbb van minden lámpásnál.</p>")},
        {"goldenphraseverse", wxString::FromUTF8("Zsolt 119,105")},
        {"goldenphrase_bibliatarsulat",
         wxString::FromUTF8("Lábam előtt mécses a te igéd, és ösvényemen világosság.")},
    };
}

// Every day the calendar moves to is the sample day.
class SampleDays : public DaySource
{
public:
    bool MergeDay(const wxDateTime&, ContentEntries& content, const PatientFetchOptions&) override
    {
        for (const auto& [key, text] : SampleDay())
            content[key] = text;
        return true;
    }
};

class PreviewApp : public wxApp
{
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxImage::AddHandler(new wxPNGHandler);
        locale.Init(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN) ? wxLANGUAGE_HUNGARIAN : wxLANGUAGE_DEFAULT);

        auto* frame = new Lumora(std::make_shared<SystemClock>(), std::make_shared<SampleDays>());
        frame->ShowPreview(SampleDay(), "bibliatarsulat", "magyarazat", 5);
        if (argc > 1 && wxString(argv[1]) == "fullscreen")
        {
            frame->ShowFullScreen(true);
            frame->Layout();
        }
        return true;
    }

private:
    wxLocale locale;
};

} // namespace

wxIMPLEMENT_APP(PreviewApp);
