/*
 * Serves one branch of the shared store as if it were a store of its own. Reads and writes have
 * the branch's path put in front and go to the store. Changes come back through one subscription,
 * lose that prefix and reach the observers registered here. With must build the raw data first,
 * then the subtree, and attach last, as each step needs the one before.
 */
#include "modules/app/zur_data.h"

#include <utility>

namespace Zur {

using RuvelData::DataContextPtr;
using RuvelData::KeyPath;

std::shared_ptr<IZurData> ZurDataService::With(KeyPath keys) {
    return With(RuvelStorage::Storage::Default(), std::move(keys));
}

std::shared_ptr<IZurData> ZurDataService::With(RuvelStorage::Storage& store, KeyPath keys) {
    auto raw = std::make_shared<ZurRawData>(store.Data(), std::move(keys));
    // The ready function keeps a reference to the store, not a share in it, so it can be called
    // only while the store exists.
    auto data = std::make_shared<ZurData>(store.Data(), raw, [&store] { return store.WaitForReady(); });
    data->Attach();
    return data;
}

ZurDataService::ZurRawData::ZurRawData(std::shared_ptr<RuvelData::IDataObserver> store, KeyPath keys)
    : store_(std::move(store)), keys_(std::move(keys)) {}

Logic::Object ZurDataService::ZurRawData::GetValue(const KeyPath& keys) {
    // With keys_ {"zur", "bank"} and keys {"buyCount"}, the store is asked for zur/bank/buyCount;
    // an empty path asks for the branch itself.
    return store_->Get(Concat(keys_, keys));
}

void ZurDataService::ZurRawData::SetValue(const KeyPath& keys, const Logic::Object& value,
                                          const DataContextPtr& context) {
    store_->Set(context ? context : std::make_shared<RuvelData::DataContext>(), Concat(keys_, keys), value);
}

KeyPath ZurDataService::ZurRawData::Concat(const KeyPath& src, const KeyPath& dst) {
    KeyPath keys;
    keys.reserve(src.size() + dst.size());
    keys.insert(keys.end(), src.begin(), src.end());
    keys.insert(keys.end(), dst.begin(), dst.end());
    return keys;
}

// observer_ is built from the member raw_, the parameter having been moved from, so raw_ must stay
// declared before observer_ in the class.
ZurDataService::ZurData::ZurData(std::shared_ptr<RuvelData::IDataObserver> store,
                                 std::shared_ptr<ZurRawData> raw,
                                 std::function<engine::Routine()> waitForReady)
    : store_(std::move(store)),
      raw_(std::move(raw)),
      observer_(raw_),
      waitForReady_(std::move(waitForReady)) {}

ZurDataService::ZurData::~ZurData() {
    Unsubscribe();
}

void ZurDataService::ZurData::Attach() {
    // A second subscription would report every store change twice.
    if (onDataObserver_) return;
    const std::size_t depth = raw_->Keys().size();
    // The subtree ends its subscription before it goes, so the store never calls a gone one.
    ZurData* self = this;
    onDataObserver_ = RuvelData::OnDataObserver(
        [self, depth](const DataContextPtr& context, RuvelData::IDataObserver&, const KeyPath& keys) {
            // Changes above the subtree's root are not the subtree's.
            if (keys.size() < depth) return;
            // At depth 2, a change at zur/bank/buyCount arrives here as {"buyCount"}, and one at
            // zur/bank as the empty path.
            self->ChangeKeys(context, KeyPath(keys.begin() + static_cast<std::ptrdiff_t>(depth), keys.end()));
        });
    store_->On(raw_->Keys(), onDataObserver_);
}

// Dispose and the destructor both come here; clearing the handle makes the later call do nothing.
// A key the store no longer knows counts as already unsubscribed.
void ZurDataService::ZurData::Unsubscribe() {
    if (!onDataObserver_) return;
    try {
        store_->Off(raw_->Keys(), onDataObserver_);
    } catch (const RuvelData::KeyNotFoundException&) {
    }
    onDataObserver_ = nullptr;
}

engine::Routine ZurDataService::ZurData::WaitForReady() {
    return waitForReady_();
}

void ZurDataService::ZurData::Dispose() {
    // Unsubscribing comes first, so no store change can reach an observer that is already
    // disposed.
    Unsubscribe();
    observer_.Dispose();
}

// Takes a path relative to the branch and only notifies; the value itself is not written here.
void ZurDataService::ZurData::ChangeKeys(const DataContextPtr& context, const KeyPath& keys) {
    observer_.ChangeKeys(context, keys);
}

Logic::Object ZurDataService::ZurData::Get(const KeyPath& keys) {
    return observer_.Get(keys);
}

void ZurDataService::ZurData::Set(const DataContextPtr& context, const KeyPath& keys,
                                  const Logic::Object& value) {
    // These two kinds of path are left to the local observer's own handling and skip the direct
    // write to the store below.
    if (keys.empty() || keys.front() == "@parent") {
        observer_.Set(context, keys, value);
        return;
    }
    // The store reports the change back through the subscription: reporting it here as well
    // would tell every observer twice.
    raw_->SetValue(keys, value, context);
}

void ZurDataService::ZurData::On(const KeyPath& keys, const RuvelData::OnDataObserver& callback) {
    observer_.On(keys, callback);
}

void ZurDataService::ZurData::Off(const KeyPath& keys, const RuvelData::OnDataObserver& callback) {
    observer_.Off(keys, callback);
}

void ZurDataService::ZurData::Off(const KeyPath& keys) {
    observer_.Off(keys);
}

void ZurDataService::ZurData::Off() {
    observer_.Off();
}

std::shared_ptr<RuvelData::IDataObserver> ZurDataService::ZurData::Parent() const {
    return observer_.Parent();
}

void ZurDataService::ZurData::Parent(std::shared_ptr<RuvelData::IDataObserver> parent) {
    observer_.Parent(std::move(parent));
}

RuvelData::IRawData& ZurDataService::ZurData::RawData() {
    return observer_.RawData();
}

bool ZurDataService::ZurData::Enabled() const {
    return observer_.Enabled();
}

void ZurDataService::ZurData::Enabled(bool enabled) {
    observer_.Enabled(enabled);
}

}  // namespace Zur
