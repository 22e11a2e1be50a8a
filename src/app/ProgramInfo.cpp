/*
 * Holds the build's version string and the autostart flag, which stays false until start-up sets
 * it.
 */
#include "app/ProgramInfo.h"

#include "BuildConfig.h"

const wxString programVersion = LUMORA_VERSION;
bool startedByAutostart = false;
