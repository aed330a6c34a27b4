#include "ads/events/c_http_download_utils.h"

#include <curl/curl.h>
#include <pthread.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "ads/events/ad_helper_log.h"
#include "engine/exception_text.h"

namespace com::plovra::helper {

namespace {

std::size_t WriteChunk(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

}  // namespace

void CHttpDownloadUtils::DownloadSync(const std::string& url, const std::string& storePath,
                                      const std::string& tmpFilePath,
                                      const std::function<void()>& completeAction) {
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    try {
        std::error_code ignored;
        std::filesystem::remove(tmpFilePath, ignored);
        curl = curl_easy_init();
        if (!curl) throw std::runtime_error("could not create the request");
        file = std::fopen(tmpFilePath.c_str(), "w+b");
        if (!file) throw std::runtime_error("cannot open " + tmpFilePath);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteChunk);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        const CURLcode rc = curl_easy_perform(curl);
        if (rc != CURLE_OK) throw std::runtime_error(curl_easy_strerror(rc));
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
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
    if (curl) curl_easy_cleanup(curl);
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
