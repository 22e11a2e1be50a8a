#include "ui/Lumora.h"

void Lumora::FadeIn() {}
void Lumora::FadeOut() {}
