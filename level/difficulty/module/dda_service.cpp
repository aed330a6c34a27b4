/*
 * Wraps the static selection helper as coroutine operations that answer through callbacks. Each
 * one hands its work to Answer, which calls the callback once with either a result or an
 * exception, and then ends without waiting for anything. The purchase notice has no callback and
 * is a plain call.
 */
#include "level/difficulty/module/dda_service.h"

#include <exception>

#include "level/difficulty/level_select_helper.h"

namespace ZurLevelDda {
namespace {

// Runs `op` and answers with its result, or with the failure and the zero value.
template <class R, class Op>
void Answer(const Zur::ZurResultCallback<R>& cb, Op op) {
    R result{};
    std::exception_ptr error;
    try {
        result = op();
    } catch (...) {
        // The result is reset so that the callback gets the zero value beside the error, whatever
        // the failed operation left.
        error = std::current_exception();
        result = R{};
    }
    // Called outside the try block, so an exception thrown by the callback is not caught here and
    // cannot cause a second answer.
    if (cb) cb(error, std::move(result));
}

}  // namespace

void DDAService::OnIapBuySuccess() {
    LevelSelectHelper::OnIapBuySuccess();
}

engine::Routine DDAService::GetKnDupParaIndex(Zur::ZurResultCallback<std::int32_t> cb,
                                              std::shared_ptr<Zur::IZurContext>, LevelRow levelRawMeta,
                                              bool useDDA, std::int32_t levelIndexFromZero,
                                              std::int32_t k1DupIndex) {
    // Capturing by reference works because Answer runs the lambda before it returns, while the
    // parameters are still alive.
    Answer(cb, [&] {
        return LevelSelectHelper::GetKnDupParaIndex(levelRawMeta, useDDA, levelIndexFromZero, k1DupIndex);
    });
    co_return;
}

engine::Routine DDAService::GetK1DupParaIndex(Zur::ZurResultCallback<std::pair<std::int32_t, std::string>> cb,
                                              std::shared_ptr<Zur::IZurContext>, ListRow levelListRawMeta) {
    Answer(cb, [&] { return LevelSelectHelper::GetK1DupParaIndex(levelListRawMeta); });
    co_return;
}

engine::Routine DDAService::ShouldUseNewDDA(Zur::ZurResultCallback<bool> cb,
                                            std::shared_ptr<Zur::IZurContext>, ListRow levelListRawMeta) {
    Answer(cb, [&] { return LevelSelectHelper::ShouldUseNewDDA(levelListRawMeta); });
    co_return;
}

engine::Routine DDAService::DeviceLevelId(Zur::ZurResultCallback<std::string> cb,
                                          std::shared_ptr<Zur::IZurContext>, ListRow levelListRawMeta) {
    Answer(cb, [&] { return LevelSelectHelper::GetLevelIdInfo(levelListRawMeta); });
    co_return;
}

}  // namespace ZurLevelDda
