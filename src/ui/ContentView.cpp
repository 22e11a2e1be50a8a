#include "ui/Lumora.h"

void Lumora::FetchDay() {}
void Lumora::RenderPages(PaneSelection) {}
void Lumora::IncreaseFontSize() {}
void Lumora::DecreaseFontSize() {}
