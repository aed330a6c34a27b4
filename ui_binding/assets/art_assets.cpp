#include "ui_binding/assets/art_assets.h"

#include "net/http/http.h"

namespace ArtCore {

void ArtAssets::GetKey(const std::string& uri, std::string& key, std::optional<std::string>& name,
                       std::string& u) {
    key = Logic::Http::Http::GetKey(uri);
    const auto hash = uri.find('#');
    if (hash == std::string::npos) {
        name.reset();
        u = uri;
        return;
    }
    name = uri.substr(hash + 1);
    u = uri.substr(0, hash);
}

}  // namespace ArtCore
