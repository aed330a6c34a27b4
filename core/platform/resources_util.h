#pragma once
// Frees memory on request (after launch, on memory warnings).
namespace QxFramework {

class ResourcesUtil {
public:
    ResourcesUtil() = delete;

    // Asks the engine to unload assets no longer referenced. The engine holds no asset that
    // outlives its references yet, so there is nothing to unload.
    static void UnloadUnusedAsset();
    // Memory here is freed as it is released; there is no collector to run.
    static void GCCollect();
};

}  // namespace QxFramework
