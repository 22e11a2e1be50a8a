#include "app/HandOver.h"

#include <cstdlib>

void RunHandOverMode(const std::vector<wxString>&)
{
    // The signed hand-over is not built yet: end at once and touch nothing.
    std::_Exit(0);
}
