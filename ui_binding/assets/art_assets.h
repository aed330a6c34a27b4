#pragma once
// Asset addresses: an address part, optionally "#" and a sub-asset name (a sprite of an atlas).
//
//   ArtAssets::GetKey("Packages/x/a.spriteatlas#star", key, name, u);
//   // u "Packages/x/a.spriteatlas", name "star", key the MD5 of the whole address
#include <optional>
#include <string>

namespace ArtCore {

class ArtAssets {
public:
    ArtAssets() = delete;

    // Splits at the first "#": `u` before it (the whole address without one), `name` after it
    // (none without "#", possibly empty), `key` the cache key of the whole address: the
    // lower-case hexadecimal MD5 of its UTF-8 bytes.
    static void GetKey(const std::string& uri, std::string& key, std::optional<std::string>& name,
                       std::string& u);
};

}  // namespace ArtCore
