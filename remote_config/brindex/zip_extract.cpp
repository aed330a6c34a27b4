#include "remote_config/brindex/zip_extract.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/file_name.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

class Archive {
public:
    explicit Archive(const std::string& path) {
        int code = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!zip_) throw ZipExtractError("cannot open archive " + path + ": " + ErrorText(code));
        path_ = path;
    }
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    std::vector<std::string> Names() const {
        zip_int64_t count = zip_get_num_entries(zip_, 0);
        std::vector<std::string> names;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                throw ZipExtractError("cannot read entry " + std::to_string(i) + " of " + path_);
            names.emplace_back(st.name);
        }
        return names;
    }

    // Reads entry `index` to its end, which checks its CRC.
    void Check(zip_uint64_t index) const {
        zip_file_t* file = zip_fopen_index(zip_, index, 0);
        if (!file) throw ZipExtractError("cannot read entry " + std::to_string(index) + " of " + path_);
        std::vector<char> block(64 * 1024);
        zip_int64_t n;
        while ((n = zip_fread(file, block.data(), block.size())) > 0) {
        }
        zip_fclose(file);
        if (n < 0) throw ZipExtractError("entry " + std::to_string(index) + " of " + path_ + " is damaged");
    }

    // Writes entry `index` to `target`.
    void Write(zip_uint64_t index, const fs::path& target) const {
        zip_file_t* file = zip_fopen_index(zip_, index, 0);
        if (!file) throw ZipExtractError("cannot read entry " + std::to_string(index) + " of " + path_ + ": " +
                                         zip_strerror(zip_));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        std::vector<char> block(64 * 1024);
        bool ok = static_cast<bool>(out);
        while (ok) {
            zip_int64_t n = zip_fread(file, block.data(), block.size());
            if (n < 0) {
                zip_fclose(file);
                throw ZipExtractError("cannot read entry " + std::to_string(index) + " of " + path_);
            }
            if (n == 0) break;
            ok = static_cast<bool>(out.write(block.data(), static_cast<std::streamsize>(n)));
        }
        zip_fclose(file);
        out.close();
        if (!ok || !out) throw ZipExtractError("cannot write " + target.string());
    }

private:
    zip_t* zip_ = nullptr;
    std::string path_;
};

// A relative path whose every part is a plain name; a trailing "/" marks a folder.
bool IsSafeEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.back() == '/') name.remove_suffix(1);
    if (name.empty()) return false;
    while (true) {
        auto slash = name.find('/');
        if (!core::IsPlainFileName(name.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

}  // namespace

void ZipExtract::ExtractTree(const std::string& archive, const std::string& folder) {
    Archive zip(archive);
    std::vector<std::string> names = zip.Names();
    for (const std::string& name : names)
        if (!IsSafeEntryPath(name)) throw ZipExtractError("archive " + archive + " has a refused entry: " + name);
    try {
        fs::create_directories(folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            fs::path target = fs::path(folder) / name;
            if (name.back() == '/') {
                fs::create_directories(target);
                continue;
            }
            fs::create_directories(target.parent_path());
            zip.Write(i, target);
        }
    } catch (const fs::filesystem_error& e) {
        throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
    }
}

bool ZipExtract::ExtractEntry(const std::string& archive, const std::string& entryName, const std::string& folder) {
    if (!core::IsPlainFileName(entryName)) throw ZipExtractError("refused entry name: " + entryName);
    Archive zip(archive);
    std::vector<std::string> names = zip.Names();
    for (const std::string& name : names)
        if (!core::IsPlainFileName(name)) throw ZipExtractError("archive " + archive + " has a refused entry: " + name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != entryName) continue;
        fs::path target = fs::path(folder) / entryName;
        fs::path part = target;
        part += ".unzipping";
        std::error_code ec;
        try {
            fs::create_directories(folder);
            zip.Write(i, part);
            fs::rename(part, target);
        } catch (const fs::filesystem_error& e) {
            fs::remove(part, ec);
            throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
        } catch (...) {
            fs::remove(part, ec);
            throw;
        }
        return true;
    }
    return false;
}

bool ZipExtract::IsReadable(const std::string& archive, std::string* error) {
    try {
        Archive zip(archive);
        std::vector<std::string> names = zip.Names();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!names[i].ends_with("/")) zip.Check(i);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
