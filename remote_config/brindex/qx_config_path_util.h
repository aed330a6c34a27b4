#pragma once
// Where the remote-configuration files live on the device and in the app package.
//
//   {files}/InitConfig/RemoteCSV.zip            the packaged archive, copied out of the package
//   {files}/InitConfig/RemoteCSV/{kind}/...     its unpacked tables and index ({kind}: Config, CMS)
//   {files}/RemoteCSV/{kind}/Temp               downloaded files waiting for the next start
//   {files}/RemoteCSV/{kind}/Disk               installed downloaded files
//
// {files} is FileUtils::InternalPersistentDataPath(). Paths are joined with "/".
#include <string>
#include <string_view>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxConfigPathUtil {
public:
    QxConfigPathUtil() = delete;

    // {files}/InitConfig.
    static std::string GetFileInitRuntimeFolder();
    // The runtime folder joined with `filePath` and `fileName` + "." + `fileExtension`.
    static std::string GetInitCsvFilePath(std::string_view filePath, std::string_view fileName,
                                          std::string_view fileExtension);
    // The package's streaming-assets folder joined with "config".
    static std::string GetBundledZipFolder();
    static std::string RemoteCsvFolderName() { return "RemoteCSV"; }

    // The package's streaming-assets folder: a "jar:file://" address (read from the packaged
    // content folder) or a plain folder. The default is the content folder, where the build puts the
    // packaged archive.
    static std::string StreamingAssetsPath();
    // Empty restores the default.
    static void SetStreamingAssetsPath(std::string path);

    // `a` + "/" + `b`, without a second "/" when `a` already ends with one; an empty `a` gives `b`.
    static std::string Join(std::string_view a, std::string_view b);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
