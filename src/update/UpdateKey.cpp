#include "update/UpdateKey.h"

#include "UpdatePublicKey.h"

const UpdateSignature::PublicKey& UpdatePublicKey()
{
    static const UpdateSignature::PublicKey key = [] {
        UpdateSignature::PublicKey parsed{};
        // The build checks the text; should it still not parse, an all-zero key verifies nothing.
        if (!UpdateSignature::ParseHex(LUMORA_UPDATE_PUBLIC_KEY_HEX, parsed.data(), parsed.size()))
            parsed.fill(0);
        return parsed;
    }();
    return key;
}
