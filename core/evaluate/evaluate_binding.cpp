/*
 * Evaluates the expressions attached to view objects and writes the results into component
 * members. Bind collects the bindings under an object, has each compile its code on demand, and
 * passes the value to Set. Set splits the target text, finds the component, then writes through
 * the reflection tables with the value converted to the member's type.
 */
#include "core/evaluate/evaluate_binding.h"

#include <charconv>
#include <exception>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/evaluate/i_evaluate_service.h"
#include "core/logic/convert.h"
#include "core/logic/fields.h"
#include "core/pattern/type_name.h"

namespace RuvelEvaluate {
namespace {

// Gives one piece more than there are separators, so the result is never empty and its first piece
// can be read unchecked: "Text:1" gives "Text" and "1", "Text" gives itself. The pieces are views
// into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be a number: "2" gives 2, while "2x" and an empty text give 0.
int ParseIndex(std::string_view text) {
    int index = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size() ? index : 0;
}

// Without an index the first component of the class wins. With one, class and position must both
// match.
engine::Component* FindTarget(engine::GameObject& dst, std::string_view componentPart) {
    std::vector<std::string_view> pieces = Split(componentPart, ':');
    std::string_view className = pieces[0];
    std::optional<int> index;
    if (pieces.size() > 1) index = ParseIndex(pieces[1]);
    int count = 0;
    for (engine::Component* component : dst.GetComponents<engine::Component>()) {
        if (dynamic_cast<EvaluateBinding*>(component)) continue;
        if (core::ShortTypeName(typeid(*component)) == className && (!index || *index == count))
            return component;
        // Counts components of other classes too: with Image, Text, Text the second Text is
        // "Text:2", and "Text:0" finds nothing.
        ++count;
    }
    return nullptr;
}

void SetMember(engine::Component& component, std::string_view member, const Logic::Object& value) {
    const std::type_info& type = typeid(component);
    // The prefix alone picks the table: a "Set" name with no matching method is not tried as a
    // field.
    if (member.starts_with("Set")) {
        const Logic::MethodTable* methods = Logic::FindMethods(type);
        if (!methods) return;
        for (const Logic::Method& method : *methods) {
            // Skips overloads with another parameter count; the first one-argument match is
            // called.
            if (method.Name() != member || method.ParameterCount() != 1) continue;
            method.Invoke(Logic::InPlace(component),
                          RuvelConvert::Convert::GetValue(value, *method.ParameterType()));
            return;
        }
        return;
    }
    const Logic::Type* descriptor = Logic::FindType(type);
    if (!descriptor) return;
    for (const Logic::Field& field : descriptor->Fields()) {
        if (field.Name() != member) continue;
        if (field.CanWrite())
            field.Set(Logic::InPlace(component), RuvelConvert::Convert::GetValue(value, field.FieldType()));
        return;
    }
}

}  // namespace

// Only a successful compile is cached. A null result is tried again at the next call, and once
// compiled, later changes to evaluateCode have no effect.
IEvaluate* EvaluateBinding::GetEvaluate() {
    if (evaluate_) return evaluate_.get();
    if (!evaluateCode) return nullptr;
    if (auto service = IEvaluateService::Get(evaluateCode->type)) evaluate_ = service->Compile(*evaluateCode);
    return evaluate_.get();
}

void EvaluateBinding::Bind(IEvaluateContext& ctx, engine::GameObject* dst) {
    if (!dst) return;
    for (EvaluateBinding* binding : dst->GetComponentsInChildren<EvaluateBinding>()) {
        if (IEvaluate* evaluate = binding->GetEvaluate())
            Set(binding->GetGameObject(), binding->target, evaluate->Exec(ctx));
    }
}

void EvaluateBinding::Set(engine::GameObject* dst, const std::string& target, const Logic::Object& value) {
    if (!dst || target.empty()) return;
    std::vector<std::string_view> parts = Split(target, '.');
    if (parts.size() < 2) return;
    engine::Component* component = FindTarget(*dst, parts[0]);
    if (!component) return;
    try {
        SetMember(*component, parts[1], value);
    } catch (const std::exception&) {
        // Silent by design: a missing member or a failed conversion or call leaves the target.
    }
}

}  // namespace RuvelEvaluate
