/*
 * Tests that libcurl is loaded at run time, once per process, and that calls work through the
 * resulting function table. A PUT to a local server exercises the table, and a group of threads
 * checks that they all get the same instance. The remaining tests run in child processes, because
 * what is already mapped or loaded in this one would decide their outcome.
 */
#include "engine/platform/curl_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/web_request.h"
#include "engine/testing/local_http_server.h"

namespace engine::curl {
namespace {

using namespace std::string_literals;
using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;

// Looks for the library in Linux's list of this process's mappings. If the list cannot be opened,
// the text is empty and the answer is false.
bool CurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("/libcurl.so") != std::string::npos;
}

// Curl's write callback. The data has no terminating nul, so its length comes from size * count;
// returning any other number would make curl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

TEST(CurlLibraryTest, GivesEveryFunctionAndCarriesATransferThroughThem) {
    std::string why;
    const CurlLibrary* c = CurlLibrary::Load(&why);
    ASSERT_NE(c, nullptr) << why;
    // Each pointer is paired with its name so that a failure says which function was not bound.
    const std::vector<std::pair<const char*, bool>> bound = {
        {"EasyCleanup", c->EasyCleanup != nullptr},
        {"EasyInit", c->EasyInit != nullptr},
        {"EasyPerform", c->EasyPerform != nullptr},
        {"EasyStrerror", c->EasyStrerror != nullptr},
        {"Free", c->Free != nullptr},
        {"MultiAddHandle", c->MultiAddHandle != nullptr},
        {"MultiCleanup", c->MultiCleanup != nullptr},
        {"MultiInfoRead", c->MultiInfoRead != nullptr},
        {"MultiInit", c->MultiInit != nullptr},
        {"MultiPerform", c->MultiPerform != nullptr},
        {"MultiPoll", c->MultiPoll != nullptr},
        {"MultiRemoveHandle", c->MultiRemoveHandle != nullptr},
        {"MultiWakeup", c->MultiWakeup != nullptr},
        {"SlistAppend", c->SlistAppend != nullptr},
        {"SlistFreeAll", c->SlistFreeAll != nullptr},
        {"Url", c->Url != nullptr},
        {"UrlCleanup", c->UrlCleanup != nullptr},
        {"UrlGet", c->UrlGet != nullptr},
        {"UrlSet", c->UrlSet != nullptr},
        {"EasySetopt", c->EasySetopt != nullptr},
        {"EasyGetinfo", c->EasyGetinfo != nullptr},
    };
    for (const auto& [name, ok] : bound) EXPECT_TRUE(ok) << name;
    EXPECT_EQ(&Curl(), c);

    // Every kind of option value crosses the variadic call intact: a wrong width or kind would
    // show as a wrong method, body, header or status.
    LocalHttpServer server;
    CannedReply reply;
    reply.status = 201;
    reply.body = "made";
    server.Serve("/thing", reply);
    CURL* easy = c->EasyInit();
    ASSERT_NE(easy, nullptr);
    std::string received;
    // The s suffix keeps all 17 bytes; a plain C string would end at the nul after 6.
    const std::string body = "a body\0with a nul"s;
    curl_slist* headers = c->SlistAppend(nullptr, "X-Test: carried");
    ASSERT_NE(headers, nullptr);
    const std::string url = server.Url("/thing");
    EXPECT_EQ(c->SetOption<CURLOPT_URL>(easy, url.c_str()), CURLE_OK);
    // The wildcard turns off proxies for every host, so proxy settings in the environment cannot
    // divert the request from the local server.
    EXPECT_EQ(c->SetOption<CURLOPT_NOPROXY>(easy, "*"), CURLE_OK);
    EXPECT_EQ(c->SetOption<CURLOPT_NOSIGNAL>(easy, 1L), CURLE_OK);
    EXPECT_EQ(c->SetOption<CURLOPT_TIMEOUT_MS>(easy, 10000L), CURLE_OK);
    // POSTFIELDS below would make this a POST; this option replaces the method name while the body
    // is still sent.
    EXPECT_EQ(c->SetOption<CURLOPT_CUSTOMREQUEST>(easy, "PUT"), CURLE_OK);
    // Without an explicit size curl would measure the body with strlen and stop at the nul. The
    // cast matters because a variadic call does not convert the argument to the width curl reads.
    EXPECT_EQ(c->SetOption<CURLOPT_POSTFIELDSIZE_LARGE>(easy, static_cast<curl_off_t>(body.size())),
              CURLE_OK);
    // Curl keeps this pointer without copying the bytes, so the body must outlive EasyPerform.
    EXPECT_EQ(c->SetOption<CURLOPT_POSTFIELDS>(easy, body.data()), CURLE_OK);
    EXPECT_EQ(c->SetOption<CURLOPT_HTTPHEADER>(easy, headers), CURLE_OK);
    EXPECT_EQ(c->SetOption<CURLOPT_WRITEFUNCTION>(easy, &Collect), CURLE_OK);
    EXPECT_EQ(c->SetOption<CURLOPT_WRITEDATA>(easy, static_cast<void*>(&received)), CURLE_OK);
    EXPECT_EQ(c->EasyPerform(easy), CURLE_OK);
    long status = 0;
    EXPECT_EQ(c->GetInfo<CURLINFO_RESPONSE_CODE>(easy, &status), CURLE_OK);
    curl_off_t downloaded = 0;
    EXPECT_EQ(c->GetInfo<CURLINFO_SIZE_DOWNLOAD_T>(easy, &downloaded), CURLE_OK);
    // The handle goes first because it still refers to the header list, which curl does not free
    // itself.
    c->EasyCleanup(easy);
    c->SlistFreeAll(headers);

    EXPECT_EQ(status, 201);
    EXPECT_EQ(downloaded, 4);
    EXPECT_EQ(received, "made");
    auto seen = server.Requests("/thing");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].Header("X-Test"), "carried");
    EXPECT_EQ(c->EasyStrerror(CURLE_COULDNT_CONNECT), std::string("Couldn't connect to server"));
}

TEST(CurlLibraryTest, ThreadsThatStartAndAwaitTheLoadTogetherShareOneLibrary) {
    // Sized before the threads start, so each one writes its own element with no reallocation and
    // no lock.
    std::vector<const CurlLibrary*> got(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&got, i] {
            // Even threads start the load and then wait for it, while odd ones go straight to
            // Load, so both ways in compete.
            if (i % 2 == 0) StartLoading();
            got[i] = CurlLibrary::Load();
        });
    // Joining makes every thread's result visible before the comparisons.
    for (auto& t : threads) t.join();
    ASSERT_NE(got[0], nullptr);
    for (const CurlLibrary* c : got) EXPECT_EQ(c, got[0]);
}

// In a process of its own: the test binary, like the game, must not map libcurl before it loads it.
TEST(CurlLibraryDeathTest, NothingIsMappedUntilTheLoaderRuns) {
    // The threadsafe style runs the binary anew for the child. A plain fork would inherit a
    // libcurl that an earlier test had already mapped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (CurlIsMapped()) {
                // Exit code 1 fails the expectation below, and this message tells an early mapping
                // apart from a failed load.
                std::fputs("mapped before the load\n", stderr);
                std::_Exit(1);
            }
            StartLoading();
            const bool loaded = CurlLibrary::Load() != nullptr;
            std::fprintf(stderr, "loaded %d, mapped %d\n", loaded, CurlIsMapped());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "loaded 1, mapped 1");
}

// A machine without libcurl, or with a file of that name that is not it: requests end with the
// reason and nothing crashes.
TEST(CurlLibraryDeathTest, AMissingOrForeignLibraryFailsRequestsWithTheReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* soname;
        const char* reason;
    };
    // The first name matches no file, so opening it fails; the second is a real library without
    // curl's functions, so the symbol lookup fails. Each reason is only the start of the expected
    // text, since the pattern may match anywhere in the child's output.
    for (const Case& c : {Case{"libcurl-absent.so.4", "libcurl-absent.so.4: cannot open shared object file"},
                          Case{"libz.so.1", "libz.so.1 lacks curl_"}}) {
        SCOPED_TRACE(c.soname);
        // Each case gets its own child, where the substitute name is set before loading starts.
        // The blocking request then shows that the loader's reason reaches the response's error
        // text.
        EXPECT_EXIT(
            {
                UseLibraryForTests(c.soname);
                StartLoading();
                std::string why;
                const bool loaded = CurlLibrary::Load(&why) != nullptr;
                WebRequestSpec spec;
                spec.url = "http://127.0.0.1:9/";
                spec.timeoutSeconds = 10;
                WebResponse r = WebRequests::SendBlocking(spec);
                std::fprintf(stderr, "loaded %d; failed %d: %s\n", loaded,
                             r.result == WebResult::ConnectionError, r.error.c_str());
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0),
            std::string("loaded 0; failed 1: the web worker could not start curl: ") + c.reason);
    }
}

}  // namespace
}  // namespace engine::curl
