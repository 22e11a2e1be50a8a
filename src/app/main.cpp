#include "app/LumoraApp.h"

wxIMPLEMENT_APP(LumoraApp);
