#pragma once
// The views' localised texts: the text of a numeric text id, or the caller's default.
//
//   IArtLanguageService::SetInstance(std::make_shared<MyLanguageService>());   // at launch
//   Logic::Data::DataFormat("{item.name:lang(Unknown item)}").GetValue(tree);  // the item's text
//
// The first use of this class (Instance or SetInstance) adds the converter "lang" to the data
// formats: the value read as a text id, its first argument (else the empty text) as the default,
// answered by the installed service, or the default while none is installed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "ui_binding/assets/i_art_service.h"

namespace engine {
class GameObject;
}

namespace ArtCore {

class IArtApp;

class IArtLanguageService : public IArtService {
public:
    static constexpr const char* ConverterName = "lang";

    // The text, or `defaultValue` when the key has none.
    virtual std::string Get(std::int32_t key, const std::string& defaultValue) = 0;

    // The shared service; null until the launch installs one.
    static IArtLanguageService* Instance();
    // Null removes it.
    static void SetInstance(std::shared_ptr<IArtLanguageService> service);

    // The service of the view package that holds the object (its nearest view's app's), else
    // Instance; null when neither is there.
    static IArtLanguageService* Get(engine::GameObject* gameObject);
    // The app's own service, else Instance.
    static IArtLanguageService* Get(const std::shared_ptr<IArtApp>& app);
};

}  // namespace ArtCore
