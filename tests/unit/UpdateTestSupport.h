/*
 * Update tests get throwaway folders, byte helpers, repeatable program bytes, libsodium signing
 * key pairs and signed copies; SignInto and SignedBytes pass a program through
 * UpdateSignature::WriteSignedCopy under a head that defaults to what this build accepts for
 * 2.0.2.
 */
#pragma once
// Scratch folders, files and keys for the update tests.
#include "ScratchFolder.h"
#include "update/SignatureTrailer.h"

#include <sodium.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace updatetest {

namespace fs = std::filesystem;

class ScratchDir
{
public:
    // Takes NewScratchFolder's path, which is empty when no folder could be made; the destructor
    // removes the tree and ignores errors.
    ScratchDir() : path_(NewScratchFolder()) {}
    ~ScratchDir()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::vector<char> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<char> PatternBytes(std::size_t size, unsigned seed = 7)
{
    std::vector<char> bytes(size);
    // Each byte is the bits from 13 up of index times 2654435761 plus seed, cut to a char: with
    // seed 7, index 0 gives 0 and index 1 gives 0xBB.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    return bytes;
}

struct KeyPair
{
    UpdateSignature::PublicKey publicKey{};
    UpdateSignature::SecretKey secretKey{};
    KeyPair()
    {
        // sodium_init has to succeed before libsodium is used; on a negative result no pair is
        // generated and both keys keep their initial value.
        if (sodium_init() >= 0)
            crypto_sign_keypair(publicKey.data(), secretKey.data());
    }
};

// What this build would accept when offered "2.0.2".
inline UpdateSignature::SignedHead OfferedHead(const std::string& version = "2.0.2")
{
    return {UpdateSignature::kProduct, UpdateSignature::BuildPlatform(), version};
}

// Writes `program` signed with `keys` for `head` to `out`.
inline bool SignInto(const std::vector<char>& program, const KeyPair& keys, const fs::path& out,
                     const UpdateSignature::SignedHead& head = OfferedHead())
{
    // WriteSignedCopy works on FILE streams, so the program goes through a side file that is
    // removed whether or not signing worked; false when either file fails to open or signing
    // fails.
    const fs::path plain = out.string() + ".plain";
    WriteAll(plain, program);
    std::FILE* in = std::fopen(plain.string().c_str(), "rb");
    std::FILE* signedOut = std::fopen(out.string().c_str(), "wb");
    std::string error;
    const bool ok = in && signedOut && UpdateSignature::WriteSignedCopy(in, signedOut, keys.secretKey, head, error);
    if (in)
        std::fclose(in);
    if (signedOut)
        std::fclose(signedOut);
    fs::remove(plain);
    return ok;
}

inline std::vector<char> SignedBytes(const std::vector<char>& program, const KeyPair& keys, const fs::path& scratch,
                                     const UpdateSignature::SignedHead& head = OfferedHead())
{
    // Signs into a fixed name in the scratch folder, reads it back and deletes it, so the folder
    // is left as found.
    const fs::path out = scratch / "signed.bin";
    SignInto(program, keys, out, head);
    std::vector<char> bytes = ReadAll(out);
    fs::remove(out);
    return bytes;
}

} // namespace updatetest
