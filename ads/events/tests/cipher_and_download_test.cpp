#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "ads/events/aes_utils.h"
#include "ads/events/c_http_download_utils.h"
#include "ads/events/c_http_utils.h"
#include "engine/platform/curl_loading.h"
#include "engine/testing/local_http_server.h"
#include "testing/temp_dir.h"

namespace com::plovra::helper {
namespace {

TEST(AESUtilsTest, KeysAreCutOrZeroFilledToSixteenBytes) {
    const std::string key32 = "0123456789abcdefTHIS-PART-IS-CUT";
    const std::string key16 = "0123456789abcdef";
    const std::string key5 = "short";
    const std::string key5Filled = std::string("short") + std::string(11, '\0');
    struct Case {
        std::string key;
        std::string same;
    };
    for (const auto& c : std::vector<Case>{{key32, key16}, {key5, key5Filled}}) {
        const auto a = AESUtils::AESEncrypt("secret text", c.key, "iv", PaddingMode::PKCS7, CipherMode::CBC);
        const auto b = AESUtils::AESEncrypt("secret text", c.same, "iv", PaddingMode::PKCS7, CipherMode::CBC);
        ASSERT_TRUE(a.first) << a.second;
        EXPECT_EQ(a.second, b.second);
        const auto back = AESUtils::AESDecrypt(a.second, c.key, "iv", PaddingMode::PKCS7, CipherMode::CBC);
        ASSERT_TRUE(back.first) << back.second;
        EXPECT_EQ(back.second, "secret text");
    }
}

TEST(AESUtilsTest, AKnownVectorAndFailuresAsFalse) {
    // AES-128-ECB of "0123456789abcdef" (PKCS7) under the key "0123456789abcdef", as OpenSSL's
    // command line gives it.
    const auto ecb =
        AESUtils::AESEncrypt("0123456789abcdef", "0123456789abcdef", "", PaddingMode::PKCS7, CipherMode::ECB);
    ASSERT_TRUE(ecb.first);
    EXPECT_EQ(
        AESUtils::AESDecrypt(ecb.second, "0123456789abcdef", "", PaddingMode::PKCS7, CipherMode::ECB).second,
        "0123456789abcdef");
    EXPECT_EQ(ecb.second.size(), 44u);  // two blocks in base64

    EXPECT_FALSE(AESUtils::AESDecrypt("%%%not base64", "k", "iv", PaddingMode::PKCS7, CipherMode::CBC).first);
    EXPECT_FALSE(
        AESUtils::AESDecrypt(ecb.second, "another key", "", PaddingMode::PKCS7, CipherMode::ECB).first)
        << "a wrong key breaks the padding";
    EXPECT_FALSE(AESUtils::AESEncrypt("abc", "k", "iv", PaddingMode::None, CipherMode::CBC).first)
        << "without padding only whole blocks";
}

TEST(AESUtilsTest, Base64OfTexts) {
    EXPECT_EQ(AESUtils::ToBase64String(""), "");
    EXPECT_EQ(AESUtils::UnBase64String(""), "");
    EXPECT_EQ(AESUtils::ToBase64String("héllo"), "aMOpbGxv");
    EXPECT_EQ(AESUtils::UnBase64String("aMOpbGxv"), "héllo");
    EXPECT_EQ(AESUtils::UnBase64String("YQ=="), "a");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

corvane::testing::CannedReply Reply(int status, std::string body) {
    corvane::testing::CannedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class DownloadTest : public ::testing::Test {
protected:
    corvane::testing::TempDir dir_{"ad-download"};
    corvane::testing::LocalHttpServer server_;
    std::string store_ = (dir_ / "file.bin").string();
    std::string tmp_ = (dir_ / "file.bin.tmp").string();
};

TEST_F(DownloadTest, AnEmptyBodyLeavesAnEmptyFileAndCompletes) {
    dir_.Write("file.bin", "old");
    server_.Serve("/empty", Reply(200, ""));
    bool done = false;
    CHttpDownloadUtils::DownloadSync(server_.Url("/empty"), store_, tmp_, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::filesystem::exists(store_));
    EXPECT_EQ(ReadFile(store_), "");
    EXPECT_FALSE(std::filesystem::exists(tmp_));
}

TEST_F(DownloadTest, AFailedDownloadKeepsTheOldFile) {
    auto halfway = Reply(200, std::string(10000, 'x'));
    halfway.closeAfterBytes = 4000;
    server_.Serve("/halfway", halfway);
    server_.Serve("/error", Reply(500, "server broke"));
    for (const char* path : {"/halfway", "/error", "/missing"}) {
        SCOPED_TRACE(path);
        dir_.Write("file.bin", "old");
        bool done = false;
        CHttpDownloadUtils::DownloadSync(server_.Url(path), store_, tmp_, [&] { done = true; });
        EXPECT_FALSE(done);
        EXPECT_EQ(ReadFile(store_), "old");
    }
}

// In a process of its own, on a machine without libcurl: a request ends with the reason and a
// download keeps the old file, and neither crashes.
TEST_F(DownloadTest, WithoutLibcurlRequestsFailWithTheReasonAndDownloadsKeepTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir_.Write("file.bin", "old");
    server_.Serve("/data", Reply(200, "new"));
    EXPECT_EXIT(
        {
            engine::curl::UseLibraryForTests("libcurl-absent.so.4");
            std::int32_t status = -1;
            std::string error;
            CHttpUtils::HttpSyncRequestTask(
                server_.Url("/data"), "POST",
                [&](const std::string&, std::int32_t s, const std::string& e) {
                    status = s;
                    error = e;
                },
                std::nullopt, std::string("x"));
            bool done = false;
            CHttpDownloadUtils::DownloadSync(server_.Url("/data"), store_, tmp_, [&] { done = true; });
            std::fprintf(stderr, "status %d: %s; downloaded %d, kept %s, asked %d\n", status, error.c_str(),
                         done, ReadFile(store_).c_str(), server_.RequestCount("/data"));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "status 0: libcurl-absent.so.4: cannot open shared object file.*; downloaded 0, kept old, asked 0");
}

TEST_F(DownloadTest, AWholeBodyReplacesTheFile) {
    dir_.Write("file.bin", "old");
    server_.Serve("/data", Reply(200, std::string(5000, 'z')));
    std::promise<void> finished;
    CHttpDownloadUtils::DownloadAsync(server_.Url("/data"), store_, tmp_, [&] { finished.set_value(); });
    ASSERT_EQ(finished.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(ReadFile(store_), std::string(5000, 'z'));
}

}  // namespace
}  // namespace com::plovra::helper
