// Shows the main window with one day fetched from a content server, for looking at the reading pages:
//   lumora_content_preview BASE_URL [YYYY-MM-DD] [karoli|bibliatarsulat|kommentar] [magyarazat|kate|enek] [dark] [SIZE]
// BASE_URL ends in a slash, e.g. the sample server's http://127.0.0.1:PORT/. The window stays until the
// process is ended.
#include "content/DaySource.h"
#include "settings/SettingsStore.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

class PreviewApp : public wxApp
{
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxImage::AddHandler(new wxPNGHandler);
        locale.Init(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN) ? wxLANGUAGE_HUNGARIAN : wxLANGUAGE_DEFAULT);
        if (argc < 2)
            return false;

        const auto server = std::make_shared<ServerDays>(argv[1]);
        auto* frame = new Lumora(std::make_shared<SystemClock>(), server);
        wxDateTime day = wxDateTime::Today();
        if (argc > 2)
            day.ParseISODate(argv[2]);
        const wxString upper = argc > 3 ? argv[3] : "bibliatarsulat";
        const wxString lower = argc > 4 ? argv[4] : "magyarazat";
        SetSetting(setting::darkBackground, FlagText(argc > 5 && wxString(argv[5]) == "dark"));
        long size = defaultFontSize;
        if (argc > 6)
            argv[6].ToLong(&size);

        ContentEntries content;
        server->MergeDay(day, content, {});
        frame->ShowPreview(content, upper, lower, static_cast<int>(size));
        return true;
    }

private:
    wxLocale locale;
};

} // namespace

wxIMPLEMENT_APP(PreviewApp);
