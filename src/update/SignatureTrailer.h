#pragma once
// The publisher's Ed25519 signature travels appended to the program as a fixed-size trailer:
//
//   offset  size  field
//        0     8  magic "LMRSIGN1"
//        8     4  format version, little endian, 2
//       12     4  reserved, 0
//       16     8  length of the signed program in bytes, little endian (= file size - 168)
//       24    16  product ("Lumora"), text padded with zero bytes
//       40    32  platform ("linux-x86_64", "windows-x86_64"), padded the same way
//       72    32  the program's version text, padded the same way
//      104    64  Ed25519ph signature over the program bytes followed by bytes 0..103 above
//
// The head names what was signed, so a signature made for one version, product or platform
// cannot pass for another. Format 1 (no head fields) is refused.
//
// Plain C++ and libsodium only: the signing tool compiles this file too.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace UpdateSignature {

constexpr std::size_t kProductField = 16;
constexpr std::size_t kPlatformField = 32;
constexpr std::size_t kVersionField = 32;
constexpr std::size_t kHeaderSize = 24 + kProductField + kPlatformField + kVersionField;
constexpr std::size_t kSignatureSize = 64;
constexpr std::size_t kTrailerSize = kHeaderSize + kSignatureSize;
constexpr std::uint32_t kFormatVersion = 2;
constexpr char kProduct[] = "Lumora";
// Far above any real program; a larger file is refused unread.
constexpr std::uint64_t kMaxSignedFileSize = 256ull * 1024 * 1024;

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;
using TrailerBytes = std::array<unsigned char, kTrailerSize>;

enum class Verdict
{
    Valid,
    Unreadable,     // missing, or a read failed
    TooShort,       // not even a trailer and one program byte
    TooLarge,
    NoTrailer,      // the magic is not there: an unsigned file
    UnknownFormat,  // a trailer of another version, reserved bits set, or a head field that is no text
    LengthMismatch, // the trailer names another length: truncated or extended
    BadSignature,   // altered, or signed with another key
};

const char* VerdictName(Verdict verdict);

// What the signature vouches for besides the bytes.
struct SignedHead
{
    std::string product;
    std::string platform;
    std::string version;
};

// The platform this file is compiled for, in the head's words ("linux-x86_64").
const char* BuildPlatform();

// False, with a reason, when a field is empty, too long for its place or holds a zero byte.
bool CheckHead(const SignedHead& head, std::string& error);

// Checks the trailer's fields against the file size; the signature itself is not checked here.
Verdict CheckTrailer(const TrailerBytes& trailer, std::uint64_t fileSize);

// Reads the whole file from its start; the file must not change meanwhile (the caller keeps it private).
// When valid, `head` (if given) receives what was signed.
Verdict VerifySignedFile(std::FILE* file, const PublicKey& key, SignedHead* head = nullptr);

// Copies `program` to `signedOut` with a trailer naming `head`, signed by `key`. Refuses a program
// that already carries a trailer, and a head that does not fit.
bool WriteSignedCopy(std::FILE* program, std::FILE* signedOut, const SecretKey& key, const SignedHead& head,
                     std::string& error);

bool ParseHex(const std::string& hex, unsigned char* out, std::size_t size);
std::string ToHex(const unsigned char* bytes, std::size_t size);

} // namespace UpdateSignature
