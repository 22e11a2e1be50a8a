#include "app/ProgramInfo.h"

const wxString programVersion = "2.0.1";
bool startedByAutostart = false;
