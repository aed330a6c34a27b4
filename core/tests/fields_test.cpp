/*
 * Checks the run-time type descriptors that let code build, read and write boxed values without
 * naming their C++ types. The sample structs get their field tables and registration at namespace
 * scope, outside any test body. The tests then fetch a descriptor either from a static type with
 * TypeOf or from a std::type_info with FindType, and use it to make, walk and change an Object.
 * Descriptors are compared by address, so the checks rely on one descriptor per type.
 */
#include "core/logic/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/logic/value.h"

namespace fieldstest {

struct Badge {
    std::int32_t Level = 1;
    std::string Title;

    // Derived from Level when read, so with Level 4 it gives 12. It has no setter, which makes its
    // field read-only.
    std::int32_t Stars() const { return Level * 3; }
    const std::string& Caption() const { return caption_; }
    // Adds brackets so that a write through the setter can be told from a plain store: "hi" comes
    // back as "[hi]".
    void SetCaption(const std::string& caption) { caption_ = "[" + caption + "]"; }

private:
    std::string caption_;
};
// The entries cover a getter alone, a getter with a setter, a plain member, and a member with its
// own JSON name. Their order matters: a test expects Stars at index 0.
LOGIC_FIELDS(Badge, {"Stars", &Badge::Stars}, {"Caption", &Badge::Caption, &Badge::SetCaption},
             {"Level", &Badge::Level}, {"Title", &Badge::Title, "name"});
LOGIC_REGISTER(Badge);

// Holds a list of itself: descriptors must resolve lazily.
struct Node {
    std::string Name;
    std::vector<Node> Children;
};
LOGIC_FIELDS(Node, {"Name", &Node::Name}, {"Children", &Node::Children});
LOGIC_REGISTER(Node);

// Only ever named by its std::type_info, to show that registration happens at start-up.
struct FoundByTypeInfo {
    std::int32_t X = 0;
};
LOGIC_FIELDS(FoundByTypeInfo, {"X", &FoundByTypeInfo::X});
LOGIC_REGISTER(FoundByTypeInfo);

// Gets neither a field table nor a registration, so TypeOf must fall back to TypeKind::Other.
struct Unregistered {
    int x = 0;
};

}  // namespace fieldstest

namespace {

using fieldstest::Badge;
using fieldstest::Node;
using Logic::Dictionary;
using Logic::Field;
using Logic::List;
using Logic::Object;
using Logic::Type;
using Logic::TypeKind;
using Logic::TypeOf;

// Searches by field name, not by JSON name: Title is found as "Title" although its JSON name is
// "name". A missing name throws, which ends the test, as there is no field to return a reference
// to.
const Field& FieldNamed(const Type& type, const std::string& name) {
    for (const Field& f : type.Fields())
        if (f.Name() == name) return f;
    throw std::runtime_error("no field " + name);
}

TEST(LogicFields, TypeOfDescribesEachKindOfType) {
    // Key and element are the addresses of other descriptors, null where the kind has none. A list
    // has just an element, a map has both.
    struct Case {
        const char* what;
        const Type& type;
        TypeKind kind;
        const Type* key;
        const Type* element;
    };
    const Case cases[] = {
        {"object", TypeOf<Object>(), TypeKind::Object, nullptr, nullptr},
        {"bool", TypeOf<bool>(), TypeKind::Bool, nullptr, nullptr},
        {"int", TypeOf<std::int32_t>(), TypeKind::Int, nullptr, nullptr},
        {"uint", TypeOf<std::uint32_t>(), TypeKind::Uint, nullptr, nullptr},
        {"long", TypeOf<std::int64_t>(), TypeKind::Long, nullptr, nullptr},
        {"ulong", TypeOf<std::uint64_t>(), TypeKind::Ulong, nullptr, nullptr},
        {"float", TypeOf<float>(), TypeKind::Float, nullptr, nullptr},
        {"double", TypeOf<double>(), TypeKind::Double, nullptr, nullptr},
        {"string", TypeOf<std::string>(), TypeKind::String, nullptr, nullptr},
        {"date-time", TypeOf<Logic::DateTime>(), TypeKind::DateTime, nullptr, nullptr},
        {"json", TypeOf<nlohmann::json>(), TypeKind::Json, nullptr, nullptr},
        {"list", TypeOf<List>(), TypeKind::List, nullptr, &TypeOf<Object>()},
        {"vector", TypeOf<std::vector<std::int64_t>>(), TypeKind::List, nullptr, &TypeOf<std::int64_t>()},
        {"dictionary", TypeOf<Dictionary>(), TypeKind::Map, &TypeOf<std::string>(), &TypeOf<Object>()},
        {"map", TypeOf<std::map<std::string, double>>(), TypeKind::Map, &TypeOf<std::string>(),
         &TypeOf<double>()},
        {"unordered map", TypeOf<std::unordered_map<std::int32_t, Badge>>(), TypeKind::Map,
         &TypeOf<std::int32_t>(), &TypeOf<Badge>()},
        {"record", TypeOf<Badge>(), TypeKind::Record, nullptr, nullptr},
        {"unregistered", TypeOf<fieldstest::Unregistered>(), TypeKind::Other, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.type.Kind(), c.kind);
        EXPECT_EQ(c.type.Key(), c.key);
        EXPECT_EQ(c.type.Element(), c.element);
    }
    // Two calls must give the same object, or the pointer comparisons above would mean nothing.
    EXPECT_EQ(&TypeOf<Badge>(), &TypeOf<Badge>());
    EXPECT_TRUE(TypeOf<Object>().New().IsNull());
    EXPECT_TRUE(TypeOf<Badge>().IsInstance(TypeOf<Badge>().New()));
    // The boxed type must match exactly; an int32 is not taken as an int64.
    EXPECT_FALSE(TypeOf<std::int64_t>().IsInstance(Object(std::int32_t{1})));
}

TEST(LogicFields, FieldsReadAndWriteABoxedRecord) {
    const Type& type = TypeOf<Badge>();
    ASSERT_EQ(type.Fields().size(), 4u);
    EXPECT_EQ(type.Fields()[0].Name(), "Stars");  // table order is walk order
    EXPECT_EQ(FieldNamed(type, "Title").JsonName(), "name");
    EXPECT_EQ(&FieldNamed(type, "Level").FieldType(), &TypeOf<std::int32_t>());
    EXPECT_EQ(&FieldNamed(type, "Caption").FieldType(), &TypeOf<std::string>());
    EXPECT_EQ(FieldNamed(type, "Level").Owner(), typeid(Badge));

    Object record = type.New();
    FieldNamed(type, "Level").Set(record, std::int32_t{4});
    FieldNamed(type, "Title").Set(record, "gold");
    FieldNamed(type, "Caption").Set(record, "hi");  // goes through the setter
    EXPECT_EQ(record.As<Badge>()->Level, 4);
    EXPECT_EQ(record.As<Badge>()->Title, "gold");
    EXPECT_EQ(*FieldNamed(type, "Caption").Get(record).As<std::string>(), "[hi]");
    EXPECT_EQ(*FieldNamed(type, "Stars").Get(record).As<std::int32_t>(), 12);

    FieldNamed(type, "Title").Set(record, nullptr);  // null writes the default
    EXPECT_EQ(record.As<Badge>()->Title, "");

    const Field& stars = FieldNamed(type, "Stars");
    EXPECT_FALSE(stars.CanWrite());
    EXPECT_THROW(stars.Set(record, std::int32_t{1}), std::logic_error);
    // The field can be written, but the box holds an int64, so the failure is a cast error and not
    // the logic_error of a read-only field.
    EXPECT_THROW(FieldNamed(type, "Level").Set(record, std::int64_t{1}), Logic::InvalidCastException);
    EXPECT_THROW(FieldNamed(type, "Level").Get(Object("not a badge")), Logic::InvalidCastException);
}

TEST(LogicFields, ListAndMapDescriptorsBuildAndWalkContainers) {
    const Type& vector = TypeOf<std::vector<std::int32_t>>();
    // The null in the middle has no int to unbox and becomes the default, 0, so positions are
    // kept.
    Object list = vector.MakeList({Object(std::int32_t{3}), Object(), Object(std::int32_t{5})});
    ASSERT_NE(list.As<std::vector<std::int32_t>>(), nullptr);
    EXPECT_EQ(*list.As<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{3, 0, 5}));
    EXPECT_EQ(vector.Count(list), 3u);
    std::vector<std::int32_t> seen;
    // The callback's return value says whether to go on: after 3 the size is 1 and the walk
    // continues, after 0 it is 2 and the walk ends before 5.
    vector.EachElement(list, [&](const Object& e) {
        seen.push_back(*e.As<std::int32_t>());
        return seen.size() < 2;  // stops early
    });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 0}));
    EXPECT_THROW(vector.MakeList({Object("x")}), Logic::InvalidCastException);

    const Type& map = TypeOf<std::map<std::string, double>>();
    // The key "b" comes twice and the later value, 3.0, wins.
    Object m =
        map.MakeMap({{Object("b"), Object(1.0)}, {Object("a"), Object(2.0)}, {Object("b"), Object(3.0)}});
    using Scores = std::map<std::string, double>;
    EXPECT_EQ(*m.As<Scores>(), (Scores{{"a", 2.0}, {"b", 3.0}}));

    const Type& dictionary = TypeOf<Dictionary>();
    // Unlike std::map, Dictionary walks in insertion order, so "z" comes before "y"; the null
    // value does not drop its entry.
    Object d = dictionary.MakeMap({{Object("z"), Object(1)}, {Object("y"), Object()}});
    std::vector<std::string> keys;
    dictionary.EachEntry(d, [&](const Object& k, const Object&) {
        keys.push_back(*k.As<std::string>());
        return true;
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "y"}));
    EXPECT_THROW(TypeOf<Badge>().MakeList({}), std::logic_error);
}

TEST(LogicFields, FindTypeKnowsBuiltinsAndRegisteredRecords) {
    ASSERT_NE(Logic::FindType(typeid(fieldstest::FoundByTypeInfo)), nullptr);
    EXPECT_EQ(Logic::FindType(typeid(fieldstest::FoundByTypeInfo))->Kind(), TypeKind::Record);
    EXPECT_EQ(Logic::FindType(typeid(Dictionary)), &TypeOf<Dictionary>());
    EXPECT_EQ(Logic::FindType(typeid(nlohmann::json)), &TypeOf<nlohmann::json>());
    EXPECT_EQ(Logic::FindType(typeid(Logic::KeyValuePair))->Kind(), TypeKind::Record);
    EXPECT_EQ(Logic::FindType(typeid(std::vector<fieldstest::Unregistered*>)), nullptr);
}

TEST(LogicFields, RecordHoldingAListOfItselfIsFilledAndWritten) {
    // Lower-case keys fill the capitalised fields, and the innermost node leaves out its children.
    Object tree =
        Logic::Value::FromJson(R"({"name":"root","children":[{"name":"a","children":[{"name":"b"}]}]})");
    Node root = Logic::Value::GetValue<Node>(tree);
    EXPECT_EQ(root.Name, "root");
    ASSERT_EQ(root.Children.size(), 1u);
    ASSERT_EQ(root.Children[0].Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Children[0].Name, "b");
    // Writing uses the field names as declared, so the keys come back capitalised, and the leaf's
    // empty list is written as [] although the input had none.
    EXPECT_EQ(Logic::Value::ToJson(Object::Make<Node>(root)),
              R"({"Name":"root","Children":[{"Name":"a","Children":[{"Name":"b","Children":[]}]}]})");
}

}  // namespace
