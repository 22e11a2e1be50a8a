#include "FuzzInit.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    const char* const key = setting::fontSize.name;
    SettingsMap settings{{key, "5"}};
    if (!ReadSettingsText(Bytes(data, size), settings) && (settings.size() != 1 || settings[key] != "5"))
        __builtin_trap();  // unreadable text sets nothing
    // What was read is written back as a file that reads again.
    SettingsMap again;
    if (!ReadSettingsText(SettingsFileText(settings), again))
        __builtin_trap();
    for (const auto& entry : settings)
        ParseIntPrefix(entry.second);
    return 0;
}
