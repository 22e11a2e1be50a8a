#pragma once

class wxSlider;

// Gives the font slider a knob that can be seen and grabbed on the window's blue: GTK's theme
// paints the knob in the control's background colour, leaving a one-pixel line.
void ShowSliderKnob(wxSlider* slider);
