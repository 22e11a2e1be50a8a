// The signature trailer: only a complete program signed with the expected key passes.
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace updatetest;
using UpdateSignature::Verdict;

namespace {

// The handle is null when the file cannot be opened, and the verifier is still called with it; the
// missing-file test expects Unreadable from that. Only a handle that was opened is closed.
Verdict VerifyPath(const fs::path& path, const UpdateSignature::PublicKey& key,
                   UpdateSignature::SignedHead* head = nullptr)
{
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    const Verdict verdict = UpdateSignature::VerifySignedFile(file, key, head);
    if (file)
        std::fclose(file);
    return verdict;
}

struct TrailerCase
{
    const char* name;
    // Edits the freshly signed bytes in place; it also receives the unsigned program, so one case
    // can swap the whole file for it.
    std::function<void(std::vector<char>& signedBytes, const std::vector<char>& program)> change;
    bool signWithForeignKey;
    Verdict expected;
};

} // namespace

TEST(UpdateSignature, OnlyTheIntactProgramSignedWithOurKeyIsValid)
{
    ScratchDir scratch;
    const KeyPair ours;
    const KeyPair foreign;
    // The tamper offsets used below, 100,000 and 1000, both lie inside this program.
    const std::vector<char> program = PatternBytes(200'003);
    // Offsets in the cases count from the trailer's start: byte 8 is where a format number is
    // written, byte 12 holds reserved bits and byte 16 starts the length field, as the case names
    // say.
    const std::size_t trailer = UpdateSignature::kTrailerSize;

    // Edits to signed bytes or a foreign key give BadSignature. A change in file size that moves
    // the end away from the trailer gives NoTrailer. Dropping a program byte while keeping the
    // trailer, or altering the length field, gives LengthMismatch. A file no bigger than a trailer
    // gives TooShort.
    const std::vector<TrailerCase> cases = {
        {"good", [](auto&, auto&) {}, false, Verdict::Valid},
        {"tampered program byte", [](auto& b, auto&) { b[100'000] ^= 0x01; }, false, Verdict::BadSignature},
        {"tampered first byte", [](auto& b, auto&) { b[0] ^= 0x80; }, false, Verdict::BadSignature},
        {"tampered signature byte", [&](auto& b, auto&) { b[b.size() - 1] ^= 0x01; }, false, Verdict::BadSignature},
        {"foreign key", [](auto&, auto&) {}, true, Verdict::BadSignature},
        {"truncated by one byte", [](auto& b, auto&) { b.pop_back(); }, false, Verdict::NoTrailer},
        {"truncated program, trailer kept",
         [&](auto& b, auto&) { b.erase(b.begin() + 1000, b.begin() + 1001); }, false, Verdict::LengthMismatch},
        {"extended after the trailer", [](auto& b, auto&) { b.push_back('x'); }, false, Verdict::NoTrailer},
        {"unsigned", [](auto& b, auto& p) { b = p; }, false, Verdict::NoTrailer},
        {"empty", [](auto& b, auto&) { b.clear(); }, false, Verdict::TooShort},
        {"trailer alone", [&](auto& b, auto&) { b.erase(b.begin(), b.end() - trailer); }, false, Verdict::TooShort},
        {"the old format's number", [&](auto& b, auto&) { b[b.size() - trailer + 8] = 1; }, false, Verdict::UnknownFormat},
        {"a later format's number", [&](auto& b, auto&) { b[b.size() - trailer + 8] = 3; }, false, Verdict::UnknownFormat},
        {"reserved bits set", [&](auto& b, auto&) { b[b.size() - trailer + 12] = 1; }, false, Verdict::UnknownFormat},
        {"length field changed", [&](auto& b, auto&) { b[b.size() - trailer + 16] ^= 1; }, false,
         Verdict::LengthMismatch},
    };
    for (const TrailerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a new signed copy, so edits never pile up; the assertion confirms
        // that signing appended exactly one trailer.
        std::vector<char> bytes = SignedBytes(program, c.signWithForeignKey ? foreign : ours, scratch.path());
        ASSERT_EQ(bytes.size(), program.size() + trailer);
        c.change(bytes, program);
        // The same path is rewritten for every case.
        const fs::path file = scratch / "candidate";
        WriteAll(file, bytes);
        EXPECT_EQ(VerifyPath(file, ours.publicKey), c.expected);
    }
}

TEST(UpdateSignature, TheHeadSaysWhatWasSignedAndEveryFieldIsCovered)
{
    ScratchDir scratch;
    const KeyPair ours;
    const std::vector<char> program = PatternBytes(50'000);
    // The signer embeds these three texts, and verification hands them back through the optional
    // head pointer.
    const UpdateSignature::SignedHead head{"Lumora", "linux-x86_64", "2.0.2"};
    const std::vector<char> good = SignedBytes(program, ours, scratch.path(), head);
    const fs::path file = scratch / "candidate";
    WriteAll(file, good);
    UpdateSignature::SignedHead read;
    ASSERT_EQ(VerifyPath(file, ours.publicKey, &read), Verdict::Valid);
    EXPECT_EQ(read.product, "Lumora");
    EXPECT_EQ(read.platform, "linux-x86_64");
    EXPECT_EQ(read.version, "2.0.2");

    // Any byte of a field, changed into other text, breaks the signature; a field that is no
    // longer text (a byte after its end) is not read at all.
    const std::size_t headStart = good.size() - UpdateSignature::kTrailerSize + 24;
    // offset is from the head's start, size is the field's fixed width, and length is the length
    // of the text written into it: 6, 12 and 5 for the head above.
    struct Field
    {
        const char* name;
        std::size_t offset;
        std::size_t size;
        std::size_t length;
    };
    const std::vector<Field> fields = {
        {"product", 0, UpdateSignature::kProductField, 6},
        {"platform", UpdateSignature::kProductField, UpdateSignature::kPlatformField, 12},
        {"version", UpdateSignature::kProductField + UpdateSignature::kPlatformField, UpdateSignature::kVersionField, 5},
    };
    for (const Field& field : fields)
    {
        SCOPED_TRACE(field.name);
        // Flips the first and the last character of the text.
        for (std::size_t at : {std::size_t{0}, field.length - 1})
        {
            std::vector<char> altered = good;
            altered[headStart + field.offset + at] ^= 0x01;
            WriteAll(file, altered);
            EXPECT_EQ(VerifyPath(file, ours.publicKey), Verdict::BadSignature) << "byte " << at;
        }
        std::vector<char> longer = good;
        // Writing into the first byte after the text lengthens it. The signature over the shorter
        // text then no longer matches.
        longer[headStart + field.offset + field.length] = '9';  // "2.0.2" becomes "2.0.29" and so on
        WriteAll(file, longer);
        EXPECT_EQ(VerifyPath(file, ours.publicKey), Verdict::BadSignature) << "text made longer";
        std::vector<char> gap = good;
        // A byte at the field's end leaves a zero between the text and that byte. The reader
        // refuses this as a format error before the signature decides, so the verdict is
        // UnknownFormat, not BadSignature.
        gap[headStart + field.offset + field.size - 1] = 'x';  // text, a zero, then more text
        WriteAll(file, gap);
        EXPECT_EQ(VerifyPath(file, ours.publicKey), Verdict::UnknownFormat) << "not text";
        std::vector<char> emptied = good;
        // Zeroing the whole text leaves an empty field, which is also refused as a format error.
        std::fill_n(emptied.begin() + headStart + field.offset, field.length, '\0');
        WriteAll(file, emptied);
        EXPECT_EQ(VerifyPath(file, ours.publicKey), Verdict::UnknownFormat) << "empty";
    }
}

TEST(UpdateSignature, AHeadThatDoesNotFitIsNotSigned)
{
    ScratchDir scratch;
    const KeyPair ours;
    // Each is refused: an empty field, a version of 33 characters, a version with a zero byte
    // inside it, or a product of 17 characters. The final check shows that 32 characters of
    // version still sign.
    const std::vector<UpdateSignature::SignedHead> refused = {
        {"", "linux-x86_64", "2.0.2"},
        {"Lumora", "", "2.0.2"},
        {"Lumora", "linux-x86_64", ""},
        {"Lumora", "linux-x86_64", std::string(33, '1')},
        {"Lumora", "linux-x86_64", std::string("2.0\0.2", 6)},
        {std::string(17, 'L'), "linux-x86_64", "2.0.2"},
    };
    for (const auto& head : refused)
        EXPECT_FALSE(SignInto(PatternBytes(1000), ours, scratch / "out", head)) << head.version.size();
    EXPECT_TRUE(SignInto(PatternBytes(1000), ours, scratch / "out", {"Lumora", "linux-x86_64", std::string(32, '1')}));
}

TEST(UpdateSignature, AFileSignedInTheOldFormatIsRefused)
{
    // The old trailer: magic, format 1, reserved, length, and an Ed25519ph signature over the
    // program and those 24 bytes; nothing named the version.
    ScratchDir scratch;
    const KeyPair ours;
    std::vector<char> bytes = PatternBytes(40'000);
    // Builds the old 24-byte header by hand, with format number 1 at byte 8 and zero reserved
    // bytes; the loop below fills in the length.
    unsigned char header[24] = {'L', 'M', 'R', 'S', 'I', 'G', 'N', '1', 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        header[16 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(bytes.size()) >> (8 * i));
    // libsodium's multi-part signing API makes an Ed25519ph signature over the program followed by
    // the header, matching the old layout.
    crypto_sign_state state;
    crypto_sign_init(&state);
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    crypto_sign_update(&state, header, sizeof header);
    unsigned char signature[64];
    crypto_sign_final_create(&state, signature, nullptr, ours.secretKey.data());
    bytes.insert(bytes.end(), header, header + sizeof header);
    bytes.insert(bytes.end(), signature, signature + sizeof signature);
    WriteAll(scratch / "old", bytes);
    // Only requires that the verdict is not Valid, even though this file is correctly signed by
    // our own key.
    EXPECT_NE(VerifyPath(scratch / "old", ours.publicKey), Verdict::Valid);
}

TEST(UpdateSignature, MissingAndHugeFilesAreRefusedUnread)
{
    ScratchDir scratch;
    const KeyPair ours;
    // A missing file reaches the verifier as a null handle.
    EXPECT_EQ(VerifyPath(scratch / "missing", ours.publicKey), Verdict::Unreadable);

    // Sparse: takes no disk, and is refused by its size before a byte is read.
    const fs::path huge = scratch / "huge";
    WriteAll(huge, {'x'});
    fs::resize_file(huge, UpdateSignature::kMaxSignedFileSize + 1);
    EXPECT_EQ(VerifyPath(huge, ours.publicKey), Verdict::TooLarge);
}

TEST(UpdateSignature, ASignedProgramIsNotSignedTwice)
{
    ScratchDir scratch;
    const KeyPair ours;
    const fs::path once = scratch / "once";
    ASSERT_TRUE(SignInto(PatternBytes(5000), ours, once));
    // The signer refuses input that already ends in a trailer, so a second pass fails.
    EXPECT_FALSE(SignInto(ReadAll(once), ours, scratch / "twice"));
}

TEST(UpdateSignature, HexKeysParseStrictly)
{
    UpdateSignature::PublicKey key{};
    // Sixty-four hex digits fill the key exactly; one digit short or over, a non-hex character, or
    // empty text is rejected. ToHex writes the same lowercase text back.
    const std::string good(64, 'a');
    EXPECT_TRUE(UpdateSignature::ParseHex(good, key.data(), key.size()));
    EXPECT_EQ(UpdateSignature::ToHex(key.data(), key.size()), good);
    EXPECT_FALSE(UpdateSignature::ParseHex(good.substr(1), key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex(good + "a", key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex(std::string(63, 'a') + "g", key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex("", key.data(), key.size()));
}
