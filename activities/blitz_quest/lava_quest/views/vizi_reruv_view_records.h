#pragma once
// The records the lava race's views show: one player's head, the heads of a step's jump and the
// rules popup's texts. Heads are held by shared pointer, so a jump's fallen heads are the very
// entries of its step's heads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ArtViziReruv::Def {

struct HeadItemData {
    std::int32_t PlayerId = 0;
    std::string BgId;
    std::string HeadName;
    bool IsSelf = false;
};

using Head = std::shared_ptr<HeadItemData>;
using HeadList = std::vector<Head>;

struct ViziReruvJumpAnimInfo {
    HeadList Heads;
    // Entries of Heads (the same objects), the last of Heads first.
    HeadList FailHeads;
};

struct IntroData {
    std::string Title;
    std::string Rule1;
    std::string Rule2;
    std::string Rule3;
    std::string Desc;
    std::string TapToContinue;
};

}  // namespace ArtViziReruv::Def
