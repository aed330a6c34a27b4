#pragma once
// Moves data files of older installs into the internal files folder at start-up.
#include <string>

namespace QxFramework {

class DataMigrateUtil {
public:
    DataMigrateUtil() = delete;

    // Copies persistent-data-folder/fileRelativePath to internal-folder/fileRelativePath when it
    // is missing there; the source stays. Nothing to do while both folders are one (as here).
    // A path that leaves its folder is refused; failures go to the engine's error log and
    // leave the destination as it was. Any thread.
    static void MigrateDataToInternalStorage(const std::string& fileRelativePath);
};

}  // namespace QxFramework
