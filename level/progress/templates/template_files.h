#pragma once
// Level templates on the device: whether one is present (packaged or downloaded), a serial
// download queue, and the pre-download of the coming levels' templates.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/progress/level_raw_meta.h"

namespace Corvane::Home::Level::Templates {

class TemplateFileManager {
public:
    static TemplateFileManager& Instance();

    bool TemplateFileExist(const std::string& templateId);
    void MarkTemplateFileExist(const std::string& templateId);
};

class TemplateFilesDownloader {
public:
    explicit TemplateFilesDownloader(std::string tag);

    void TryEnqueue(const std::string& templateId, std::int32_t pmLevelIndex, const std::string& reason);
    void Start();
    void Pause();

private:
    std::string tag_;
};

class LevelPreDownloader {
public:
    using ListRows = std::vector<std::shared_ptr<const IConfigLevelListRawMeta>>;
    // By LevelId.
    using LevelRows = std::map<std::string, std::shared_ptr<const IConfigLevelRawMeta>>;

    void Init(ListRows levelListRawMetas, LevelRows levelRawMetas);
    void PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount,
                                  std::int32_t currentLevelIndexFromZero);
};

}  // namespace Corvane::Home::Level::Templates
