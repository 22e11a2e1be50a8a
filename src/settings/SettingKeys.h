#pragma once

// The keys of the settings file, each with its kind and its built-in default. Every reader and
// writer names a key through these constants, so a misspelt key does not compile, and a key's
// kind picks its accessor. The names are those of the users' files: they never change.

// The font-size slider's step before the settings are read, and the setting's default.
constexpr int defaultFontSize = 5;

// "true" or "false".
struct FlagSetting
{
    const char* name;
    bool byDefault;
};

// Decimal text, read to 32 bits.
struct NumberSetting
{
    const char* name;
    int byDefault;
};

// Decimal seconds since 1970, read to 64 bits; no default: absent until first written.
struct SecondsSetting
{
    const char* name;
};

// "hour:minute" in decimal, without padding.
struct ClockSetting
{
    const char* name;
    const char* byDefault;
};

namespace setting {

inline constexpr FlagSetting startMinimized{"startMinimized", false};
inline constexpr FlagSetting darkBackground{"darkBackground", false};
// 1 selects karoli for the upper pane, any other value bibliatarsulat.
inline constexpr NumberSetting favoriteBible{"favoriteBible", 2};
inline constexpr ClockSetting startTime{"startTime", "0:0"};
inline constexpr FlagSetting alwaysOnTop{"alwaysOnTop", false};
inline constexpr NumberSetting fontSize{"fontSize", defaultFontSize};
// Today's local midnight at the last start.
inline constexpr SecondsSetting lastStart{"lastStart"};

// Hands every key that has a default to `visit`; a new key with a default belongs here too.
template <typename Visit>
void ForEachDefault(Visit&& visit)
{
    visit(startMinimized);
    visit(darkBackground);
    visit(favoriteBible);
    visit(startTime);
    visit(alwaysOnTop);
    visit(fontSize);
}

} // namespace setting
