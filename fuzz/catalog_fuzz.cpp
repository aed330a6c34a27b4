// Feeds arbitrary bytes to the catalog reader. A catalog is either refused with a CatalogError or
// read into entries whose paths and bundle names can never leave their folders, and that the
// writer turns back into a catalog the reader takes unchanged. Anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/catalog_format.h"

namespace {

bool Same(const engine::catalog::CatalogFile& a, const engine::catalog::CatalogFile& b) {
    if (a.base != b.base || a.bundles.size() != b.bundles.size() || a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.bundles.size(); ++i) {
        const auto &x = a.bundles[i], &y = b.bundles[i];
        if (x.name != y.name || x.url != y.url || x.size != y.size || x.hash != y.hash) return false;
    }
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const auto &x = a.entries[i], &y = b.entries[i];
        if (x.key != y.key || x.type != y.type || x.path != y.path || x.bundle != y.bundle ||
            x.dependencies != y.dependencies) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::catalog;
    CatalogFile file;
    try {
        file = ParseCatalog(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const CatalogError&) {
        return 0;
    }
    for (const auto& bundle : file.bundles) {
        if (!IsPlainBundleName(bundle.name) || !IsSha256Hex(bundle.hash) || bundle.size < 0) std::abort();
    }
    for (const auto& entry : file.entries) {
        if (entry.key.empty() || !IsSafeRelativePath(entry.path)) std::abort();
    }
    CatalogFile again;
    try {
        again = ParseCatalog(WriteCatalog(file), "fuzz again");
    } catch (const CatalogError&) {
        std::abort();
    }
    if (!Same(file, again)) std::abort();
    return 0;
}
