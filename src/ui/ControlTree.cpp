#include "ui/Lumora.h"

void Lumora::BuildControlTree() {}
void Lumora::RescaleSkinBitmaps() {}
