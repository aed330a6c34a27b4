#pragma once
// The shared bubble views' provider: each registered bubble name has the catalog path of its
// view asset, loaded synchronously and made under the given parent. An unknown name throws
// std::out_of_range; a view asset that cannot be loaded, or carries no bubble on its root,
// throws std::runtime_error naming the path.
#include <functional>
#include <map>
#include <string>

#include "ui_kit/widgets/bubble/i_bubble.h"

namespace Infrastructure::Bubble {

class DefaultPrefabBubbleProvider : public IBubbleViewProvider {
public:
    // The five bubble names of the shared views, in registration order.
    static const std::vector<std::string>& BubbleNames();

    DefaultPrefabBubbleProvider();

    IBubble* CreateBubbleByName(const std::string& bubbleName, engine::GameObject* parent) override;
    const std::string& PathOf(const std::string& bubbleName) const;

    // Makes a view asset's instance under a parent; the default loads through the catalogs.
    using Loader = std::function<engine::GameObject*(const std::string& path, engine::GameObject* parent)>;
    void SetLoader(Loader loader) { loader_ = std::move(loader); }
    static engine::GameObject* LoadFromCatalogs(const std::string& path, engine::GameObject* parent);

private:
    std::map<std::string, std::string> paths_;
    Loader loader_;
};

}  // namespace Infrastructure::Bubble
