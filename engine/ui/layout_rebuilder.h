#pragma once
// Layout is rebuilt once a frame, in the canvas update, for the layouts marked dirty since:
// a mark goes up to the outermost enclosing layout group, whose whole subtree is rebuilt
// (every element's inputs children first, then every controller parents first; horizontal,
// then vertical). Controllers whose rectangle changed size or whose children changed are
// marked by the update itself.
namespace engine::ui {

class RectTransform;

// A controller that notices, once a frame, changes nobody reported (its rectangle resized, a
// child added, moved or switched off) and marks itself.
class ILayoutWatcher {
public:
    virtual ~ILayoutWatcher() = default;
    virtual void CheckForLayoutChanges() = 0;
    // A rebuild of a layout that holds this controller has just finished.
    virtual void LayoutRebuilt() {}
};

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds this layout now, whether dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // The canvas update's step: rebuild what is dirty.
    static void RebuildDirty();
    static bool AnyDirty();

    static void Watch(ILayoutWatcher* watcher);
    static void Unwatch(ILayoutWatcher* watcher);
};

}  // namespace engine::ui
