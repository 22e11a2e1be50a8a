/*
 * Feeds arbitrary bytes to the version reader and checks any version it accepts.
 */
#include "FuzzInit.h"
#include "update/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    if (const auto version = ReadVersionText(Bytes(data, size)))
        IsOwnVersion(*version);
    return 0;
}
