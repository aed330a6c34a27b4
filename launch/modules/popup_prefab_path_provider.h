#pragma once
// The game's popup view addresses by popup class, asked by the popup manager after the
// application's own providers. Every address is a catalog address
// ("Packages/art.addressable.image/Assets/Prefab/" + folder + asset + ".view"); a class the table
// does not list gets none, so the manager asks the next provider.
//
// The popup classes belong to the subsystems that show them; the table knows them by class
// name, so a class registers here before it exists. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "core/pattern/type_name.h"
#include "home/popup/i_popup.h"

namespace Corvane::Launch {

class PopupPrefabPathProvider final : public Home::Popup::IPrefabPathProvider {
public:
    static constexpr const char* PrefabRoot = "Packages/art.addressable.image/Assets/Prefab/";

    // Fills the whole table.
    PopupPrefabPathProvider();

    // A later registration of the same class replaces the earlier one.
    template <class T>
    void Register(const std::string& path) {
        Register(core::ShortTypeName<T>(), path);
    }
    void Register(const std::string& className, const std::string& path);

    std::optional<std::string> GetPrefabPath(const Home::Popup::PopupType& popupType) override;
    bool IsAddressable(const Home::Popup::PopupType&) override { return true; }

    // By class name (tests, diagnostics).
    std::optional<std::string> PathOf(const std::string& className) const;
    std::size_t Count() const { return paths_.size(); }

private:
    std::map<std::string, std::string> paths_;
};

}  // namespace Corvane::Launch
