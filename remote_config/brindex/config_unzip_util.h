#pragma once
// Unpacks the copied table archive into the runtime folder ({files}/InitConfig/RemoteCSV),
// once per app version (stamp "ConfigZipUtil_RemoteCSV.zip"). The tables reach the disk before
// the stamp is written, and a stamped start that misses one of the archive's files (an install
// cut off by a power cut before this was so) unpacks again. An archive that cannot be unpacked
// leaves the tables unpacked before in place and the stamp unchanged, so the next start tries
// again. Main thread.
#include <string>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class ConfigUnzipUtil {
public:
    ConfigUnzipUtil() = delete;

    static constexpr const char* StampPrefix = "ConfigZipUtil_";

    static void UnzipRemoteConfigZipToFolder();
    // True when the folder holds this version's tables afterwards.
    static bool UnzipOneConfigZipToFolder(const std::string& fileName);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
