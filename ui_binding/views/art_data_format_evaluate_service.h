#pragma once
// The evaluator of the expression bindings' "DataFormat" code: the code's body is a data format
// read against the binding's context, so view content can show "{coins}" or "{item.name:lang}"
// without code. A component: the bindings find it under the bootstrap root by its type.
#include <memory>
#include <string>

#include "core/evaluate/evaluate_code.h"
#include "core/evaluate/i_evaluate.h"
#include "core/evaluate/i_evaluate_context.h"
#include "core/evaluate/i_evaluate_service.h"
#include "core/logic/object.h"
#include "engine/component.h"
#include "ui_binding/data/data_format.h"

namespace ArtCore {

class ArtDataFormatEvaluateService : public engine::Component, public RuvelEvaluate::IEvaluateService {
public:
    static constexpr const char* EvaluateType = "DataFormat";

    // A format that asks the evaluation context for each key path it reads.
    class DataFormatEvaluate : public Logic::Data::DataFormat, public RuvelEvaluate::IEvaluate {
    public:
        using DataFormat::DataFormat;
        Logic::Object Exec(RuvelEvaluate::IEvaluateContext& ctx) override;
    };

    std::string Type() const override { return EvaluateType; }
    // Null for code without a body.
    std::unique_ptr<RuvelEvaluate::IEvaluate> Compile(const RuvelEvaluate::EvaluateCode& code) override;
};

}  // namespace ArtCore
