#pragma once
#include <wx/app.h>

class LumoraApp : public wxApp
{
public:
    bool OnInit() override;

private:
    bool RunHandOver();
    void EndLoopWithoutWindow();
    wxDECLARE_CLASS(LumoraApp);
};

wxDECLARE_APP(LumoraApp);
