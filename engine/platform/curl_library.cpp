#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/dynamic_library.h"

namespace engine::curl {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

struct State {
    std::once_flag started;
    std::mutex mutex;
    std::condition_variable finished;
    bool threadStarted = false;
    bool begun = false;
    bool done = false;
    bool ok = false;
    std::string why;
    std::string soname = kSoname;
    CurlLibrary library;
};

// Never destroyed: a load that is still running when the process ends must find it intact.
State& Shared() {
    static State* state = new State();
    return *state;
}

using dynamic_library::Bind;

bool BindAll(void* handle, CurlLibrary& l, const std::string& soname, std::string& why) {
    bool ok = true;
    ok &= Bind(handle, l.EasyCleanup, "curl_easy_cleanup", soname, why);
    ok &= Bind(handle, l.EasyInit, "curl_easy_init", soname, why);
    ok &= Bind(handle, l.EasyPerform, "curl_easy_perform", soname, why);
    ok &= Bind(handle, l.EasyStrerror, "curl_easy_strerror", soname, why);
    ok &= Bind(handle, l.Free, "curl_free", soname, why);
    ok &= Bind(handle, l.MultiAddHandle, "curl_multi_add_handle", soname, why);
    ok &= Bind(handle, l.MultiCleanup, "curl_multi_cleanup", soname, why);
    ok &= Bind(handle, l.MultiInfoRead, "curl_multi_info_read", soname, why);
    ok &= Bind(handle, l.MultiInit, "curl_multi_init", soname, why);
    ok &= Bind(handle, l.MultiPerform, "curl_multi_perform", soname, why);
    ok &= Bind(handle, l.MultiPoll, "curl_multi_poll", soname, why);
    ok &= Bind(handle, l.MultiRemoveHandle, "curl_multi_remove_handle", soname, why);
    ok &= Bind(handle, l.MultiWakeup, "curl_multi_wakeup", soname, why);
    ok &= Bind(handle, l.SlistAppend, "curl_slist_append", soname, why);
    ok &= Bind(handle, l.SlistFreeAll, "curl_slist_free_all", soname, why);
    ok &= Bind(handle, l.Url, "curl_url", soname, why);
    ok &= Bind(handle, l.UrlCleanup, "curl_url_cleanup", soname, why);
    ok &= Bind(handle, l.UrlGet, "curl_url_get", soname, why);
    ok &= Bind(handle, l.UrlSet, "curl_url_set", soname, why);
    ok &= Bind(handle, l.EasySetopt, "curl_easy_setopt", soname, why);
    ok &= Bind(handle, l.EasyGetinfo, "curl_easy_getinfo", soname, why);
    return ok;
}

void Run(State& s) {
    std::string soname;
    {
        std::lock_guard lock(s.mutex);
        s.begun = true;
        soname = s.soname;
    }
    CurlLibrary library;
    std::string why;
    bool ok = false;
    // Bound at once, all of it, while the caller is still free to do other work. Never closed:
    // curl's TLS library keeps its state for the whole process.
    if (void* handle = dynamic_library::Open(soname, why)) {
        decltype(&::curl_global_init) globalInit = nullptr;
        ok = BindAll(handle, library, soname, why) &&
             Bind(handle, globalInit, "curl_global_init", soname, why);
        if (ok) {
            // Done here, once, before any user can reach the library: curl_global_init is not
            // safe against other threads' use of curl.
            if (CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
                ok = false;
                why = soname + " could not start: " + library.EasyStrerror(rc);
            }
            // OpenSSL's start leaves state on the thread that ran it which the thread's end
            // does not free; let go of it now (it is made again if this thread needs it).
            if (auto stop = reinterpret_cast<void (*)()>(dlsym(handle, "OPENSSL_thread_stop"))) stop();
        } else {
            dlclose(handle);
        }
    }
    {
        std::lock_guard lock(s.mutex);
        if (ok) s.library = library;
        s.ok = ok;
        s.why = std::move(why);
        s.done = true;
    }
    s.finished.notify_all();
}

void WaitUntilLoaded() {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    s.finished.wait(lock, [&s] { return s.done; });
}

}  // namespace

void StartLoading() {
    State& s = Shared();
    try {
        std::call_once(s.started, [&s] {
            std::thread([&s] { Run(s); }).detach();
            std::lock_guard lock(s.mutex);
            s.threadStarted = true;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first use loads it instead.
    }
}

BackgroundLoad::~BackgroundLoad() {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    s.finished.wait(lock, [&s] { return !s.threadStarted || s.done; });
}

const CurlLibrary* CurlLibrary::Load(std::string* why) {
    State& s = Shared();
    std::call_once(s.started, [&s] { Run(s); });
    WaitUntilLoaded();
    std::lock_guard lock(s.mutex);
    if (!s.ok && why) *why = s.why;
    return s.ok ? &s.library : nullptr;
}

void UseLibraryForTests(std::string soname) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (s.begun) throw std::logic_error("libcurl is already loading");
    s.soname = std::move(soname);
}

const CurlLibrary& Curl() {
    const CurlLibrary* library = CurlLibrary::Load();
    if (!library) throw std::logic_error("libcurl is used before it was loaded");
    return *library;
}

}  // namespace engine::curl
