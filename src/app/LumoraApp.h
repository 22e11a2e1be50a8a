#pragma once
#include <wx/app.h>
#include <wx/intl.h>

#include "app/SingleInstance.h"

#include <memory>

class LumoraApp : public wxApp
{
public:
    bool OnInit() override;

private:
    bool RunHandOver();
    void EndLoopWithoutWindow();
    // Hungarian for the whole run: the calendar's month line and the dialogs' buttons are
    // drawn long after start-up.
    std::unique_ptr<wxLocale> locale;
    std::unique_ptr<SingleInstance> singleInstance;
    wxDECLARE_CLASS(LumoraApp);
};

wxDECLARE_APP(LumoraApp);
