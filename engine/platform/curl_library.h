#pragma once
// libcurl, loaded with dlopen rather than linked: it pulls in some twenty-five libraries (TLS,
// IDN, LDAP, Kerberos, SSH, compressors) whose mapping and symbol binding would otherwise be paid
// before main runs. The program starts the load on a thread of its own as it starts, so that work
// overlaps the launch; the first transfer waits for it only if it is not done yet.
// Only for .cpp files: curl's header stays out of every public header.
#include <curl/curl.h>

#include <string>
#include <type_traits>

#include "engine/platform/curl_loading.h"

namespace engine::curl {

struct CurlLibrary {
    decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&::curl_easy_init) EasyInit = nullptr;
    decltype(&::curl_easy_perform) EasyPerform = nullptr;
    decltype(&::curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&::curl_free) Free = nullptr;
    decltype(&::curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&::curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&::curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&::curl_multi_init) MultiInit = nullptr;
    decltype(&::curl_multi_perform) MultiPerform = nullptr;
    decltype(&::curl_multi_poll) MultiPoll = nullptr;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&::curl_multi_wakeup) MultiWakeup = nullptr;
    decltype(&::curl_slist_append) SlistAppend = nullptr;
    decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&::curl_url) Url = nullptr;
    decltype(&::curl_url_cleanup) UrlCleanup = nullptr;
    decltype(&::curl_url_get) UrlGet = nullptr;
    decltype(&::curl_url_set) UrlSet = nullptr;
    // Variadic: called through SetOption and GetInfo, which check the argument's type.
    decltype(&::curl_easy_setopt) EasySetopt = nullptr;
    decltype(&::curl_easy_getinfo) EasyGetinfo = nullptr;

    // curl reads the value with va_arg as the type the option's number range names: an int
    // where a long belongs, or a function where data belongs, would be read wrong, silently.
    template <CURLoption Option, typename T>
    CURLcode SetOption(CURL* easy, T value) const {
        constexpr int kind = Option / 10000 * 10000;
        if constexpr (kind == CURLOPTTYPE_LONG) {
            static_assert(std::is_same_v<T, long>, "this option takes a long");
        } else if constexpr (kind == CURLOPTTYPE_OBJECTPOINT) {
            static_assert(std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>,
                          "this option takes a data pointer");
        } else if constexpr (kind == CURLOPTTYPE_FUNCTIONPOINT) {
            static_assert(std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>,
                          "this option takes a function pointer");
        } else if constexpr (kind == CURLOPTTYPE_OFF_T) {
            static_assert(std::is_same_v<T, curl_off_t>, "this option takes a curl_off_t");
        } else {
            static_assert(kind == CURLOPTTYPE_BLOB && std::is_same_v<T, curl_blob*>,
                          "this option takes a curl_blob pointer");
        }
        return EasySetopt(easy, Option, value);
    }

    template <CURLINFO Info, typename T>
    CURLcode GetInfo(CURL* easy, T* out) const {
        constexpr int kind = Info & CURLINFO_TYPEMASK;
        if constexpr (kind == CURLINFO_LONG) {
            static_assert(std::is_same_v<T, long>, "this information is a long");
        } else if constexpr (kind == CURLINFO_STRING) {
            static_assert(std::is_same_v<T, char*>, "this information is a char*");
        } else if constexpr (kind == CURLINFO_DOUBLE) {
            static_assert(std::is_same_v<T, double>, "this information is a double");
        } else if constexpr (kind == CURLINFO_OFF_T) {
            static_assert(std::is_same_v<T, curl_off_t>, "this information is a curl_off_t");
        } else if constexpr (kind == CURLINFO_SOCKET) {
            static_assert(std::is_same_v<T, curl_socket_t>, "this information is a curl_socket_t");
        } else {
            static_assert(kind == CURLINFO_PTR && std::is_pointer_v<T>, "this information is a pointer");
        }
        return EasyGetinfo(easy, Info, out);
    }

    // The library, loaded once (by StartLoading's thread or here) and kept until exit, with
    // curl_global_init done; waits while another thread loads it. Null, with why, when it is not
    // installed, lacks a function or cannot start. Any thread.
    static const CurlLibrary* Load(std::string* why = nullptr);
};

// The loaded library; only for code that has had Load succeed.
const CurlLibrary& Curl();

}  // namespace engine::curl
