#include "FuzzInit.h"
#include "update/SignatureTrailer.h"

#include <cstdio>
#include <cstring>

// The input is a whole downloaded file: its trailer is read and, when plausible, its signature checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace UpdateSignature;
    static const PublicKey key = [] {
        PublicKey k{};
        ParseHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", k.data(), k.size());
        return k;
    }();
    if (size >= kTrailerSize)
    {
        TrailerBytes trailer;
        std::memcpy(trailer.data(), data + size - kTrailerSize, kTrailerSize);
        CheckTrailer(trailer, size);
    }
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file)
    {
        if (VerifySignedFile(file, key) == Verdict::Valid)
            __builtin_trap();  // nobody here holds the key's secret half
        std::fclose(file);
    }
    PublicKey parsed{};
    ParseHex(Bytes(data, size), parsed.data(), parsed.size());
    return 0;
}
