#pragma once
// The static operations of a configuration facade (ClientConfig, ServerConfig): each forwards to
// the one instance that Derived::Instance() gives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/config/config_base.h"

namespace Corvane::Config {

template <class Derived, class TGameConfigRawMeta, class TConfigGroupEnum>
class ConfigFacade : public ConfigBase<TGameConfigRawMeta, TConfigGroupEnum> {
public:
    using Base = ConfigBase<TGameConfigRawMeta, TConfigGroupEnum>;
    using Base::Base;

    static bool GameBoolValue(std::string_view key, bool defaultValue) {
        return Self().Base::GameBoolValue(key, defaultValue);
    }
    static std::int32_t GameIntValue(std::string_view key, std::int32_t defaultValue) {
        return Self().Base::GameIntValue(key, defaultValue);
    }
    static std::vector<std::int32_t> GameIntArrayValue(std::string_view key,
                                                       std::vector<std::int32_t> defaultValue = {}) {
        return Self().Base::GameIntArrayValue(key, std::move(defaultValue));
    }
    static float GameFloatValue(std::string_view key, float defaultValue) {
        return Self().Base::GameFloatValue(key, defaultValue);
    }
    static std::vector<float> GameFloatArrayValue(std::string_view key,
                                                  std::vector<float> defaultValue = {}) {
        return Self().Base::GameFloatArrayValue(key, std::move(defaultValue));
    }
    static std::string GameStringValue(std::string_view key, std::string defaultValue = {}) {
        return Self().Base::GameStringValue(key, std::move(defaultValue));
    }
    static std::vector<std::string> GameStringArrayValue(std::string_view key,
                                                         std::vector<std::string> defaultValue = {}) {
        return Self().Base::GameStringArrayValue(key, std::move(defaultValue));
    }

    template <class T>
    static std::shared_ptr<const T> GetRawMeta(const PrimaryKey& key) {
        return Self().Base::template GetRawMeta<T>(key);
    }
    template <class T>
    static RawMetaList<T> GetRawMetas() {
        return Self().Base::template GetRawMetas<T>();
    }
    template <class T>
    static void RemoveCache() {
        Self().Base::template RemoveCache<T>();
    }
    static CsvMapper GetConfigMapper() { return Self().ConfigCore::GetConfigMapper(); }
    static CsvMapper GetCmsMapper() { return Self().ConfigCore::GetCmsMapper(); }
    static void RegisterGameConfigInterceptor(std::shared_ptr<IGameConfigInterceptor> interceptor) {
        Self().ConfigCore::RegisterGameConfigInterceptor(std::move(interceptor));
    }
    static void UnRegisterGameConfigInterceptor(const std::shared_ptr<IGameConfigInterceptor>& interceptor) {
        Self().ConfigCore::UnRegisterGameConfigInterceptor(interceptor);
    }

private:
    static Base& Self() { return Derived::Instance(); }
};

}  // namespace Corvane::Config
