#pragma once
#include "update/SignatureTrailer.h"

// The publisher's key that every downloaded program must be signed with, fixed when the program is built.
const UpdateSignature::PublicKey& UpdatePublicKey();
