#pragma once
// The analytics facts of one board.
#include <cstdint>
#include <string>

namespace Corvane::Data {

struct LevelPlayReportInfo {
    std::string LevelId;
    std::string DupPara;            // the variant parameter text
    std::int32_t DupParaIndex = 0;  // the part's variant index plus one
    std::int32_t TowerHelpCount = 0;
    std::int32_t TowerHelpSuccessCount = 0;
    std::int32_t TowerNotHelpCount = 0;
    std::int32_t TowerNotHelpSuccessCount = 0;
    std::int32_t TowerHelpDDAParam = 0;
    std::int32_t DDALevelId = 0;
    std::string DDALevelStatus;

    void UpdateBasicInfo(std::string levelId, std::string dupPara, std::int32_t dupParaIndex) {
        LevelId = std::move(levelId);
        DupPara = std::move(dupPara);
        DupParaIndex = dupParaIndex + 1;
    }
    void UpdateDDAInfo(std::int32_t ddaLevelId, std::string ddaLevelStatus) {
        DDALevelId = ddaLevelId;
        DDALevelStatus = std::move(ddaLevelStatus);
    }
};

}  // namespace Corvane::Data
