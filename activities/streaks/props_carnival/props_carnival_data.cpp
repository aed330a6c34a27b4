#include "activities/streaks/props_carnival/props_carnival_data.h"

#include "core/ruvel_storage/storage.h"
#include "modules/app/zur_data.h"

namespace ZurActivityZodidAzodadevInterface {

ZurActivityZodidAzodadevInterfaceData::ZurActivityZodidAzodadevInterfaceData(RuvelData::DataProvider data)
    : CurProgress(data, "curProgress"),
      TargetProgress(data, "targetProgress"),
      CollectCount(data, "collectCount"),
      ProgressPopupShown(data, "progressPopupShown"),
      NeedToShowRewardPopup(data, "needToShowRewardPopup"),
      LtStartCount(data, "ltStartCount") {}

// A subtree over the default store at each use, so that a store opened again (account switch,
// tests) is the one read; it reaches the same keys as the App's own subtree.
std::shared_ptr<Zur::IZurData> Data() {
    return Zur::ZurDataService::With(RuvelStorage::Storage::Default(),
                                     {"zur", "activity", "props", "carnival", "interface"});
}

ZurActivityZodidAzodadevInterfaceData& Scheme() {
    static ZurActivityZodidAzodadevInterfaceData scheme(
        []() -> std::shared_ptr<RuvelData::IDataObserver> { return Data(); });
    return scheme;
}

}  // namespace ZurActivityZodidAzodadevInterface
