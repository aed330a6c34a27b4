#pragma once
// A popup view address source made of a table from popup class name to catalog address: a class
// the table does not list gets none, so the popup manager asks the next source. The popup
// classes belong to the subsystems that show them; the table knows them by class name, so a
// class is listed before it exists. Main thread only.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "core/pattern/type_name.h"
#include "home/popup_stack/popup/i_popup.h"

namespace Corvane::Launch {

class PopupPathTable : public Home::Popup::IPrefabPathProvider {
public:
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
