// Shows the main window with sample text, for looking at the skin:
//   lumora_skin_preview [fullscreen]
// The window stays until the process is ended. Nothing is fetched.
#include "content/DayRequest.h"
#include "content/DaySource.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

const char* const sampleReading =
    "<html><body><p><b>1 Kezdetben teremtette Isten az eget és a földet.</b> 2 A föld pedig kietlen és puszta "
    "volt, és sötétség volt a mélység felett, és Isten Lelke lebegett a vizek felett. 3 És monda Isten: Legyen "
    "világosság: és lőn világosság. 4 És látá Isten, hogy jó a világosság; és elválasztá Isten a világosságot a "
    "sötétségtől.</p><p>5 És nevezé Isten a világosságot nappalnak, a sötétséget pedig éjszakának: és lőn este "
    "és lőn reggel, első nap.</p></body></html>";

class PreviewApp : public wxApp
{
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxImage::AddHandler(new wxPNGHandler);
        locale.Init(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN) ? wxLANGUAGE_HUNGARIAN : wxLANGUAGE_DEFAULT);

        auto* frame = new Lumora(std::make_shared<SystemClock>(), std::make_shared<ServerDays>(ContentServerUrl()));
        frame->versionCheckPending = false; // no server: keep the first idle pass from fetching
        frame->dayLabel->SetLabel("2026. december 16., szerda");
        frame->nameDayLabel->SetLabel("Etelka, Aletta");
        frame->bibleVersePane->SetPage("<p align=center><i>1Móz 1,1-5</i></p>");
        frame->currentVersePane->SetPage("<p align=center><b>Jn 1,5</b></p>");
        frame->helpVersePane->SetPage("<p align=center><i>Zsolt 119,105</i></p>");
        frame->upperPane->SetPage(sampleReading);
        frame->lowerPane->SetPage("<p>Az első nap világossága nem a nap fénye: a teremtő szó világossága ez, "
                                  "amely előbb van minden lámpásnál.</p>");
        frame->goldenRefPane->SetPage("<p><small>Zsolt 119,105</small></p>");
        frame->goldenTextPane->SetPage("<p><font color=#0000aa>Lábam előtt mécses a te igéd, "
                                       "és ösvényemen világosság.</font></p>");
        frame->Show();
        if (argc > 1 && wxString(argv[1]) == "fullscreen")
        {
            frame->ShowFullScreen(true);
            frame->Layout();
            frame->RescaleSkinBitmaps();
        }
        return true;
    }

private:
    wxLocale locale;
};

} // namespace

wxIMPLEMENT_APP(PreviewApp);
