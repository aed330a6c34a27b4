#include "ads/events/c_http_download_utils.h"

#include <pthread.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "ads/events/ad_helper_log.h"
#include "engine/exception_text.h"
#include "engine/platform/curl_library.h"

namespace com::plovra::helper {

namespace {

std::size_t WriteChunk(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

}  // namespace

void CHttpDownloadUtils::DownloadSync(const std::string& url, const std::string& storePath,
                                      const std::string& tmpFilePath,
                                      const std::function<void()>& completeAction) {
    const engine::curl::CurlLibrary* c = nullptr;
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    try {
        std::string why;
        c = engine::curl::CurlLibrary::Load(&why);
        if (!c) throw std::runtime_error(why);
        std::error_code ignored;
        std::filesystem::remove(tmpFilePath, ignored);
        curl = c->EasyInit();
        if (!curl) throw std::runtime_error("could not create the request");
        file = std::fopen(tmpFilePath.c_str(), "w+b");
        if (!file) throw std::runtime_error("cannot open " + tmpFilePath);
        c->SetOption<CURLOPT_URL>(curl, url.c_str());
        c->SetOption<CURLOPT_NOPROXY>(curl, "*");
        c->SetOption<CURLOPT_NOSIGNAL>(curl, 1L);
        c->SetOption<CURLOPT_PROTOCOLS_STR>(curl, "http,https");
        c->SetOption<CURLOPT_WRITEFUNCTION>(curl, &WriteChunk);
        c->SetOption<CURLOPT_WRITEDATA>(curl, static_cast<void*>(file));
        const CURLcode rc = c->EasyPerform(curl);
        if (rc != CURLE_OK) throw std::runtime_error(c->EasyStrerror(rc));
        long status = 0;
        c->GetInfo<CURLINFO_RESPONSE_CODE>(curl, &status);
        if (status < 200 || status > 299) throw std::runtime_error("HTTP status " + std::to_string(status));
        const bool flushed = std::fflush(file) == 0;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        if (!flushed || !closed) throw std::runtime_error("cannot write " + tmpFilePath);
        // rename() replaces the target in one step.
        std::filesystem::rename(tmpFilePath, storePath);
        if (completeAction) completeAction();
    } catch (...) {
        AdHelperLog::W("DownloadSync error: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (curl) c->EasyCleanup(curl);
    if (file && std::fclose(file) != 0)
        AdHelperLog::W("DownloadSync close fs error: cannot close " + tmpFilePath);
}

void CHttpDownloadUtils::DownloadAsync(const std::string& url, const std::string& storePath,
                                       const std::string& tmpFilePath, std::function<void()> completeAction) {
    std::thread worker([url, storePath, tmpFilePath, completeAction = std::move(completeAction)] {
        DownloadSync(url, storePath, tmpFilePath, completeAction);
    });
    pthread_setname_np(worker.native_handle(), "CHttpDownloadTh");
    worker.detach();
}

}  // namespace com::plovra::helper
