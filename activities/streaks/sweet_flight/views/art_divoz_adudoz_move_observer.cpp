/*
 * Shifts the layers around the climb's track to match its scroll. The track passes itself to Init,
 * which gives the layers their scrollable height. Step then turns the present scroll into a
 * position for each layer. Positions are worked out afresh from the scroll and not added up, so
 * Step may run several times in a frame.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_observer.h"

#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"

namespace ArtDivozAdudoz::Art {

namespace {

using engine::view::ComponentFields;

float DrawnHeight(const engine::Ref<engine::ui::RectTransform>& sprite) {
    return sprite ? sprite->GetRect().height : 0.0f;
}

engine::Ref<engine::ui::RectTransform> RectOf(const ComponentFields& f, const char* name) {
    engine::GameObject* object = f.RefObject(name);
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

void ReadExecutor(ArtDivozAdudozMoveExecutor& layer, const ComponentFields& f) {
    layer.curve = engine::view::Curve(f, "curve", layer.curve);
}

}  // namespace

engine::ui::RectTransform* ArtDivozAdudozMoveExecutor::Rect() const {
    return dynamic_cast<engine::ui::RectTransform*>(GetTransform());
}

void ArtDivozAdudozMoveExecutor::Init(float) {}

// The scroll becomes a share of the way: with height 910, offset 455 (scrolled to the foot) gives
// 0 and offset -455 (the top) gives 1. With a straight curve and Height 2000 the layer then stands
// at 0 and -1000.
void ArtDivozAdudozMoveExecutor::UpdatePoint(float offset, float height) {
    // Content that fits the window does not scroll: the layer stands where the asset put it.
    if (height <= 0) return;
    if (auto* rect = Rect())
        rect->SetAnchoredPosition(
            {0, curve.Evaluate(CurrentOffset(offset, height) / height) * Height * -0.5f});
}

void ArtDivozAdudozBeeMoveExecutor::Init(float height) {
    Height = height;
}

// Takes the content's offset as its own y and leaves curve and Height out of it, so what rides
// this layer keeps pace with the rows. The x set on the asset stays.
void ArtDivozAdudozBeeMoveExecutor::UpdatePoint(float offset, float) {
    if (auto* rect = Rect()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, offset});
}

// A missing sprite counts as 0. The rects are measured here, so a later change of their size needs
// another Init.
void ArtDivozAdudozBgMoveExecutor::Init(float) {
    Height = distanceOffset + DrawnHeight(groundSprite) + DrawnHeight(skySprite);
}

void ArtDivozAdudozCloudsMoveExecutor::Init(float) {
    Height = bgHeight;
}

// The order matters: GetHeight reads tableView, and the layers need their Height from Init before
// Step places them.
void ArtDivozAdudozMoveObserver::Init(ArtDivozAdudozUIPrefab& track) {
    tableView = &track;
    const float height = GetHeight();
    for (const auto& layer : executors)
        if (layer) layer->Init(height);
    Step();
}

float ArtDivozAdudozMoveObserver::GetHeight() const {
    return tableView ? tableView->TrackHeight() - tableView->WindowHeight() : 0.0f;
}

// The height is read anew at each step, since the number of rows may have changed.
void ArtDivozAdudozMoveObserver::Step() {
    if (!tableView) return;
    const float height = GetHeight();
    const float offset = tableView->ContentY();
    for (const auto& layer : executors)
        if (layer) layer->UpdatePoint(offset, height);
}

void ArtDivozAdudozMoveObserver::LateUpdate() {
    Step();
}

void RegisterDivozAdudozMoveObserver() {
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtDivozAdudozMoveObserver>(
        "ArtDivozAdudozMoveObserver", [](engine::Component& c, const ComponentFields& f) {
            auto& observer = static_cast<ArtDivozAdudozMoveObserver&>(c);
            // References that are null or not a move layer are dropped by the cast.
            for (engine::Component* layer : f.Refs("executors"))
                if (auto* executor = dynamic_cast<ArtDivozAdudozMoveExecutor*>(layer))
                    observer.executors.emplace_back(executor);
        });
    ComponentRegistry::Register<ArtDivozAdudozBeeMoveExecutor>(
        "ArtDivozAdudozBeeMoveExecutor", [](engine::Component& c, const ComponentFields& f) {
            ReadExecutor(static_cast<ArtDivozAdudozMoveExecutor&>(c), f);
        });
    ComponentRegistry::Register<ArtDivozAdudozBgMoveExecutor>(
        "ArtDivozAdudozBgMoveExecutor", [](engine::Component& c, const ComponentFields& f) {
            auto& layer = static_cast<ArtDivozAdudozBgMoveExecutor&>(c);
            ReadExecutor(layer, f);
            layer.skySprite = RectOf(f, "skySprite");
            layer.groundSprite = RectOf(f, "groundSprite");
            layer.distanceOffset = engine::view::Float(f, "distanceOffset", layer.distanceOffset);
        });
    ComponentRegistry::Register<ArtDivozAdudozCloudsMoveExecutor>(
        "ArtDivozAdudozCloudsMoveExecutor", [](engine::Component& c, const ComponentFields& f) {
            auto& layer = static_cast<ArtDivozAdudozCloudsMoveExecutor&>(c);
            ReadExecutor(layer, f);
            layer.bgHeight = engine::view::Float(f, "bgHeight", layer.bgHeight);
        });
}

}  // namespace ArtDivozAdudoz::Art
