/*
 * Appends single-line records to per-SDK log files, with one process-wide mutex shared by all the
 * files.
 */
#include "remote_config/analytics/local_sdk_file.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/app_paths.h"

namespace Infrastructure::Analytics {

void LocalSdkFile::Append(const std::string& fileName, const std::string& line) {
    static auto* lock = new std::mutex;  // left alive: SDK calls may come during exit
    std::string text = line;
    // Each break character becomes its own blank, so "a\r\nb" is written with two blanks between a
    // and b.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    text += '\n';
    std::lock_guard guard(*lock);
    const std::filesystem::path dir = engine::AppPaths::DataPath();
    // The error_code form does not throw; if the folder cannot be made, the open below fails and
    // the line is dropped.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / fileName, std::ios::app | std::ios::binary);
    if (out) out << text;
}

std::string LocalSdkFile::Masked(const std::string& secret) {
    std::string text = "<";
    text += std::to_string(secret.size());
    text += " chars>";
    return text;
}

}  // namespace Infrastructure::Analytics
