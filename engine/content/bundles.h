#pragma once
// Internal to the catalog system: the bundles of downloaded content. Each is downloaded once
// however many loads want it at a time, checked against its size and hash and unpacked off the
// main thread into its folder of the bundle cache, named by its hash.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/operation.h"

namespace engine::catalog::detail {

using BundlesByHash = std::map<std::string, std::shared_ptr<const BundleInfo>>;

std::filesystem::path BundleFolder(const BundleInfo& bundle);
bool BundlePresent(const BundleInfo& bundle);
// The bundles the locations need (each one's own and its dependencies) that are not unpacked yet.
BundlesByHash MissingBundles(const std::vector<LocationPtr>& locations);
// Main thread: downloads the bundles and completes `op` once every one has ended, failed with the
// first error when any failed; its progress counts the bytes received.
void DownloadBundles(const BundlesByHash& bundles, const std::shared_ptr<Operation<bool>>& op);
// Forgets the downloads under way (a reset; their late results are dropped).
void ForgetBundleDownloads();

}  // namespace engine::catalog::detail
