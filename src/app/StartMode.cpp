#include "app/StartMode.h"

StartMode DecideStartMode(int argc, const wxString* argv)
{
    if (argc <= 1)
        return StartMode::Normal;
    // Whole-string, case-insensitive, no trimming: "autostart2" or " autostart" is a path.
    return argv[1].Lower() == "autostart" ? StartMode::Autostart : StartMode::HandOver;
}
