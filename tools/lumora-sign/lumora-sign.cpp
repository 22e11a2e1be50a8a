// Signs update downloads and keeps the publisher's key pair.
//
//   lumora-sign keygen SECRET_FILE PUBLIC_FILE    new key pair (refuses to overwrite a key)
//   lumora-sign public SECRET_FILE                print the public key (hex)
//   lumora-sign sign --version TEXT [--platform P] SECRET_FILE PROGRAM OUTPUT
//                                                 write OUTPUT = PROGRAM + trailer signed for that
//                                                 version and platform (default: this build's)
//   lumora-sign verify PUBLIC_HEX PROGRAM         exit 0 only for a valid signature; prints what
//                                                 was signed
//   lumora-sign dev-key KEY_DIR HEADER            the build's development key: reuse or make
//                                                 KEY_DIR/update-signing.key, write HEADER; a key
//                                                 file that cannot be read stops it
#include "update/SignatureTrailer.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace UpdateSignature;

namespace {

struct FileCloser
{
    // std::unique_ptr never calls its deleter on a null pointer, so fclose only sees files that
    // were opened.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads the whole file; a missing file gives empty text. Trailing line breaks, carriage returns
// and spaces are stripped, so a key written with "\n" parses, while leading whitespace stays and
// makes parsing fail.
std::string ReadTrimmed(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}

// Succeeds only when the trimmed text is exactly the hex form of key.size() bytes.
bool ReadSecretKey(const std::string& path, SecretKey& key)
{
    return ParseHex(ReadTrimmed(path), key.data(), key.size());
}

// A libsodium Ed25519 secret key carries the public half, and crypto_sign_ed25519_sk_to_pk copies
// it out.
PublicKey PublicOf(const SecretKey& secret)
{
    PublicKey pub{};
    crypto_sign_ed25519_sk_to_pk(pub.data(), secret.data());
    return pub;
}

// The secret half is readable by its owner only, and an existing key is never replaced.
bool WriteNewSecretFile(const std::string& path, const std::string& text)
{
#ifdef _WIN32
    // The "x" mode makes fopen fail when the file already exists.
    FilePtr file(std::fopen(path.c_str(), "wbx"));
#else
    // O_CREAT with O_EXCL fails on an existing path, O_NOFOLLOW refuses a symbolic link there, and
    // 0600 limits the file to its owner, subject to the umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    FilePtr file(fd >= 0 ? ::fdopen(fd, "wb") : nullptr);
    // If fdopen fails, nothing owns the descriptor, so it is closed here; otherwise the FilePtr
    // closes it through fclose.
    if (fd >= 0 && !file)
        ::close(fd);
#endif
    // Success needs every byte written and flushed; a short write still leaves the file behind.
    return file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
           std::fflush(file.get()) == 0;
}

bool WriteText(const std::string& path, const std::string& text)
{
    // Unlike the secret file, this truncates and overwrites an existing file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// The secret file is written first with exclusive creation, so an existing secret makes key
// generation fail before the public file is touched. The secret is wiped from memory either way.
bool GenerateKeyPair(const std::string& secretPath, const std::string& publicPath)
{
    PublicKey pub{};
    SecretKey secret{};
    crypto_sign_keypair(pub.data(), secret.data());
    const bool ok = WriteNewSecretFile(secretPath, ToHex(secret.data(), secret.size()) + "\n") &&
                    WriteText(publicPath, ToHex(pub.data(), pub.size()) + "\n");
    sodium_memzero(secret.data(), secret.size());
    return ok;
}

// Produces a C header that defines the public key's hex text as a macro.
std::string KeyHeader(const PublicKey& pub)
{
    return "#pragma once\n"
           "// Made by the build from its development key pair; the secret half stays in the build folder.\n"
           "#define LUMORA_UPDATE_PUBLIC_KEY_HEX \"" +
           ToHex(pub.data(), pub.size()) + "\"\n";
}

// A readable existing key is reused, an unreadable one stops the command with 1, and a missing one
// is generated. Every successful path rewrites the public file and the header from the secret key,
// so both always match it.
int DevKey(const std::string& dir, const std::string& headerPath)
{
#ifdef _WIN32
    ::_mkdir(dir.c_str());
#else
    ::mkdir(dir.c_str(), 0700);
#endif
    const std::string secretPath = dir + "/update-signing.key";
    const std::string publicPath = dir + "/update-signing.pub";
    SecretKey secret{};
    struct stat existing;
    // stat is used only to test whether the file is present; a present file that does not parse is
    // left untouched.
    const bool present = ::stat(secretPath.c_str(), &existing) == 0;
    if (present && !ReadSecretKey(secretPath, secret))
    {
        // Perhaps the only copy of a key that signed releases: it is never thrown away.
        std::cerr << "lumora-sign: " << secretPath << " exists but holds no readable secret key; "
                  << "repair or move it away by hand\n";
        return 1;
    }
    if (!present)
    {
        // Reads the new key back, so the public key is derived from the file as stored.
        if (!GenerateKeyPair(secretPath, publicPath) || !ReadSecretKey(secretPath, secret))
        {
            std::cerr << "lumora-sign: cannot make the development key in " << dir << "\n";
            return 1;
        }
    }
    const PublicKey pub = PublicOf(secret);
    sodium_memzero(secret.data(), secret.size());
    if (!WriteText(publicPath, ToHex(pub.data(), pub.size()) + "\n") || !WriteText(headerPath, KeyHeader(pub)))
    {
        std::cerr << "lumora-sign: cannot write " << headerPath << "\n";
        return 1;
    }
    return 0;
}

// Checks the head, reads the key and opens the program before any output exists, then writes
// OUTPUT.partial and renames it, so OUTPUT appears only when fully written. Any failure returns 1.
int Sign(const SignedHead& head, const std::string& secretPath, const std::string& programPath,
         const std::string& outputPath)
{
    std::string headError;
    if (!CheckHead(head, headError))
    {
        std::cerr << "lumora-sign: " << headError << "\n";
        return 1;
    }
    SecretKey secret{};
    if (!ReadSecretKey(secretPath, secret))
    {
        std::cerr << "lumora-sign: " << secretPath << " holds no secret key\n";
        return 1;
    }
    FilePtr program(std::fopen(programPath.c_str(), "rb"));
    if (!program)
    {
        std::cerr << "lumora-sign: cannot open " << programPath << "\n";
        return 1;
    }
    // After a failed run the partial file is removed and any OUTPUT already present is kept,
    // except on Windows once writing has succeeded, where OUTPUT is removed before the rename.
    const std::string partial = outputPath + ".partial";
    std::string error;
    bool ok = false;
    {
        // The inner scope closes the output file, flushing it, before the rename.
        FilePtr out(std::fopen(partial.c_str(), "wb"));
        ok = out && WriteSignedCopy(program.get(), out.get(), secret, head, error);
        if (!out)
            error = "cannot create " + partial;
    }
    sodium_memzero(secret.data(), secret.size());
#ifdef _WIN32
    // Windows' rename does not replace an existing file.
    if (ok)
        std::remove(outputPath.c_str());
#endif
    if (!ok || std::rename(partial.c_str(), outputPath.c_str()) != 0)
    {
        std::remove(partial.c_str());
        std::cerr << "lumora-sign: " << (error.empty() ? "cannot write " + outputPath : error) << "\n";
        return 1;
    }
#ifndef _WIN32
    // Copies the program's permission bits: a 0755 program gives a 0755 output. When stat fails,
    // the output keeps its default mode.
    struct stat info;
    if (::stat(programPath.c_str(), &info) == 0)
        ::chmod(outputPath.c_str(), info.st_mode & 0777);
#endif
    return 0;
}

// Exits with 2 for a malformed key, 1 for any verdict but Valid, and 0 otherwise. The verdict name
// is printed whenever the key parses; a program that cannot be opened reaches the verifier as a
// null handle.
int Verify(const std::string& publicHex, const std::string& programPath)
{
    PublicKey pub{};
    if (!ParseHex(publicHex, pub.data(), pub.size()))
    {
        std::cerr << "lumora-sign: not a public key: " << publicHex << "\n";
        return 2;
    }
    FilePtr program(std::fopen(programPath.c_str(), "rb"));
    SignedHead head;
    const Verdict verdict = VerifySignedFile(program.get(), pub, &head);
    std::cout << VerdictName(verdict) << "\n";
    if (verdict != Verdict::Valid)
        return 1;
    std::cout << "product: " << head.product << "\nplatform: " << head.platform << "\nversion: " << head.version
              << "\n";
    return 0;
}

// "sign" with its options: --version is required, --platform defaults to this build's.
int SignCommand(int argc, char** argv)
{
    SignedHead head{kProduct, BuildPlatform(), ""};
    bool versionGiven = false;
    int i = 2;
    // Options come in pairs from argv[2] onward. The loop stops at the first argument not starting
    // with "--" or when no value follows one; an unknown option returns -1.
    for (; i + 1 < argc && std::string(argv[i]).rfind("--", 0) == 0; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--version")
            head.version = argv[i + 1], versionGiven = true;
        else if (option == "--platform")
            head.platform = argv[i + 1];
        else
            return -1;
    }
    // Exactly three positional arguments must remain. For "sign --version 2.0.2 KEY PROG OUT",
    // argc is 7, i ends at 4, and 7 - 4 = 3.
    if (!versionGiven || argc - i != 3)
        return -1;
    return Sign(head, argv[i], argv[i + 1], argv[i + 2]);
}

int Usage()
{
    std::cerr << "usage: lumora-sign keygen SECRET_FILE PUBLIC_FILE\n"
                 "       lumora-sign public SECRET_FILE\n"
                 "       lumora-sign sign --version TEXT [--platform P] SECRET_FILE PROGRAM OUTPUT\n"
                 "       lumora-sign verify PUBLIC_HEX PROGRAM\n"
                 "       lumora-sign dev-key KEY_DIR HEADER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // libsodium must be initialised before any key or signing call; if that fails, the tool exits
    // with 1.
    if (sodium_init() < 0)
        return 1;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "keygen" && argc == 4)
    {
        if (GenerateKeyPair(argv[2], argv[3]))
            return 0;
        std::cerr << "lumora-sign: cannot create " << argv[2] << " (an existing key is never replaced)\n";
        return 1;
    }
    if (mode == "public" && argc == 3)
    {
        SecretKey secret{};
        if (!ReadSecretKey(argv[2], secret))
            return 1;
        const PublicKey pub = PublicOf(secret);
        sodium_memzero(secret.data(), secret.size());
        std::cout << ToHex(pub.data(), pub.size()) << "\n";
        return 0;
    }
    if (mode == "sign")
    {
        const int result = SignCommand(argc, argv);
        // -1 means bad sign syntax and falls through to the usage text; the results of Sign
        // itself, 0 or 1, are returned.
        if (result >= 0)
            return result;
    }
    if (mode == "verify" && argc == 4)
        return Verify(argv[2], argv[3]);
    if (mode == "dev-key" && argc == 4)
        return DevKey(argv[2], argv[3]);
    // Any unknown mode or wrong argument count ends here with exit code 2.
    return Usage();
}
