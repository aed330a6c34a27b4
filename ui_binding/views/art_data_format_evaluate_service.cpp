#include "ui_binding/views/art_data_format_evaluate_service.h"

namespace ArtCore {

Logic::Object ArtDataFormatEvaluateService::DataFormatEvaluate::Exec(RuvelEvaluate::IEvaluateContext& ctx) {
    return GetValue([&ctx](const Logic::Data::KeyPath& keys) { return ctx.Get(keys); });
}

std::unique_ptr<RuvelEvaluate::IEvaluate> ArtDataFormatEvaluateService::Compile(
    const RuvelEvaluate::EvaluateCode& code) {
    if (code.body.empty()) return nullptr;
    return std::make_unique<DataFormatEvaluate>(code.body);
}

}  // namespace ArtCore
