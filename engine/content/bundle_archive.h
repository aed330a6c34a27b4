#pragma once
// Unpacking downloaded bundles (zip archives) into the bundle cache.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::catalog {

// The most bytes a bundle may unpack to (a small archive that inflates without end is refused).
inline constexpr std::uint64_t kMaxUnpackedBundleBytes = 1ull << 30;
// The most bytes one entry of a bundle may unpack to.
inline constexpr std::uint64_t kMaxBundleEntryBytes = 256ull << 20;

// Unpacks the archive into `destination` through a temporary folder beside it that is renamed
// when every file is written, so the destination is either complete or absent. Entry names that
// are absolute or hold "..", "." or empty segments or backslashes refuse the whole archive, as do
// sizes beyond the limits above and an entry that inflates to more than its headers claim.
// Throws CatalogError naming `bundleName`; nothing is left behind on failure. A destination that
// already exists is kept as it is.
void UnpackBundle(std::string_view zipBytes, const std::filesystem::path& destination,
                  const std::string& bundleName);

}  // namespace engine::catalog
