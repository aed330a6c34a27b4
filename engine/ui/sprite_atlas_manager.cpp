/*
 * Holds back sprite requests whose atlas is not there yet and answers them once an atlas of that
 * name arrives. RequestSprite tries SpriteResources first; on a miss it queues the callback under
 * the tag and asks the handlers in turn, and Register drains that queue. Handlers, queues and the
 * token counter share one function-local state that has no lock. Callbacks run through Answer, so
 * one that throws is logged and the rest still get their sprites.
 */
#include "engine/ui/sprite_atlas_manager.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine::ui {

namespace {

struct Waiting {
    std::string sprite;
    std::function<void(std::shared_ptr<Sprite>)> onSprite;
};

struct State {
    int nextToken = 1;
    std::map<int, SpriteAtlasManager::Handler> handlers;
    std::map<std::string, std::vector<Waiting>, std::less<>> waiting;  // by atlas tag
};

State& TheState() {
    static State state;
    return state;
}

void Answer(const std::function<void(std::shared_ptr<Sprite>)>& onSprite, std::shared_ptr<Sprite> sprite,
            std::string_view name) {
    if (!onSprite) return;
    try {
        onSprite(std::move(sprite));
    } catch (...) {
        Debug::LogException(std::current_exception(), "binding sprite '" + std::string(name) + "'");
    }
}

}  // namespace

int SpriteAtlasManager::AddAtlasRequested(Handler handler) {
    auto& state = TheState();
    // A token is used up even for an empty handler, which is not stored; removing that token later
    // erases nothing.
    int token = state.nextToken++;
    if (handler) state.handlers.emplace(token, std::move(handler));
    return token;
}

void SpriteAtlasManager::RemoveAtlasRequested(int token) {
    TheState().handlers.erase(token);
}

void SpriteAtlasManager::RequestSprite(std::string_view name,
                                       std::function<void(std::shared_ptr<Sprite>)> onSprite) {
    auto slash = name.find('/');
    if (slash == std::string_view::npos) {
        Answer(onSprite, SpriteResources::GetSprite(name), name);
        return;
    }
    std::string tag(name.substr(0, slash));
    // Only the first slash splits the name: "ui/icons/star" waits for atlas "ui" and asks it for
    // "icons/star".
    std::string sprite(name.substr(slash + 1));
    if (auto atlas = SpriteResources::GetAtlas(tag)) {
        Answer(onSprite, atlas->GetSprite(sprite), name);
        return;
    }
    auto& state = TheState();
    // Queued before the handlers are asked: one may register the atlas at once, and Register
    // answers only what already waits.
    state.waiting[tag].push_back({sprite, std::move(onSprite)});
    // A copy: a handler may add or remove handlers, or register at once.
    std::vector<Handler> handlers;
    for (auto& [token, h] : state.handlers) handlers.push_back(h);
    for (auto& h : handlers) {
        try {
            h(tag, [](std::shared_ptr<SpriteAtlas> atlas) { Register(std::move(atlas)); });
        } catch (...) {
            Debug::LogException(std::current_exception(), "requesting atlas '" + tag + "'");
        }
        if (SpriteResources::GetAtlas(tag)) break;  // served; the rest need not load it too
    }
}

void SpriteAtlasManager::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    SpriteResources::AddAtlas(atlas);
    auto& state = TheState();
    auto it = state.waiting.find(atlas->Name());
    if (it == state.waiting.end()) return;
    // Taken out first: callbacks may request more sprites.
    std::vector<Waiting> due = std::move(it->second);
    state.waiting.erase(it);
    for (auto& w : due) Answer(w.onSprite, atlas->GetSprite(w.sprite), atlas->Name() + "/" + w.sprite);
}

std::size_t SpriteAtlasManager::PendingCount() {
    std::size_t n = 0;
    for (auto& [tag, list] : TheState().waiting) n += list.size();
    return n;
}

void SpriteAtlasManager::ResetForTests() {
    auto& state = TheState();
    state.handlers.clear();
    state.waiting.clear();
    // Tokens count from 1 again, so one kept from before the reset can name a new handler.
    state.nextToken = 1;
}

}  // namespace engine::ui
