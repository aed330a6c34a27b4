/*
 * Visits protobuf fields of each kind and checks what the kind's Read, Write, Append and DefaultOf
 * do through reflection. SetUp builds a message type for the current case at run time, and the
 * tests pass its fields to VisitFieldKind. Results are wrapped in Scalar, whose equality covers
 * the held type as well as the value, so an int32 that comes back as an int64 fails.
 */
#include "state/store/field_kind.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::FieldDescriptorProto;
using google::protobuf::Message;
namespace Attr = Infrastructure::Durnel::Attr;

// A value of any scalar kind, to compare across the cases.
using Scalar =
    std::variant<std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float, double, bool, std::string>;

// One row of the table. In each row first differs from defaultValue, so a Write that did nothing
// would be caught.
struct KindCase {
    const char* name;
    FieldDescriptorProto::Type type;
    const char* declaredDefault;  // as a .proto file writes it
    Scalar defaultValue;
    Scalar first, second;  // two values of the kind
    bool number;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// The first values probe the edges of their types: 1 << 40 needs more than 32 bits, 4000000000 is
// above the int32 maximum and 1 << 63 above the int64 one. Texts with a zero byte are given their
// length, since the literal alone would end at that byte. Enum values travel as int32 numbers, so
// GREEN is 2.
const KindCase kKinds[] = {
    {"Int32", FieldDescriptorProto::TYPE_INT32, "-7", std::int32_t{-7}, std::int32_t{-2000000000},
     std::int32_t{5}, true},
    {"Int64", FieldDescriptorProto::TYPE_SINT64, "-8", std::int64_t{-8}, std::int64_t{1} << 40,
     std::int64_t{-3}, true},
    {"UInt32", FieldDescriptorProto::TYPE_FIXED32, "9", std::uint32_t{9}, std::uint32_t{4000000000u},
     std::uint32_t{1}, true},
    {"UInt64", FieldDescriptorProto::TYPE_UINT64, "10", std::uint64_t{10}, std::uint64_t{1} << 63,
     std::uint64_t{2}, true},
    {"Float", FieldDescriptorProto::TYPE_FLOAT, "1.5", 1.5f, 1.99f, -0.25f, true},
    {"Double", FieldDescriptorProto::TYPE_DOUBLE, "2.5", 2.5, 1e300, -0.5, true},
    {"Bool", FieldDescriptorProto::TYPE_BOOL, "true", true, false, true, false},
    {"Enum", FieldDescriptorProto::TYPE_ENUM, "GREEN", std::int32_t{2}, std::int32_t{1}, std::int32_t{2},
     true},
    {"String", FieldDescriptorProto::TYPE_STRING, "none", std::string("none"), std::string("a\0b", 3),
     std::string("text"), false},
    {"Bytes", FieldDescriptorProto::TYPE_BYTES, "raw", std::string("raw"), std::string("\xff\x00", 2),
     std::string("x"), false},
};

// A proto2 message "probe.Probe" with a singular field "one" and a repeated field "many" of the
// case's type, made at run time.
class FieldKindTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override {
        google::protobuf::FileDescriptorProto file;
        file.set_name("probe.proto");
        file.set_package("probe");
        // proto2 allows declared defaults and tracks whether a scalar was set; the default and
        // HasField checks need both.
        file.set_syntax("proto2");
        auto* colour = file.add_enum_type();
        colour->set_name("Colour");
        // GREEN is not the first value, so reading 2 from an unset field proves that the declared
        // default was used.
        for (auto [name, number] : {std::pair{"RED", 1}, std::pair{"GREEN", 2}}) {
            auto* value = colour->add_value();
            value->set_name(name);
            value->set_number(number);
        }
        auto* probe = file.add_message_type();
        probe->set_name("Probe");
        auto add = [&](const char* name, int number, FieldDescriptorProto::Label label) {
            auto* field = probe->add_field();
            field->set_name(name);
            field->set_number(number);
            field->set_label(label);
            field->set_type(GetParam().type);
            // The leading dot marks a fully qualified name.
            if (GetParam().type == FieldDescriptorProto::TYPE_ENUM) field->set_type_name(".probe.Colour");
            // A repeated field may not declare a default; the pool would refuse the whole file.
            if (label == FieldDescriptorProto::LABEL_OPTIONAL)
                field->set_default_value(GetParam().declaredDefault);
        };
        add("one", 1, FieldDescriptorProto::LABEL_OPTIONAL);
        add("many", 2, FieldDescriptorProto::LABEL_REPEATED);
        auto* child = probe->add_field();
        child->set_name("child");
        child->set_number(3);
        child->set_label(FieldDescriptorProto::LABEL_OPTIONAL);
        child->set_type(FieldDescriptorProto::TYPE_MESSAGE);
        // The message contains its own type, which spares a second message definition.
        child->set_type_name(".probe.Probe");
        const google::protobuf::FileDescriptor* built = pool.BuildFile(file);
        // BuildFile returns null when the definition is invalid, and the next line dereferences
        // the result.
        ASSERT_NE(built, nullptr);
        const google::protobuf::Descriptor* type = built->FindMessageTypeByName("Probe");
        message.reset(factory.GetPrototype(type)->New());
        one = type->FindFieldByName("one");
        many = type->FindFieldByName("many");
        child_ = type->FindFieldByName("child");
    }

    // The order of these three matters: members are destroyed in reverse, so the message goes
    // before the factory that made its type, and the factory before its pool.
    google::protobuf::DescriptorPool pool;
    google::protobuf::DynamicMessageFactory factory{&pool};
    std::unique_ptr<Message> message;
    const FieldDescriptor* one = nullptr;
    const FieldDescriptor* many = nullptr;
    const FieldDescriptor* child_ = nullptr;
};

TEST_P(FieldKindTest, EachKindReadsWritesAppendsAndKnowsItsDefault) {
    const KindCase& c = GetParam();
    int visits = 0;
    Attr::VisitFieldKind(one, [&]<class Kind>(Kind) {
        ++visits;
        // The visitor is compiled for the message kind too, and this branch keeps the scalar code
        // out of that version.
        if constexpr (Kind::kIsMessage) {
            ADD_FAILURE() << "a scalar field visited as a message";
        } else {
            using V = typename Kind::Value;
            // A failure here returns from the lambda only, before std::get could throw on the
            // wrong type.
            ASSERT_TRUE(std::holds_alternative<V>(c.first)) << "the case's values are of another type";
            EXPECT_EQ(Kind::kIsNumber, c.number);
            EXPECT_EQ(Scalar(Kind::DefaultOf(one)), c.defaultValue);
            // Index -1 addresses a singular field; 0 and up address the elements of a repeated
            // one.
            EXPECT_EQ(Scalar(Kind::Read(*message, one, -1)), c.defaultValue);  // unset reads the default
            Kind::Write(*message, one, std::get<V>(c.first));
            EXPECT_TRUE(message->GetReflection()->HasField(*message, one));
            EXPECT_EQ(Scalar(Kind::Read(*message, one, -1)), c.first);

            // Appending second before first makes the order visible: element 0 must be second.
            Kind::Append(*message, many, std::get<V>(c.second));
            Kind::Append(*message, many, std::get<V>(c.first));
            EXPECT_EQ(message->GetReflection()->FieldSize(*message, many), 2);
            EXPECT_EQ(Scalar(Kind::Read(*message, many, 0)), c.second);
            EXPECT_EQ(Scalar(Kind::Read(*message, many, 1)), c.first);
        }
    });
    // Without this count the test would pass if the visitor were never called.
    EXPECT_EQ(visits, 1);
}

TEST_P(FieldKindTest, AMessageFieldIsVisitedAsAMessage) {
    // The visitor's result comes back through VisitFieldKind.
    const bool isMessage = Attr::VisitFieldKind(child_, []<class Kind>(Kind) { return Kind::kIsMessage; });
    EXPECT_TRUE(isMessage);
    EXPECT_FALSE(Attr::MessageKind::kIsNumber);
    EXPECT_FALSE(Attr::VisitFieldKind(one, []<class Kind>(Kind) { return Kind::kIsMessage; }));
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

}  // namespace
