// Until the downloads land: every template counts as present and nothing is fetched.
#include "level/progress/templates/template_files.h"

namespace Corvane::Home::Level::Templates {

TemplateFileManager& TemplateFileManager::Instance() {
    static TemplateFileManager instance;
    return instance;
}

bool TemplateFileManager::TemplateFileExist(const std::string&) {
    return true;
}

void TemplateFileManager::MarkTemplateFileExist(const std::string&) {}

TemplateFilesDownloader::TemplateFilesDownloader(std::string tag) : tag_("_" + std::move(tag)) {}

void TemplateFilesDownloader::TryEnqueue(const std::string&, std::int32_t, const std::string&) {}

void TemplateFilesDownloader::Start() {}

void TemplateFilesDownloader::Pause() {}

void LevelPreDownloader::Init(ListRows, LevelRows) {}

void LevelPreDownloader::PreDownloadTemplateFiles(const std::string&, std::int32_t, std::int32_t) {}

}  // namespace Corvane::Home::Level::Templates
