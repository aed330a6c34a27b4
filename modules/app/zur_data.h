#pragma once
// A module's data subtree: a data observer over one key path of the shared key-path store
// (RuvelStorage::Storage::Default()), so that module data is saved with that store.
//
//   auto data = service.With({"zur", "activity", "piggy", "bank", "interface"});
//   data->Set(ctx, {"buyCount"}, 3);   // the store at zur/activity/piggy/bank/interface/buyCount
//
// Main thread only, as the store's observer. A subtree must not outlive the store it is over.
#include <memory>
#include <string>

#include "core/data/data_observer.h"
#include "core/ruvel_storage/storage.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/zur_service.h"

namespace Zur {

class IZurData : public RuvelData::IDataObserver {
public:
    // Ends once the store has loaded.
    virtual engine::Routine WaitForReady() = 0;
};

class IZurDataService : public virtual IZurService {
public:
    virtual std::shared_ptr<IZurData> With(RuvelData::KeyPath keys) = 0;
};

class ZurDataService : public engine::Component, public IZurDataService {
public:
    // Over the default store.
    std::shared_ptr<IZurData> With(RuvelData::KeyPath keys) override;
    // Over any store (a second instance on the same files, in tests).
    static std::shared_ptr<IZurData> With(RuvelStorage::Storage& store, RuvelData::KeyPath keys);

    // The store at the subtree's path followed by a relative path.
    class ZurRawData : public RuvelData::IRawData {
    public:
        ZurRawData(std::shared_ptr<RuvelData::IDataObserver> store, RuvelData::KeyPath keys);

        Logic::Object GetValue(const RuvelData::KeyPath& keys) override;
        // Without a context, a new DataContext is the change's context.
        void SetValue(const RuvelData::KeyPath& keys, const Logic::Object& value,
                      const RuvelData::DataContextPtr& context) override;

        static RuvelData::KeyPath Concat(const RuvelData::KeyPath& src, const RuvelData::KeyPath& dst);
        const RuvelData::KeyPath& Keys() const { return keys_; }

    private:
        std::shared_ptr<RuvelData::IDataObserver> store_;
        RuvelData::KeyPath keys_;
    };

    // Changes the store reports at or below the path are reported here relative to it (the
    // empty path for the subtree's root). A write through the subtree reaches its observers
    // once, through the store.
    class ZurData final : public IZurData {
    public:
        ZurData(std::shared_ptr<RuvelData::IDataObserver> store, std::shared_ptr<ZurRawData> raw,
                std::function<engine::Routine()> waitForReady);
        ~ZurData() override;

        // Subscribes on the store; With calls it once.
        void Attach();

        engine::Routine WaitForReady() override;
        // Ends the subscription on the store, then drops every observer.
        void Dispose() override;

        void ChangeKeys(const RuvelData::DataContextPtr& context, const RuvelData::KeyPath& keys) override;
        Logic::Object Get(const RuvelData::KeyPath& keys) override;
        void Set(const RuvelData::DataContextPtr& context, const RuvelData::KeyPath& keys,
                 const Logic::Object& value) override;
        void On(const RuvelData::KeyPath& keys, const RuvelData::OnDataObserver& callback) override;
        void Off(const RuvelData::KeyPath& keys, const RuvelData::OnDataObserver& callback) override;
        void Off(const RuvelData::KeyPath& keys) override;
        void Off() override;
        std::shared_ptr<RuvelData::IDataObserver> Parent() const override;
        void Parent(std::shared_ptr<RuvelData::IDataObserver> parent) override;
        RuvelData::IRawData& RawData() override;
        bool Enabled() const override;
        void Enabled(bool enabled) override;

    private:
        void Unsubscribe();

        std::shared_ptr<RuvelData::IDataObserver> store_;
        std::shared_ptr<ZurRawData> raw_;
        RuvelData::DataObserver observer_;  // over raw_
        std::function<engine::Routine()> waitForReady_;
        RuvelData::OnDataObserver onDataObserver_;
    };
};

}  // namespace Zur
