// 64-bit file offsets for fseeko and ftello on every system (MinGW's are 32-bit without it); it
// must come before the first header.
#define _FILE_OFFSET_BITS 64

#include "update/SignatureTrailer.h"

#include "BuildConfig.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace UpdateSignature {
namespace {

// The trailer must open with these eight bytes; when they are missing, the file counts as unsigned
// (NoTrailer), and WriteSignedCopy refuses to sign a program that ends with them.
constexpr char kMagic[8] = {'L', 'M', 'R', 'S', 'I', 'G', 'N', '1'};
// Hashing and copying go through a buffer of this size, so memory use stays the same however large
// the file is.
constexpr std::size_t kIoChunk = 64 * 1024;

// off_t is 64 bits here because of _FILE_OFFSET_BITS, so offsets past 2 GiB reach fseeko whole.
bool SeekTo(std::FILE* file, std::uint64_t offset, int whence)
{
    return fseeko(file, static_cast<off_t>(offset), whence) == 0;
}

// Finds the size by seeking to the end, then rewinds, so on success the next read starts at byte
// 0; a failed seek or a negative ftello gives false.
bool FileSize(std::FILE* file, std::uint64_t& size)
{
    if (!SeekTo(file, 0, SEEK_END))
        return false;
    const off_t end = ftello(file);
    if (end < 0)
        return false;
    size = static_cast<std::uint64_t>(end);
    return SeekTo(file, 0, SEEK_SET);
}

// Writes the low byte first; for example, value 2 in 4 bytes becomes 02 00 00 00.
void PutLE(unsigned char* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Walks from the last byte down, shifting left each time, so 02 00 00 00 reads back as 2.
std::uint64_t GetLE(const unsigned char* in, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// One row per head field ties its trailer offset and size to its SignedHead member, so ReadHead,
// MakeHeader and CheckHead all follow the same layout.
struct HeadField
{
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::string SignedHead::*member;
};

// The fields follow magic (8), format (4), reserved (4) and length (8): product at 24, platform at
// 40, version at 72, which ends the header at 104.
constexpr std::size_t kFieldsStart = 24;
const HeadField kHeadFields[] = {
    {"product", kFieldsStart, kProductField, &SignedHead::product},
    {"platform", kFieldsStart + kProductField, kPlatformField, &SignedHead::platform},
    {"version", kFieldsStart + kProductField + kPlatformField, kVersionField, &SignedHead::version},
};

// A field holds text: at least one byte, none of them zero, then zero bytes to its end.
bool ReadField(const unsigned char* field, std::size_t size, std::string& text)
{
    // The length runs up to the first zero byte, or is the whole field when there is none; for
    // example, "Lumora" in the 16-byte product field gives length 6, and bytes 6 to 15 must then
    // all be zero.
    const auto* end = static_cast<const unsigned char*>(std::memchr(field, 0, size));
    const std::size_t length = end == nullptr ? size : static_cast<std::size_t>(end - field);
    for (std::size_t i = length; i < size; ++i)
        if (field[i] != 0)
            return false;
    text.assign(reinterpret_cast<const char*>(field), length);
    return length > 0;
}

// Stops at the first bad field, so on false `head` may already hold the earlier fields.
bool ReadHead(const TrailerBytes& trailer, SignedHead& head)
{
    for (const HeadField& field : kHeadFields)
        if (!ReadField(trailer.data() + field.offset, field.size, head.*field.member))
            return false;
    return true;
}

// The header starts zeroed, so a short text leaves the zero padding that ReadField demands; the
// texts must already have passed CheckHead, or memcpy would write past the field.
std::array<unsigned char, kHeaderSize> MakeHeader(std::uint64_t signedLength, const SignedHead& head)
{
    std::array<unsigned char, kHeaderSize> header{};
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    PutLE(header.data() + 8, kFormatVersion, 4);
    PutLE(header.data() + 12, 0, 4);
    PutLE(header.data() + 16, signedLength, 8);
    for (const HeadField& field : kHeadFields)
    {
        const std::string& text = head.*field.member;
        std::memcpy(header.data() + field.offset, text.data(), text.size());
    }
    return header;
}

// Feeds exactly `length` bytes from the current position into the signature state.
bool HashBytes(std::FILE* file, std::uint64_t length, crypto_sign_state& state)
{
    // A short read (end of file or an error) gives false, so a file shorter than `length` never
    // passes as hashed.
    std::vector<unsigned char> buffer(kIoChunk);
    while (length > 0)
    {
        const std::size_t want = length < kIoChunk ? static_cast<std::size_t>(length) : kIoChunk;
        if (std::fread(buffer.data(), 1, want, file) != want)
            return false;
        crypto_sign_update(&state, buffer.data(), want);
        length -= want;
    }
    return true;
}

} // namespace

const char* BuildPlatform()
{
    return LUMORA_BUILD_PLATFORM;
}

bool CheckHead(const SignedHead& head, std::string& error)
{
    for (const HeadField& field : kHeadFields)
    {
        const std::string& text = head.*field.member;
        // A text exactly as long as its field is allowed, because ReadField accepts a field with
        // no zero byte at all.
        if (text.empty() || text.size() > field.size || text.find('\0') != std::string::npos)
        {
            error = std::string("the ") + field.name + " must be 1 to " + std::to_string(field.size) +
                    " bytes without a zero byte";
            return false;
        }
    }
    return true;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict)
    {
    case Verdict::Valid: return "valid";
    case Verdict::Unreadable: return "unreadable";
    case Verdict::TooShort: return "too short";
    case Verdict::TooLarge: return "too large";
    case Verdict::NoTrailer: return "unsigned";
    case Verdict::UnknownFormat: return "unknown trailer format";
    case Verdict::LengthMismatch: return "length mismatch";
    case Verdict::BadSignature: return "bad signature";
    }
    return "?";
}

// The size tests come first and need no trailer content; a file of exactly 168 bytes is TooShort,
// because it would sign no program bytes.
Verdict CheckTrailer(const TrailerBytes& trailer, std::uint64_t fileSize)
{
    if (fileSize > kMaxSignedFileSize)
        return Verdict::TooLarge;
    if (fileSize <= kTrailerSize)
        return Verdict::TooShort;
    if (std::memcmp(trailer.data(), kMagic, sizeof kMagic) != 0)
        return Verdict::NoTrailer;
    if (GetLE(trailer.data() + 8, 4) != kFormatVersion || GetLE(trailer.data() + 12, 4) != 0)
        return Verdict::UnknownFormat;
    SignedHead head;
    if (!ReadHead(trailer, head))
        return Verdict::UnknownFormat;
    // fileSize is above kTrailerSize here, so the subtraction does not wrap; for example, a
    // 1,000,168-byte file must declare 1,000,000.
    if (GetLE(trailer.data() + 16, 8) != fileSize - kTrailerSize)
        return Verdict::LengthMismatch;
    return Verdict::Valid;
}

// Reads the trailer from the end, checks its shape, then rewinds and hashes the program bytes
// followed by the 104 header bytes (Ed25519ph, in parts), and checks that against the 64 signature
// bytes; `head` is filled only when the signature holds.
Verdict VerifySignedFile(std::FILE* file, const PublicKey& key, SignedHead* head)
{
    if (file == nullptr || sodium_init() < 0)
        return Verdict::Unreadable;
    std::uint64_t size = 0;
    if (!FileSize(file, size))
        return Verdict::Unreadable;
    if (size > kMaxSignedFileSize)
        return Verdict::TooLarge;
    if (size <= kTrailerSize)
        return Verdict::TooShort;

    TrailerBytes trailer{};
    if (!SeekTo(file, size - kTrailerSize, SEEK_SET) ||
        std::fread(trailer.data(), 1, trailer.size(), file) != trailer.size())
        return Verdict::Unreadable;
    const Verdict shape = CheckTrailer(trailer, size);
    if (shape != Verdict::Valid)
        return shape;

    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!SeekTo(file, 0, SEEK_SET) || !HashBytes(file, size - kTrailerSize, state))
        return Verdict::Unreadable;
    // Only the header, not the signature bytes, is appended after the program, in the same order
    // WriteSignedCopy signs them; any other order would fail verification.
    crypto_sign_update(&state, trailer.data(), kHeaderSize);
    if (crypto_sign_final_verify(&state, trailer.data() + kHeaderSize, key.data()) != 0)
        return Verdict::BadSignature;
    // CheckTrailer has already read these fields successfully, so this fills every member of
    // `head`.
    if (head != nullptr)
        ReadHead(trailer, *head);
    return Verdict::Valid;
}

// Copies and hashes the program in one pass, then appends the header and signature; when it fails
// partway, whatever was already written to signedOut stays there.
bool WriteSignedCopy(std::FILE* program, std::FILE* signedOut, const SecretKey& key, const SignedHead& head,
                     std::string& error)
{
    if (sodium_init() < 0)
        return error = "libsodium cannot start", false;
    if (!CheckHead(head, error))
        return false;
    std::uint64_t size = 0;
    if (!FileSize(program, size) || size == 0)
        return error = "the program cannot be read or is empty", false;
    // The signed copy must itself stay within the size that VerifySignedFile accepts.
    if (size + kTrailerSize > kMaxSignedFileSize)
        return error = "the program is too large", false;
    // Only a program at least one trailer long can end with the magic, so shorter programs skip
    // this test.
    if (size >= kTrailerSize)
    {
        TrailerBytes tail{};
        if (!SeekTo(program, size - kTrailerSize, SEEK_SET) || std::fread(tail.data(), 1, tail.size(), program) != tail.size())
            return error = "the program cannot be read", false;
        if (std::memcmp(tail.data(), kMagic, sizeof kMagic) == 0)
            return error = "the program is already signed", false;
        // Rewinds so that the copy loop below starts at byte 0.
        SeekTo(program, 0, SEEK_SET);
    }

    crypto_sign_state state;
    crypto_sign_init(&state);
    std::vector<unsigned char> buffer(kIoChunk);
    for (std::uint64_t left = size; left > 0;)
    {
        const std::size_t want = left < kIoChunk ? static_cast<std::size_t>(left) : kIoChunk;
        if (std::fread(buffer.data(), 1, want, program) != want)
            return error = "the program cannot be read", false;
        crypto_sign_update(&state, buffer.data(), want);
        if (std::fwrite(buffer.data(), 1, want, signedOut) != want)
            return error = "the signed copy cannot be written", false;
        left -= want;
    }
    // The header declares the unsigned program's size, which is what CheckTrailer later compares
    // with file size minus 168.
    const auto header = MakeHeader(size, head);
    crypto_sign_update(&state, header.data(), header.size());
    unsigned char signature[kSignatureSize];
    crypto_sign_final_create(&state, signature, nullptr, key.data());
    if (std::fwrite(header.data(), 1, header.size(), signedOut) != header.size() ||
        std::fwrite(signature, 1, sizeof signature, signedOut) != sizeof signature || std::fflush(signedOut) != 0)
        return error = "the signed copy cannot be written", false;
    return true;
}

// Succeeds only when the text decodes to exactly `size` bytes and nothing is left over, so a
// string one digit short, or one with trailing characters, is refused.
bool ParseHex(const std::string& hex, unsigned char* out, std::size_t size)
{
    std::size_t written = 0;
    const char* end = nullptr;
    return sodium_hex2bin(out, size, hex.data(), hex.size(), nullptr, &written, &end) == 0 && written == size &&
           end == hex.data() + hex.size();
}

// sodium_bin2hex writes a terminating zero byte, so the string gets one extra byte, which is then
// dropped.
std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace UpdateSignature
