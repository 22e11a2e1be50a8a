#include "app/LumoraApp.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(LumoraApp);

int main(int argc, char** argv)
{
    // Through XWayland unless the user chose a backend: on Wayland a program cannot place,
    // centre or keep its window above others, which this borderless window relies on.
#ifdef __WXGTK__
    setenv("GDK_BACKEND", "x11", 0);
#endif
    return wxEntry(argc, argv);
}
