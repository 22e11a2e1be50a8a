#include "settings/Autostart.h"

void RegisterAutostart(int, const wxString*) {}
