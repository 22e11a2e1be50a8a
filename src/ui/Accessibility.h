#pragma once

class Lumora;

// Tells assistive technology what each control of the main window is, and lets every tab and
// button be reached and pressed from the keyboard. Once, after the control tree is built.
void MakeAccessible(Lumora& window);

// Brings the readable text of the panes, the selected tabs and the calendar's date up to what
// the window shows. After every render.
void RefreshAccessibleContent(Lumora& window);
