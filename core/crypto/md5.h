#pragma once
// MD5 digests as 32 lower-case hexadecimal digits: the cache keys and file checks of downloads
// and remote tables. Not for anything secret.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

std::string Md5Hex(std::string_view bytes);
// The digest of a whole file, read in chunks; none when the file cannot be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

}  // namespace core
