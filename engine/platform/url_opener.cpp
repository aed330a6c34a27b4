/*
 * Decides whether an address may leave the game and, if so, starts xdg-open on it as a separate
 * process. UrlOpener keeps one shared service: Service() makes the desktop one on first use, and
 * SetService swaps it for another. The desktop service checks each address with IsAllowed before
 * it spawns, while the scripted one records the address and returns a preset result.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/app_paths.h"
#include "engine/log.h"

extern char** environ;

namespace engine {
namespace {

// A "file://" address of an existing page (.html) inside the content folder, links resolved; no
// escapes, query or fragment, so the path checked is the path opened.
bool IsPackagedPage(const std::string& url) {
    namespace fs = std::filesystem;
    const std::string path = url.substr(7);
    if (path.empty() || path.front() != '/' || path.find_first_of("%?#\\") != std::string::npos) return false;
    std::error_code ec;
    const fs::path page = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(page, ec)) return false;
    auto extension = page.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension != ".html" && extension != ".htm") return false;
    const fs::path content = fs::canonical(AppPaths::ContentPath(), ec);
    if (ec) return false;
    const auto [contentEnd, pageAt] = std::mismatch(content.begin(), content.end(), page.begin(), page.end());
    return contentEnd == content.end() && pageAt != page.end();
}

}  // namespace

bool DesktopUrlOpener::IsAllowed(const std::string& url) {
    auto lower = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.starts_with("file://"))
        return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }) &&
               IsPackagedPage(url);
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
    // A reference taken earlier from Service() is valid only while something still owns the old
    // service.
    Installed() = std::move(service);
}

}  // namespace engine
