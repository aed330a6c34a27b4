#pragma once
// Requests ahead the card pictures of the books unlocked now or within the next 10 levels, each
// book once per run, so a book or pack that opens later does not wait for them. Nothing waits for
// the requests.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "cards/i_data_system_entry.h"

namespace ZurCard::LogicSystem {

class ResPreLoadSystem {
public:
    // How a picture is requested: by default a sprite preload posted to the main-thread queue.
    using Preload = std::function<void(const std::string& path)>;

    explicit ResPreLoadSystem(IDataSystemEntry& entry, Preload preload = {});

    void PreLoad(std::int32_t level);
    void PreLoadCardBookRes(std::int32_t cardBookId);

    // The default request.
    static void PreloadSprite(const std::string& path);

private:
    IDataSystemEntry& _entry;
    Preload _preload;
    std::set<std::int32_t> _preLoadedCardBooks;
};

}  // namespace ZurCard::LogicSystem
