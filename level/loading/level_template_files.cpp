/*
 * Turns a template id into a file, and the file into a play board or an editor board. An id is
 * checked before a file is looked up with it, and the packaged resources are tried before the data
 * folder. The bytes then travel with their path to the decoding step. A template that does not
 * exist gives null or nullopt, while one that exists but cannot be read throws. The template list
 * is the exception: it logs the problem and comes back empty.
 */
#include "level/loading/level_template_files.h"

#include <stdexcept>
#include <system_error>

#include "board/data/data_persist_helper.h"
#include "board/data/level_template_codec.h"
#include "engine/app_paths.h"
#include "engine/file_name.h"
#include "engine/log.h"
#include "engine/read_file.h"
#include "level/loading/packaged_resources.h"

namespace Corvane::Persist {
namespace fs = std::filesystem;
namespace {

// Template ids come from tables and downloads: only a plain name may become part of a path.
void RequirePlainId(const std::string& templateId) {
    // Without this check an id such as "../x" would be joined into a path outside the level data
    // folder.
    if (!engine::IsPlainFileName(templateId))
        throw LevelTemplateError(templateId, "the template id is not a plain file name");
}

std::string FileName(const std::string& templateId) {
    return templateId + LevelTemplateFiles::TemplateFileSuffix;
}

bool IsFile(const fs::path& file) {
    // The error_code overload does not throw: a missing folder or denied access simply counts as
    // no file.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Does not check the id itself, so callers run RequirePlainId first.
std::optional<fs::path> FindPackaged(const std::string& templateId) {
    return PackagedResources::FindFile(fs::path(LevelTemplateFiles::LevelDataFolderName) /
                                       FileName(templateId));
}

std::unique_ptr<Data::LevelPlayData> FromFile(const fs::path& file, const std::string& templateId,
                                              const Config::BoardModelsPtr& models) {
    return DataPersistHelper::LevelPlayDataFromTemplate(
        LevelTemplateFiles::ReadTemplateFile(file, templateId), templateId, models);
}

}  // namespace

std::unique_ptr<Data::LevelPlayData> LevelTemplateFiles::LoadTileLevelPlayData(
    const std::string& templateId, const Config::BoardModelsPtr& models) {
    // The source passed here finds its file through FindTemplateFile, which keeps the board and
    // the reported file path in step.
    return DataPersistHelper::LoadTileLevelPlayData(PackagedTemplateSource(), templateId, models);
}

std::unique_ptr<Data::LevelPlayData> LevelTemplateFiles::LoadTileLevelPlayDataFromResources(
    const std::string& templateId, const Config::BoardModelsPtr& models) {
    RequirePlainId(templateId);
    auto file = FindPackaged(templateId);
    if (!file) return nullptr;
    return FromFile(*file, templateId, models);
}

std::unique_ptr<Data::LevelPlayData> LevelTemplateFiles::LoadTileLevelPlayDataFromDisk(
    const std::string& templateId, const Config::BoardModelsPtr& models) {
    // The id check happens inside this call, so a bad id throws here as well instead of giving
    // null.
    fs::path file = GetDiskFullPathWithTemplateId(templateId);
    if (!IsFile(file)) return nullptr;
    return FromFile(file, templateId, models);
}

LevelTemplateBytes LevelTemplateFiles::ReadTemplateFile(const fs::path& file, const std::string& templateId) {
    auto bytes = engine::ReadWholeFile(file);
    // The earlier lookup only showed that the file exists. It can still vanish or be locked before
    // this read, and that has to surface as an error, not as a missing template.
    if (!bytes) throw LevelTemplateError(templateId, file, "cannot be read");
    return {std::move(*bytes), file};
}

std::optional<fs::path> LevelTemplateFiles::FindTemplateFile(const std::string& templateId) {
    RequirePlainId(templateId);
    // Existence alone decides. A packaged file that later fails to read or decode is not replaced
    // by the downloaded one.
    if (auto packaged = FindPackaged(templateId)) return packaged;
    fs::path downloaded = GetDiskFullPathWithTemplateId(templateId);
    if (IsFile(downloaded)) return downloaded;
    return std::nullopt;
}

std::string LevelTemplateFiles::GetResourcesRelativePathWithTemplateId(const std::string& templateId) {
    return std::string(LevelDataFolderName) + "/" + templateId + "_m";
}

fs::path LevelTemplateFiles::GetDiskFullPathWithTemplateId(const std::string& templateId) {
    RequirePlainId(templateId);
    // The internal files folder is the data folder on this platform.
    return engine::AppPaths::DataPath() / LevelDataFolderName / FileName(templateId);
}

std::unique_ptr<Data::LevelEditorData> LevelTemplateFiles::LoadTileLevelEditorDataFromResources(
    const std::string& templateId, const Config::BoardModelsPtr& models) {
    RequirePlainId(templateId);
    auto file = FindPackaged(templateId);
    if (!file) return nullptr;
    auto found = ReadTemplateFile(*file, templateId);
    return std::make_unique<Data::LevelEditorData>(
        LevelTemplateCodec::Decode(found.Bytes, models, templateId), models);
}

ResourcesTemplateInfo LevelTemplateFiles::LoadPackagedTemplateList() {
    auto file =
        PackagedResources::FindFile(fs::path(LevelDataFolderName) / ResourcesTemplateInfo::TemplatesJsonName);
    // A missing list is a normal case and leaves no log line, unlike the failures below.
    if (!file) return {};
    auto text = engine::ReadWholeFile(*file);
    try {
        // Thrown inside the try on purpose of control flow: an unreadable file takes the same path
        // as malformed text, one log line and an empty list.
        if (!text) throw std::runtime_error("template list " + file->string() + ": cannot be read");
        return ResourcesTemplateInfo::FromJson(*text, file->string());
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return {};
    }
}

std::optional<LevelTemplateBytes> PackagedTemplateSource::FindTemplate(const std::string& templateId) const {
    auto file = LevelTemplateFiles::FindTemplateFile(templateId);
    // Only absence ends here; a bad id has already thrown in FindTemplateFile.
    if (!file) return std::nullopt;
    return LevelTemplateFiles::ReadTemplateFile(*file, templateId);
}

}  // namespace Corvane::Persist
