#pragma once
// The publisher's Ed25519 signature travels appended to the program as a fixed-size trailer:
//
//   offset  size  field
//        0     8  magic "LMRSIGN1"
//        8     4  format version, little endian, 1
//       12     4  reserved, 0
//       16     8  length of the signed program in bytes, little endian (= file size - 88)
//       24    64  Ed25519ph signature over the program bytes followed by bytes 0..23 above
//
// Plain C++ and libsodium only: the signing tool compiles this file too.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace UpdateSignature {

constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kSignatureSize = 64;
constexpr std::size_t kTrailerSize = kHeaderSize + kSignatureSize;
constexpr std::uint32_t kFormatVersion = 1;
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
    UnknownFormat,  // a trailer of another version, or reserved bits set
    LengthMismatch, // the trailer names another length: truncated or extended
    BadSignature,   // altered, or signed with another key
};

const char* VerdictName(Verdict verdict);

// Checks the trailer's fields against the file size; the signature itself is not checked here.
Verdict CheckTrailer(const TrailerBytes& trailer, std::uint64_t fileSize);

// Reads the whole file from its start; the file must not change meanwhile (the caller keeps it private).
Verdict VerifySignedFile(std::FILE* file, const PublicKey& key);

// Copies `program` to `signedOut` with a trailer signed by `key`. Refuses a program that already carries one.
bool WriteSignedCopy(std::FILE* program, std::FILE* signedOut, const SecretKey& key, std::string& error);

bool ParseHex(const std::string& hex, unsigned char* out, std::size_t size);
std::string ToHex(const unsigned char* bytes, std::size_t size);

} // namespace UpdateSignature
