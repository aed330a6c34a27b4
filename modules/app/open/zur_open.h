#pragma once
// Opening a feature module: instantiate one of its module assets, find the logic script of the
// interface the caller expects, open it with the module context and the open data, and report
// the script or the error.
//
//   co_yield Zur::ZurOpen::Open<IHomeLogicScript>(openContext->ZurContext(), "zur.activity.piggy.bank",
//       "Home", data, [](IHomeLogicScript* script, std::exception_ptr error) {...}, parent);
//
// A failed open leaves no instance behind. Main thread only; the routine runs over several
// frames on the caller's routine host.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/logic/object.h"
#include "core/pattern/type_name.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/context/zur_logic_context.h"

namespace Zur {

template <class T>
using ZurOpenResult = std::function<void(T* script, std::exception_ptr error)>;

class ZurOpen {
public:
    ZurOpen() = delete;

    // "Packages/" + package + "/Assets/Zur/" + asset + ".prefab"
    static std::string AssetPath(const std::string& packageName, const std::string& zurName);

    template <class T>
    static engine::Routine Open(std::shared_ptr<IZurLogicContext> ctx, const std::string& packageName,
                                const std::string& zurName, Logic::Object data, ZurOpenResult<T> onResult,
                                engine::Transform* parent = nullptr) {
        return Open<T>(std::move(ctx), AssetPath(packageName, zurName), std::move(data), std::move(onResult),
                       parent);
    }

    template <class T>
    static engine::Routine Open(std::shared_ptr<IZurLogicContext> ctx, std::string path, Logic::Object data,
                                ZurOpenResult<T> onResult, engine::Transform* parent = nullptr) {
        return _open<T>(std::move(ctx), std::move(path), std::move(data), std::move(onResult), parent);
    }

    // The instance is found on the asset's root object; an instantiation failure, an asset
    // without a T and a script whose Open throws all reach onResult (when given) with no script.
    template <class T>
    static engine::Routine _open(std::shared_ptr<IZurLogicContext> ctx, std::string path, Logic::Object data,
                                 ZurOpenResult<T> onResult, engine::Transform* parent) {
        static_assert(std::is_base_of_v<IZurLogicScript<>, T>, "a module script is an IZurLogicScript");
        ErasedResult erased;
        if (onResult) {
            erased = [onResult = std::move(onResult)](IZurLogicScript<>* script, std::exception_ptr error) {
                onResult(dynamic_cast<T*>(script), std::move(error));
            };
        }
        return OpenAsset(
            std::move(ctx), std::move(path), std::move(data), std::move(erased), parent, core::TypeName<T>(),
            [](engine::GameObject& object) -> IZurLogicScript<>* { return object.GetComponent<T>(); });
    }

private:
    using ErasedResult = std::function<void(IZurLogicScript<>* script, std::exception_ptr error)>;
    using FindScript = std::function<IZurLogicScript<>*(engine::GameObject& object)>;
    static engine::Routine OpenAsset(std::shared_ptr<IZurLogicContext> ctx, std::string path,
                                     Logic::Object data, ErasedResult onResult, engine::Transform* parent,
                                     std::string typeName, FindScript find);
};

}  // namespace Zur
