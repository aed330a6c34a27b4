#pragma once
// The life rules of a bought pass: at most 8 lives and one every 20 minutes while the season
// runs; every other key, and every key without a valid pass, is left to the tables.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "state/config/game_value.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

class IDuzeVezuSystem;

class DuzeVezuConfigInterceptor final : public ::Corvane::Config::IGameConfigInterceptor {
public:
    explicit DuzeVezuConfigInterceptor(std::weak_ptr<IDuzeVezuSystem> purchase)
        : _purchase(std::move(purchase)) {}

    std::int32_t GetPriority() override { return 1; }
    std::optional<::Corvane::Config::GameValue> GetConfigValue(std::string_view key) override;

private:
    std::weak_ptr<IDuzeVezuSystem> _purchase;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
