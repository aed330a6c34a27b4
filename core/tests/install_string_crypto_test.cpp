// The install's key file: made once, owner-only, shared by every codec of the install, and no
// other install's key reads what it wrote.
#include "core/logic/install_string_crypto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::AesStringCrypto;
using Logic::InstallStringCrypto;

TEST(InstallStringCrypto, EachInstallReadsOnlyWhatItsOwnKeyWrote) {
    corvane::testing::TempDir temp{"install-key"};
    const fs::path mine = temp.Path() / "mine";
    const fs::path other = temp.Path() / "other";
    fs::create_directories(mine);
    fs::create_directories(other);
    // Both installs get the same legacy codec, so a difference in what they can read comes from
    // their key files.
    auto legacy = AesStringCrypto::Legacy();
    auto codec = InstallStringCrypto::ForKeysIn(mine, legacy);
    const std::string text = codec->Encrypt("the session secret");
    EXPECT_TRUE(text.starts_with(InstallStringCrypto::Mark));
    EXPECT_TRUE(codec->IsCurrent(text));
    // Compared for equality, so one extra group or other bit fails the check.
    EXPECT_EQ(fs::status(mine / "storage.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A later start reads the same key.
    EXPECT_EQ(InstallStringCrypto::ForKeysIn(mine, legacy)->Decrypt(text), "the session secret");
    // The other folder has no key yet, so this call makes one there. A text from a foreign key
    // throws and does not come back as garbled text.
    EXPECT_THROW(InstallStringCrypto::ForKeysIn(other, legacy)->Decrypt(text), Logic::CryptographicException);
    // What an earlier build wrote reads with the legacy pair and is not current.
    const std::string old = legacy->Encrypt("from before");
    // Readable and current are separate answers: the codec decrypts this text below but does not
    // count it as current, so a caller can pick out texts to encrypt again.
    EXPECT_FALSE(codec->IsCurrent(old));
    EXPECT_EQ(codec->Decrypt(old), "from before");
}

TEST(InstallStringCrypto, AKeyFileOpenToOthersIsClosedAndAnUnreadableOneKeptAside) {
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"install-key"};
    const fs::path folder = temp.Path();
    auto first = InstallStringCrypto::ForKeysIn(folder, AesStringCrypto::Legacy());
    const std::string text = first->Encrypt("x");
    // Widens the file to group and others. Loading has to narrow it again without making a new
    // key, or the text from before would no longer decrypt.
    fs::permissions(folder / "storage.key", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(InstallStringCrypto::ForKeysIn(folder, AesStringCrypto::Legacy())->Decrypt(text), "x");
    EXPECT_EQ(fs::status(folder / "storage.key").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // This content cannot serve as a key. The next load moves it aside unchanged and makes a new
    // key, so the old bytes can still be recovered by hand.
    corvane::testing::WriteFile(folder / "storage.key", "not a key\n");
    auto remade = InstallStringCrypto::ForKeysIn(folder, AesStringCrypto::Legacy());
    EXPECT_EQ(corvane::testing::ReadFile(folder / "storage.key.unreadable"), "not a key\n");
    // A round trip through the remade codec shows that the replacement key works.
    EXPECT_EQ(remade->Decrypt(remade->Encrypt("y")), "y");
}

}  // namespace
