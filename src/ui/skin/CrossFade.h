#pragma once
#include <wx/image.h>

#include <array>
#include <cstddef>

// Mix points of a face change: from the old face (0) to the new one (1) in quarters.
inline constexpr std::array<double, 5> kCrossFadeSteps{0.0, 0.25, 0.5, 0.75, 1.0};

// out = integer part of from * (1 - t) + to * t, byte by byte.
void BlendBytes(const unsigned char* from, const unsigned char* to, unsigned char* out, std::size_t count,
                double t);

// One frame of a face change, the size of `from`, colours only (no alpha, no mask). A `to`
// of another size is stretched to fit first, so a mismatched pair never reads past a buffer.
wxImage CrossFadeFrame(const wxImage& from, const wxImage& to, double t);
