#pragma once
// The free and total storage of the file system that holds the player's data folder, in MB,
// behind the home flow's storage-full warning. The free space is read on first ask from the
// main thread and again every 60 s; other threads get the cached value.
//
//   std::int32_t freeMb = DiskUtils::GetAvailableSpace();   // -2 not read yet, -1 failed
//
// Main thread only, except the cached readings.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace Corvane::Home::View {

struct DiskSpace {
    std::int64_t availableBytes = 0;
    std::int64_t totalBytes = 0;
};

class DiskUtils {
public:
    DiskUtils() = delete;

    static constexpr std::int32_t UnInitSpace = -2;
    static constexpr std::int32_t ExceptionSpace = -1;
    static constexpr float RefreshSeconds = 60;

    static std::int32_t GetAvailableSpace();
    static std::int32_t GetTotalSpace();
    // The app's system settings page; the desktop has none, so nothing opens.
    static void GotoSettings();
    // Read now; ExceptionSpace when the reading fails. The desktop has one storage, so
    // `isExternalStorage` selects nothing.
    static std::int32_t CheckAvailableSpace(bool isExternalStorage);
    static std::int32_t CheckTotalSpace(bool isExternalStorage);
    static std::int32_t CheckBusySpace(bool isExternalStorage);

    // Reads the file system holding a folder; throws when it cannot.
    using SpaceReader = std::function<DiskSpace(const std::filesystem::path& folder)>;
    // Tests: another reader (empty: statvfs of the data folder), and the cache forgotten.
    static void SetReaderForTests(SpaceReader reader);
};

}  // namespace Corvane::Home::View
