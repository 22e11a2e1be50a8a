#pragma once
// What a store holds after InitSettings with no file: written out as the users' files show it,
// apart from the key table, so that a changed default is caught.
#include "settings/SettingsStore.h"

inline const SettingsMap freshSettings = {
    {"alwaysOnTop", "false"}, {"darkBackground", "false"}, {"favoriteBible", "2"},
    {"fontSize", "5"},        {"startMinimized", "false"}, {"startTime", "0:0"},
};
