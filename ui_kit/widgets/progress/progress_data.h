#pragma once
// The progress records event views bind: a level with its progress and maximum, and the start,
// end and maximum of a played score.
#include <cstdint>
#include <string>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "ui_binding/views/art_key.h"

namespace ArtView::Progress {

struct ProgressData {
    std::int32_t Level = 0;
    std::int32_t Progress = 0;
    std::int32_t MaxProgress = 0;

    // The record's keys in a view's data tree: "level", "progress" and "maxProgress" below it.
    class Scheme final : public ArtCore::ArtKey<Logic::Object>, public ArtCore::IArtScheme {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<Logic::Object>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::int32_t> level{"level", this};
        const ArtCore::ArtKey<std::int32_t> progress{"progress", this};
        const ArtCore::ArtKey<std::int32_t> maxProgress{"maxProgress", this};
    };
};
// By the names its keys have in the data trees.
LOGIC_FIELDS(ProgressData, {"Level", &ProgressData::Level, "level"},
             {"Progress", &ProgressData::Progress, "progress"},
             {"MaxProgress", &ProgressData::MaxProgress, "maxProgress"});

}  // namespace ArtView::Progress

namespace ArtView {

struct ProgressParam {
    std::int32_t MaxProgress = 0;
    std::int32_t StartProgress = 0;
    std::int32_t AnimEndProgress = 0;
};
LOGIC_FIELDS(ProgressParam, {"MaxProgress", &ProgressParam::MaxProgress},
             {"StartProgress", &ProgressParam::StartProgress},
             {"AnimEndProgress", &ProgressParam::AnimEndProgress});

}  // namespace ArtView
