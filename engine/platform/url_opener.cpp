#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <utility>

#include "engine/log.h"

extern char** environ;

namespace engine {

bool DesktopUrlOpener::IsAllowed(const std::string& url) {
    auto lower = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool web = lower.starts_with("http://") || lower.starts_with("https://");
    const bool mail = lower.starts_with("mailto:");
    if (!web && !mail) return false;
    const std::size_t rest = web ? url.find("://") + 3 : 7;
    if (url.size() <= rest) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Debug::LogWarning("open url: refused '" + url + "'");
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("open url: xdg-open could not be started");
        return false;
    }
    // Reaps the opener; it touches nothing of the game.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool ScriptedUrlOpener::Open(const std::string& url) {
    opened_.push_back(url);
    return result_;
}

namespace {
std::shared_ptr<IUrlOpener>& Installed() {
    static std::shared_ptr<IUrlOpener> service;
    return service;
}
}  // namespace

IUrlOpener& UrlOpener::Service() {
    auto& s = Installed();
    if (!s) s = std::make_shared<DesktopUrlOpener>();
    return *s;
}

void UrlOpener::SetService(std::shared_ptr<IUrlOpener> service) {
    Installed() = std::move(service);
}

}  // namespace engine
