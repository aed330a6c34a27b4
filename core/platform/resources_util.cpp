/*
 * Offers two memory-release requests that both return without doing anything.
 */
#include "core/platform/resources_util.h"

namespace QxFramework {

void ResourcesUtil::UnloadUnusedAsset() {}

void ResourcesUtil::GCCollect() {}

}  // namespace QxFramework
