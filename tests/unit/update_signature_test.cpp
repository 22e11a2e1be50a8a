// The signature trailer: only a complete program signed with the expected key passes.
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace updatetest;
using UpdateSignature::Verdict;

namespace {

Verdict VerifyPath(const fs::path& path, const UpdateSignature::PublicKey& key)
{
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    const Verdict verdict = UpdateSignature::VerifySignedFile(file, key);
    if (file)
        std::fclose(file);
    return verdict;
}

struct TrailerCase
{
    const char* name;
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
    const std::vector<char> program = PatternBytes(200'003);
    const std::size_t trailer = UpdateSignature::kTrailerSize;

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
        {"other format version", [&](auto& b, auto&) { b[b.size() - trailer + 8] = 2; }, false, Verdict::UnknownFormat},
        {"reserved bits set", [&](auto& b, auto&) { b[b.size() - trailer + 12] = 1; }, false, Verdict::UnknownFormat},
        {"length field changed", [&](auto& b, auto&) { b[b.size() - trailer + 16] ^= 1; }, false,
         Verdict::LengthMismatch},
    };
    for (const TrailerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<char> bytes = SignedBytes(program, c.signWithForeignKey ? foreign : ours, scratch.path());
        ASSERT_EQ(bytes.size(), program.size() + trailer);
        c.change(bytes, program);
        const fs::path file = scratch / "candidate";
        WriteAll(file, bytes);
        EXPECT_EQ(VerifyPath(file, ours.publicKey), c.expected);
    }
}

TEST(UpdateSignature, MissingAndHugeFilesAreRefusedUnread)
{
    ScratchDir scratch;
    const KeyPair ours;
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
    EXPECT_FALSE(SignInto(ReadAll(once), ours, scratch / "twice"));
}

TEST(UpdateSignature, HexKeysParseStrictly)
{
    UpdateSignature::PublicKey key{};
    const std::string good(64, 'a');
    EXPECT_TRUE(UpdateSignature::ParseHex(good, key.data(), key.size()));
    EXPECT_EQ(UpdateSignature::ToHex(key.data(), key.size()), good);
    EXPECT_FALSE(UpdateSignature::ParseHex(good.substr(1), key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex(good + "a", key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex(std::string(63, 'a') + "g", key.data(), key.size()));
    EXPECT_FALSE(UpdateSignature::ParseHex("", key.data(), key.size()));
}
