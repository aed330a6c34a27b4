/*
 * Reads an install's key pair from a file, makes the file when it is absent, and builds from it a
 * codec that marks what it encrypts. Default asks ForKeysIn, which decodes the file's hexadecimal
 * text and cuts the bytes into key and vector, and keeps the codec in the shared state under a
 * lock. File failures travel up as exceptions until Default catches them and keeps the legacy
 * codec instead. Decryption chooses between the two keys by the mark alone.
 */
#include "core/logic/install_string_crypto.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/logic/aes_string_crypto_state.h"
#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/log.h"

namespace Logic {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;
constexpr char kHex[] = "0123456789abcdef";

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key and the vector, as the file holds them: 96 hexadecimal digits.
std::optional<std::string> FromHex(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // The exact length is also an even one, so text[i + 1] below stays inside the view.
    if (text.size() != 2 * (kKeySize + kIvSize)) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::runtime_error SystemError(const std::string& what, const fs::path& file) {
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

// The file's text, or nothing when there is no file.
std::optional<std::string> ReadKeyFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as no key yet; other failures throw, so that a key that
        // exists but cannot be opened is not taken for absent and replaced.
        if (errno == ENOENT) return std::nullopt;
        throw SystemError("cannot read the key file", file);
    }
    struct stat st {};
    // The mask 077 keeps the group and other bits: mode 0640 leaves 040 and is narrowed, 0600
    // leaves 0 and is not. A failed change is only logged, and the key is still read.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
        engine::Debug::LogWarning("the key file " + file.string() +
                                  " was open to others; it is owner-only now");
        if (::fchmod(fd, 0600) != 0) engine::Debug::LogError("cannot make " + file.string() + " owner-only");
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Writes a new key file whole, owner-only, unless another process made one first; answers the
// file's text either way.
std::string MakeKeyFile(const fs::path& file) {
    unsigned char bytes[kKeySize + kIvSize];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the install's key");
    const std::string text = ToHex(bytes, sizeof bytes) + "\n";
    OPENSSL_cleanse(bytes, sizeof bytes);
    fs::path temporary = file;
    // The temporary stays in the key's own folder, since a hard link cannot cross file systems.
    // The process id keeps processes apart but not threads, so calls within one process must not
    // overlap; Default's lock ensures that for its callers.
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw SystemError("cannot write the key file", temporary);
    // The content is flushed before the link below gives it the final name, so that name does not
    // appear on a half-written key.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        throw SystemError("cannot write the key file", temporary);
    }
    // A link never replaces: of two first starts at once, both end with the one key linked first.
    const bool linked = ::link(temporary.c_str(), file.c_str()) == 0;
    // Saved at once, because the unlink that follows may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!linked) {
        if (linkError != EEXIST) {
            errno = linkError;
            throw SystemError("cannot make the key file", file);
        }
        // Another process linked its key first, so its text is used and the one made here is
        // dropped.
        if (auto other = ReadKeyFile(file)) return *other;
        throw std::runtime_error("the key file " + file.string() + " went away while it was made");
    }
    engine::SyncFolder(file.parent_path());
    return text;
}

}  // namespace

InstallStringCrypto::InstallStringCrypto(std::string encryptKey, std::string iv,
                                         std::shared_ptr<const AesStringCrypto> legacy)
    : current_(std::move(encryptKey), std::move(iv)), legacy_(std::move(legacy)) {}

std::string InstallStringCrypto::Encrypt(std::string_view rawString) const {
    return std::string(Mark) + current_.Encrypt(rawString);
}

std::string InstallStringCrypto::Decrypt(std::string_view encString) const {
    // The mark is cut off before decoding: "k1.QUJD" hands "QUJD" to the install's codec.
    if (encString.starts_with(Mark)) return current_.Decrypt(encString.substr(Mark.size()));
    if (!legacy_)
        throw CryptographicException("a text without the install's mark, and no legacy key to read it");
    return legacy_->Decrypt(encString);
}

bool InstallStringCrypto::IsCurrent(std::string_view encString) const {
    return encString.starts_with(Mark);
}

std::shared_ptr<const InstallStringCrypto> InstallStringCrypto::ForKeysIn(
    const fs::path& folder, std::shared_ptr<const AesStringCrypto> legacy) {
    const fs::path file = folder / KeyFileName;
    std::optional<std::string> text = ReadKeyFile(file);
    std::optional<std::string> bytes = text ? FromHex(*text) : std::nullopt;
    // Present but undecodable. The file must leave its name before MakeKeyFile runs, or the link
    // there would fail with EEXIST and the same bad text would come back. The rename replaces an
    // older file set aside earlier.
    if (text && !bytes) {
        fs::path aside = file;
        aside += ".unreadable";
        engine::Debug::LogError("the key file " + file.string() + " does not read; kept as " +
                                aside.string() + " and made anew");
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec) throw std::runtime_error("cannot keep the unreadable key file aside: " + ec.message());
    }
    if (!bytes) bytes = FromHex(MakeKeyFile(file));
    // Can still be empty here, when MakeKeyFile answered with another process's text and that does
    // not decode.
    if (!bytes) throw std::runtime_error("the key file " + file.string() + " does not read");
    // Bytes 0 to 31 are the key, 32 to 47 the vector.
    return std::make_shared<const InstallStringCrypto>(bytes->substr(0, kKeySize), bytes->substr(kKeySize),
                                                       std::move(legacy));
}

std::shared_ptr<const IStringCrypto> AesStringCrypto::Default() {
    std::shared_ptr<const AesStringCrypto> legacy = Legacy();
    detail::LegacyKeys& d = detail::TheLegacyKeys();
    std::lock_guard guard(d.lock);
    d.used = true;
    // Set by the first call, whichever codec it ended with, so a fallback to the legacy codec is
    // not retried while it stays set.
    if (d.install) return d.install;
    try {
        d.install = InstallStringCrypto::ForKeysIn(engine::AppPaths::KeysPath(), legacy);
    } catch (const std::exception& e) {
        // Still readable and writable; the records written so are rewritten once a key can be kept.
        engine::Debug::LogError(
            std::string("no key of this install, the stores write with the legacy key: ") + e.what());
        d.install = legacy;
    }
    return d.install;
}

}  // namespace Logic
