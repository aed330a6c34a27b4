#pragma once
// Opening an address outside the game (a store page, a web page). The desktop service hands
// web and mail addresses and the content folder's pages to xdg-open, never through a shell; tests install a
// ScriptedUrlOpener.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Whether the address was handed on.
    virtual bool Open(const std::string& url) = 0;
};

class DesktopUrlOpener final : public IUrlOpener {
public:
    // http, https and mailto addresses without spaces or control characters, and "file://"
    // addresses of .html pages inside the content folder: anything else (other files, scripts,
    // option-like text) could make the opener do more than show a page.
    static bool IsAllowed(const std::string& url);
    bool Open(const std::string& url) override;
};

class ScriptedUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    void SetResult(bool result) { result_ = result; }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    bool result_ = true;
    std::vector<std::string> opened_;
};

// Main thread.
class UrlOpener {
public:
    // A DesktopUrlOpener until SetService; null brings it back.
    static IUrlOpener& Service();
    static void SetService(std::shared_ptr<IUrlOpener> service);
    static bool Open(const std::string& url) { return Service().Open(url); }
};

}  // namespace engine
