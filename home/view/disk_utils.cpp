/*
 * Reads the storage figures through a replaceable reader, or statvfs when none is set, and turns
 * bytes into whole MB. The Check functions read afresh and turn any exception into ExceptionSpace,
 * while the Get functions serve atomics that the first main-thread call fills. That first call for
 * free space also starts the repeating refresh.
 */
#include "home/view/disk_utils.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"

namespace Corvane::Home::View {

namespace {

constexpr std::int64_t BytesPerMb = 1024 * 1024;

DiskSpace StatVfs(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        throw std::runtime_error("statvfs " + folder.string() + ": " + std::strerror(errno));
    // Block counts are in units of f_frsize; f_bsize stands in when a file system reports that as
    // 0.
    const auto block = static_cast<std::int64_t>(info.f_frsize ? info.f_frsize : info.f_bsize);
    // What an unprivileged program may still write.
    return {static_cast<std::int64_t>(info.f_bavail) * block,
            static_cast<std::int64_t>(info.f_blocks) * block};
}

DiskUtils::SpaceReader& Reader() {
    static auto* reader = new DiskUtils::SpaceReader();
    return *reader;
}

std::atomic<std::int32_t> availableSpace{DiskUtils::UnInitSpace};
std::atomic<std::int32_t> totalSpace{DiskUtils::UnInitSpace};

std::int32_t ToMb(std::int64_t bytes) {
    const std::int64_t mb = bytes / BytesPerMb;
    // The division drops part of a megabyte, so 1,572,864 bytes give 1; the cap keeps a huge disk
    // from wrapping negative in the narrowing cast.
    return static_cast<std::int32_t>(std::min<std::int64_t>(mb, std::numeric_limits<std::int32_t>::max()));
}

DiskSpace Read() {
    const auto& reader = Reader();
    const std::filesystem::path folder = engine::AppPaths::DataPath();
    return reader ? reader(folder) : StatVfs(folder);
}

void Refresh() {
    availableSpace = DiskUtils::CheckAvailableSpace(true);
    // Queues itself again even after a failed read, which stores -1 rather than -2, so later calls
    // do not start a second chain.
    QxFramework::CoroutineUtil::DispatchAfter(DiskUtils::RefreshSeconds, &Refresh);
}

}  // namespace

std::int32_t DiskUtils::CheckAvailableSpace(bool) {
    try {
        return ToMb(Read().availableBytes);
    } catch (...) {
        return ExceptionSpace;
    }
}

std::int32_t DiskUtils::CheckTotalSpace(bool) {
    try {
        return ToMb(Read().totalBytes);
    } catch (...) {
        return ExceptionSpace;
    }
}

std::int32_t DiskUtils::CheckBusySpace(bool) {
    try {
        const DiskSpace space = Read();
        // Blocks reserved for privileged programs count as busy, since the available figure leaves
        // them out.
        return ToMb(space.totalBytes - space.availableBytes);
    } catch (...) {
        return ExceptionSpace;
    }
}

std::int32_t DiskUtils::GetAvailableSpace() {
    if (availableSpace == UnInitSpace && QxFramework::QxFAppInfo::BoolIsMainThread()) {
        Refresh();
    }
    return availableSpace;
}

std::int32_t DiskUtils::GetTotalSpace() {
    if (totalSpace == UnInitSpace && QxFramework::QxFAppInfo::BoolIsMainThread())
        totalSpace = CheckTotalSpace(true);
    return totalSpace;
}

void DiskUtils::GotoSettings() {}

void DiskUtils::SetReaderForTests(SpaceReader reader) {
    Reader() = std::move(reader);
    availableSpace = UnInitSpace;
    totalSpace = UnInitSpace;
    // The next GetAvailableSpace starts a new chain, so the queued one must go or two would run.
    QxFramework::CoroutineUtil::CancelDispatch(&Refresh);
}

}  // namespace Corvane::Home::View
