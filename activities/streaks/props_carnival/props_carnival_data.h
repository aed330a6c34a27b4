#pragma once
// The props carnival module's record: its App, its saved keys under
// "zur.activity.props.carnival.interface", the two popup configs and the rule constants.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/key_scheme.h"
#include "engine/component.h"
#include "modules/app/zur_data.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace ZurActivityZodidAzodadevInterface {

// The saved keys, read as 0 or false while unset.
class ZurActivityZodidAzodadevInterfaceData {
public:
    explicit ZurActivityZodidAzodadevInterfaceData(RuvelData::DataProvider data);
    ZurActivityZodidAzodadevInterfaceData(const ZurActivityZodidAzodadevInterfaceData&) = delete;
    ZurActivityZodidAzodadevInterfaceData& operator=(const ZurActivityZodidAzodadevInterfaceData&) = delete;

    RuvelData::KeyScheme<std::int32_t> CurProgress;
    RuvelData::KeyScheme<std::int32_t> TargetProgress;
    RuvelData::KeyScheme<std::int32_t> CollectCount;
    RuvelData::KeyScheme<bool> ProgressPopupShown;
    RuvelData::KeyScheme<bool> NeedToShowRewardPopup;
    RuvelData::KeyScheme<std::int32_t> LtStartCount;
};

// The module's data subtree, and the keys over it.
std::shared_ptr<Zur::IZurData> Data();
ZurActivityZodidAzodadevInterfaceData& Scheme();

class ZurActivityZodidAzodadevInterfaceShowProgressPopupConfig : public engine::Component {
public:
    std::string View = "Packages/art.props.carnival/Assets/Art/ArtZodidAzodadevDetailPrefab.prefab";
};
class ZurActivityZodidAzodadevInterfaceShowRewardPopupConfig : public engine::Component {
public:
    std::string View = "Packages/zur.activity.props.carnival/Assets/Zur/ShowRewardPopupLogic.prefab";
};

}  // namespace ZurActivityZodidAzodadevInterface

namespace ZurActivityZodidAzodadev {

struct ZodidAzodadevConst {
    static constexpr std::int32_t TaskIndex = 1;
    static constexpr const char* AssetReason = "props_carnival";
    static constexpr std::int32_t AssetId = 530;
};

}  // namespace ZurActivityZodidAzodadev
