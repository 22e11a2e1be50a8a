#pragma once
#include "ui/skin/SkinImage.h"

// The skin picture of that catalogue name; nullptr for an unknown name.
const SkinImage* SkinFace(const char* name);
