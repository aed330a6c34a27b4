#pragma once
// Shared, single-flight loads whose result stays with the object: when several parts of the
// game ask for one key at once, one resolution and one load run and every caller gets the same
// result. Main thread only.
//
// The state lives in shared records held by the running routines, so an object may be dropped
// while its load is still running.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"

namespace Corvane::Assets {

// One load at a time; callers that come while it runs are served by it; a success is kept and
// answers every later caller at once; a failure is reported to everyone waiting and forgotten.
template <class V>
class SnapLoading {
public:
    using Value = std::shared_ptr<V>;
    using Callback = std::function<void(std::exception_ptr, Value)>;
    using StartLoading = std::function<engine::Routine(Callback)>;

    explicit SnapLoading(StartLoading startLoading) : state_(std::make_shared<State>()) {
        state_->startLoading = std::move(startLoading);
    }
    virtual ~SnapLoading() = default;
    SnapLoading(const SnapLoading&) = delete;
    SnapLoading& operator=(const SnapLoading&) = delete;

    bool IsLoading() const { return state_->isLoading; }
    // The value of the last finished load; null before the first and after a failed one.
    const Value& Result() const { return state_->result; }

    engine::Routine LoadAsync(Callback onResult = {}) { return LoadRoutine(state_, std::move(onResult)); }

protected:
    SnapLoading() : state_(std::make_shared<State>()) {}
    void SetStartLoading(StartLoading startLoading) { state_->startLoading = std::move(startLoading); }

private:
    struct State {
        bool isLoading = false;
        std::deque<Callback> queue;
        StartLoading startLoading;
        Value result;

        void OnResult(std::exception_ptr error, Value value) {
            if (!isLoading) return;  // one answer per load; a second report of the same load is ignored
            result = error ? nullptr : value;
            isLoading = false;
            while (!queue.empty()) {
                Callback callback = std::move(queue.front());
                queue.pop_front();
                try {
                    callback(error, value);
                } catch (...) {
                    // One caller's failure must not keep the others from their answer.
                    engine::Debug::LogException(std::current_exception(), "SnapLoading");
                }
            }
        }
    };

    static engine::Routine LoadRoutine(std::shared_ptr<State> state, Callback onResult) {
        if (state->result) {
            if (onResult) onResult(nullptr, state->result);
            co_return;
        }
        if (onResult) state->queue.push_back(std::move(onResult));
        if (state->isLoading) {
            while (state->isLoading) co_yield engine::NextFrame;
            co_return;
        }
        state->isLoading = true;
        std::weak_ptr<State> weak = state;
        Callback report = [weak](std::exception_ptr error, Value value) {
            if (auto live = weak.lock()) live->OnResult(std::move(error), std::move(value));
        };
        std::exception_ptr escaped;
        try {
            if (!state->startLoading) throw SnapException("SnapLoading: nothing to load with");
            engine::Routine loading = state->startLoading(report);
            co_yield std::move(loading);
        } catch (...) {
            escaped = std::current_exception();
        }
        // A load that ended without reporting would keep every waiting caller waiting.
        if (state->isLoading) {
            state->OnResult(escaped ? escaped : SnapError("SnapLoading: the load ended without a result"),
                            nullptr);
        }
    }

    std::shared_ptr<State> state_;
};

// Keeps the resolution of one key.
template <class T>
class SnapAssetInfoLoading : public SnapLoading<SnapAssetInfo<T>> {
    using Base = SnapLoading<SnapAssetInfo<T>>;

public:
    using InfoPtr = std::shared_ptr<SnapAssetInfo<T>>;

    explicit SnapAssetInfoLoading(std::string key) : record_(std::make_shared<Record>()) {
        record_->key = std::move(key);
        std::shared_ptr<Record> record = record_;
        Base::SetStartLoading(
            [record](typename Base::Callback result) { return OnStartLoading(record, std::move(result)); });
    }

    const std::string& Key() const { return record_->key; }
    // The last resolution; null before the first and after a failed one.
    const InfoPtr& Info() const { return record_->info; }
    // Successful resolutions so far.
    std::int32_t Ver() const { return record_->ver; }

    engine::Routine PreloadAssetAsync(std::function<void(std::exception_ptr)> result) {
        auto answer = std::make_shared<Answer>();
        engine::Routine loading = this->LoadAsync(Keep(answer));
        return PreloadRoutine(std::move(loading), answer, std::move(result));
    }
    engine::Routine InstantiateAsync(std::function<void(std::exception_ptr, engine::GameObject*)> result,
                                     engine::GameObject* parent) {
        auto answer = std::make_shared<Answer>();
        engine::Routine loading = this->LoadAsync(Keep(answer));
        return InstantiateRoutine(std::move(loading), answer, std::move(result), parent);
    }

private:
    struct Record {
        std::string key;
        InfoPtr info;
        std::int32_t ver = 0;
        std::int32_t catalogVersion = 0;
        std::exception_ptr lastError;  // of the last resolution
    };
    // What LoadAsync reported to one operation.
    struct Answer {
        std::exception_ptr error;
        InfoPtr info;
    };
    static typename Base::Callback Keep(std::shared_ptr<Answer> answer) {
        return [answer](std::exception_ptr error, InfoPtr info) {
            answer->error = std::move(error);
            answer->info = std::move(info);
        };
    }

    static engine::Routine Resolve(std::shared_ptr<Record> record) {
        auto keep = [record](InfoPtr info, std::exception_ptr error) {
            record->info = std::move(info);
            record->lastError = std::move(error);
        };
        engine::Routine resolving = SnapAddressable::GetAssetInfo<T>(record->key, keep);
        co_yield std::move(resolving);
    }

    static engine::Routine OnStartLoading(std::shared_ptr<Record> record, typename Base::Callback result) {
        if (!record->info || record->catalogVersion != SnapAddressable::CatalogVersion()) {
            engine::Routine first = Resolve(record);
            co_yield std::move(first);
            if (!record->info) {
                engine::Routine waiting = SnapAddressable::WaitForLoadContentCatalog();
                co_yield std::move(waiting);
                engine::Routine second = Resolve(record);
                co_yield std::move(second);
            }
            if (!record->info) {
                if (result) result(record->lastError, nullptr);
                co_return;
            }
        }
        record->catalogVersion = SnapAddressable::CatalogVersion();
        ++record->ver;
        if (result) result(nullptr, record->info);
    }

    // `loading` is this object's LoadAsync, reporting into `answer`.
    static engine::Routine PreloadRoutine(engine::Routine loading, std::shared_ptr<Answer> answer,
                                          std::function<void(std::exception_ptr)> result) {
        co_yield std::move(loading);
        if (!answer->info) {
            if (result) result(answer->error);
            co_return;
        }
        engine::Routine preloading = answer->info->PreloadAssetAsync(std::move(result));
        co_yield std::move(preloading);
    }

    static engine::Routine InstantiateRoutine(
        engine::Routine loading, std::shared_ptr<Answer> answer,
        std::function<void(std::exception_ptr, engine::GameObject*)> result, engine::GameObject* parent) {
        co_yield std::move(loading);
        if (!answer->info) {
            if (result) result(answer->error, nullptr);
            co_return;
        }
        engine::Routine making = answer->info->InstantiateAsync(std::move(result), parent);
        co_yield std::move(making);
    }

    std::shared_ptr<Record> record_;
};

// Keeps the loaded asset of one key.
template <class T>
class SnapAssetLoading : public SnapLoading<T> {
    using Base = SnapLoading<T>;

public:
    explicit SnapAssetLoading(std::string key)
        : info_(std::make_shared<SnapAssetInfoLoading<T>>(std::move(key))) {
        std::shared_ptr<SnapAssetInfoLoading<T>> info = info_;
        Base::SetStartLoading(
            [info](typename Base::Callback result) { return OnStartLoading(info, std::move(result)); });
    }

    SnapAssetInfoLoading<T>& Info() const { return *info_; }

private:
    static engine::Routine OnStartLoading(std::shared_ptr<SnapAssetInfoLoading<T>> infoLoading,
                                          typename Base::Callback result) {
        // Shared, not on this frame: a caller queued on the resolution may be served after this
        // routine has gone.
        struct Answer {
            std::exception_ptr error;
            std::shared_ptr<SnapAssetInfo<T>> info;
        };
        auto answer = std::make_shared<Answer>();
        auto keep = [answer](std::exception_ptr failure, std::shared_ptr<SnapAssetInfo<T>> found) {
            answer->error = std::move(failure);
            answer->info = std::move(found);
        };
        engine::Routine resolving = infoLoading->LoadAsync(keep);
        co_yield std::move(resolving);
        std::shared_ptr<SnapAssetInfo<T>> info = answer->info;
        if (!info) {
            if (result)
                result(answer->error ? answer->error : SnapError("not found resource: " + infoLoading->Key()),
                       nullptr);
            co_return;
        }
        engine::Routine loading = info->LoadAssetAsync(std::move(result));
        co_yield std::move(loading);
    }

    std::shared_ptr<SnapAssetInfoLoading<T>> info_;
};

}  // namespace Corvane::Assets
