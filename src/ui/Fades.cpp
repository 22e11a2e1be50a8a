#include "ui/Lumora.h"

#include <wx/utils.h>

namespace {
constexpr int fadeStep = 84;
constexpr int fadePauseMilliseconds = 40;
}

// Where the display cannot change opacity, SetTransparent refuses and the fade
// keeps only its rhythm: the pauses are short, and callers count on them.
void Lumora::FadeOut()
{
    for (int alpha = 254; alpha > 0; alpha -= fadeStep)
    {
        SetTransparent(static_cast<wxByte>(alpha));
        Update();
        wxMilliSleep(fadePauseMilliseconds);
    }
    SetTransparent(0);
}

void Lumora::FadeIn()
{
    for (int alpha = 0; alpha < 254; alpha += fadeStep)
    {
        SetTransparent(static_cast<wxByte>(alpha));
        Update();
        wxMilliSleep(fadePauseMilliseconds);
    }
    Layout();
    SetTransparent(255);
}
