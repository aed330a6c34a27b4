/*
 * Turns JSON descriptions of views into live object trees. Parsing checks the document's shape and
 * yields an unchanging tree of Node records, which can be instantiated many times. Make then
 * drives each instantiation: it checks component types and refs, creates all objects and
 * components with the roots inactive, applies the fields, and activates the roots last. A Build
 * record carries components, ids and roots between these steps, so that a ref can point anywhere
 * in the tree and a failure can remove everything made. Component types must be registered before
 * an asset that uses them is instantiated.
 */
#include "engine/ui/view/view_asset.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json_nesting.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"

namespace engine::view {

using nlohmann::json;

// One node as parsed. The asset owns these and instantiation only reads them, keeping pointers to
// their component specs while it runs.
struct ViewAsset::Node {
    struct ComponentSpec {
        std::string type;
        std::string id;
        bool enabled = true;
        // Starts as an empty object rather than null, so a component without "fields" reads like
        // one whose fields are all absent.
        json fields = json::object();
        std::string context;
    };
    // The defaults stand in for parts left out of a given "rect": {"sizeDelta": [200, 50]} makes a
    // 200 by 50 box anchored at its parent's center.
    struct RectSpec {
        ui::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        ui::Vector2 anchoredPosition{}, sizeDelta{100, 100};
    };
    std::string name;
    std::string path;  // names from the root, for messages
    bool active = true;
    // In the optional members, empty means not authored: the transform is then left as created,
    // which is not the same as writing zeros.
    std::optional<RectSpec> rect;
    std::optional<Vector3> position, scale;
    std::optional<float> rotation;  // degrees about the view axis
    int layer = 0;                  // the physics layer
    std::vector<ComponentSpec> components;
    // A node owns its children, so dropping a root frees the whole tree. That happens recursively,
    // within the depth limit the parser enforces.
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// Where a component sits, for messages; made once per asset, not per copy.
std::string ComponentContext(const std::string& asset, const std::string& node, const std::string& type,
                             const std::string& id) {
    // Gives, for example, view asset 'shop', node 'Root/Buy', component 'Button#buy'; without an
    // id the # part is left out.
    return "view asset '" + asset + "', node '" + node + "', component '" + type +
           (id.empty() ? "" : "#" + id) + "'";
}

// The JSON reader recurses per nesting level, so hostile nesting is refused before parsing.
constexpr int kMaxJsonDepth = 4 * ViewAsset::kMaxDepth + 32;

// Reads the nodes of one document. Its count and ids build up across all roots, so the node limit
// and the uniqueness of ids hold for the whole asset; each document needs a new parser.
class Parser {
public:
    explicit Parser(const std::string& asset) : asset_(asset) {}

    // Never returns, so the checks below need no else branch after it. An empty `where` gives a
    // message about the document rather than a node.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ViewAssetError("view asset '" + asset_ + "'" + (where.empty() ? "" : ", node '" + where + "'") +
                             ": " + what);
    }

    std::vector<float> Floats(const json& v, std::size_t n, const std::string& where, const char* field,
                              const char* shape) const {
        // Once `ok` turns false the loop stops, so no element is read from a value that is not a
        // list of exactly `n`, and nothing after the first bad element is converted.
        bool ok = v.is_array() && v.size() == n;
        std::vector<float> out;
        for (std::size_t i = 0; ok && i < n; ++i) {
            // Beyond a float's range the conversion is undefined: refuse it.
            ok = v[i].is_number() && std::abs(v[i].get<double>()) <= std::numeric_limits<float>::max();
            if (ok) out.push_back(static_cast<float>(v[i].get<double>()));
        }
        if (!ok) Fail(where, std::string("\"") + field + "\" must be " + shape);
        return out;
    }

    ui::Vector2 Vec2(const json& v, const std::string& where, const char* field) const {
        auto f = Floats(v, 2, where, field, "[x, y]");
        return {f[0], f[1]};
    }

    Vector3 Vec3(const json& v, const std::string& where, const char* field) const {
        auto f = Floats(v, 3, where, field, "[x, y, z]");
        return {f[0], f[1], f[2]};
    }

    // Takes the fields out of a document it may change (it is thrown away after); copies them
    // out of a const one.
    template <class Json>
    std::unique_ptr<ViewAsset::Node> ParseNode(Json& source, const std::string& parentPath, int depth) {
        // Lookups use this const view in both cases. The const_cast<Json&> further down restores
        // the constness the caller gave: for a plain json the fields are moved out, while for a
        // const one the cast changes nothing and std::move ends in a copy.
        const json& j = source;
        // Roots are at depth 1, so a tree of exactly kMaxDepth levels passes. The parent's path is
        // reported because this node has none yet.
        if (depth > ViewAsset::kMaxDepth)
            Fail(parentPath, "nesting deeper than " + std::to_string(ViewAsset::kMaxDepth) + " nodes");
        // Counted before any work on the node, and over all roots together; exactly kMaxNodes
        // nodes are allowed.
        if (++count_ > ViewAsset::kMaxNodes)
            Fail(parentPath, "more than " + std::to_string(ViewAsset::kMaxNodes) + " nodes");
        if (!j.is_object()) Fail(parentPath, "a node must be an object");
        auto node = std::make_unique<ViewAsset::Node>();
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(parentPath.empty() ? "<root>" : parentPath + "/?", "a node needs a non-empty \"name\"");
        node->name = name->get<std::string>();
        // A node "Title" under "Root/Panel" gets "Root/Panel/Title".
        node->path = parentPath.empty() ? node->name : parentPath + "/" + node->name;
        const std::string& where = node->path;

        if (auto a = j.find("active"); a != j.end()) {
            if (!a->is_boolean()) Fail(where, "\"active\" must be true or false");
            node->active = a->get<bool>();
        }
        // Even an empty "rect" object sets the optional, so the node gets a RectTransform with the
        // default placement.
        if (auto r = j.find("rect"); r != j.end()) {
            if (!r->is_object()) Fail(where, "\"rect\" must be an object");
            ViewAsset::Node::RectSpec rect;
            const std::pair<const char*, ui::Vector2*> parts[] = {
                {"anchorMin", &rect.anchorMin},
                {"anchorMax", &rect.anchorMax},
                {"pivot", &rect.pivot},
                {"anchoredPosition", &rect.anchoredPosition},
                {"sizeDelta", &rect.sizeDelta}};
            // Each part is written through its pointer into the local `rect`, and parts left out
            // keep their defaults.
            for (auto& [field, target] : parts)
                if (auto v = r->find(field); v != r->end()) *target = Vec2(*v, where, field);
            node->rect = rect;
        }
        if (auto p = j.find("position"); p != j.end()) node->position = Vec3(*p, where, "position");
        if (auto s = j.find("scale"); s != j.end()) node->scale = Vec3(*s, where, "scale");
        if (auto r = j.find("rotation"); r != j.end()) {
            // Full turns are accepted up to 360000 degrees either way, ends included, which also
            // keeps the value well within a float's range.
            if (!r->is_number() || !(std::abs(r->get<double>()) <= 360000))
                Fail(where, "\"rotation\" must be a number of degrees");
            node->rotation = r->get<float>();
        }
        if (auto l = j.find("layer"); l != j.end()) {
            // Only JSON integers count: 3.0 is held as a floating-point number and refused. The
            // range is tested as long long, before the value is narrowed to int.
            if (!l->is_number_integer() || l->get<long long>() < 0 || l->get<long long>() > 31)
                Fail(where, "\"layer\" must be a whole number from 0 to 31");
            node->layer = l->get<int>();
        }

        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Fail(where, "\"components\" must be a list");
            for (auto& c : *cs) {
                if (!c.is_object()) Fail(where, "a component must be an object");
                ViewAsset::Node::ComponentSpec spec;
                auto type = c.find("type");
                if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
                    Fail(where, "a component needs a \"type\"");
                spec.type = type->get<std::string>();
                // An id is needed only by components that others refer to.
                if (auto id = c.find("id"); id != c.end()) {
                    if (!id->is_string() || id->get<std::string>().empty())
                        Fail(where, "component '" + spec.type + "': \"id\" must be a non-empty text");
                    spec.id = id->get<std::string>();
                    // Refs look components up by id alone, across all nodes, so a second use
                    // anywhere in the asset would make them ambiguous.
                    if (!ids_.insert(spec.id).second)
                        Fail(where, "component '" + spec.type + "': id '" + spec.id + "' used twice");
                }
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (!e->is_boolean())
                        Fail(where, "component '" + spec.type + "': \"enabled\" must be true or false");
                    spec.enabled = e->get<bool>();
                }
                if (auto f = c.find("fields"); f != c.end()) {
                    if (!f->is_object())
                        Fail(where, "component '" + spec.type + "': \"fields\" must be an object");
                    // The document is ours to take from when the caller gave it unconst.
                    spec.fields = std::move(const_cast<Json&>(*f));
                }
                // Built after the id has been read, since the text includes it.
                spec.context = ComponentContext(asset_, where, spec.type, spec.id);
                node->components.push_back(std::move(spec));
            }
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) Fail(where, "\"children\" must be a list");
            // This node's path becomes the children's parent path. Their order in the document is
            // kept and later becomes the order of creation.
            for (auto& c : *ch) node->children.push_back(ParseNode(const_cast<Json&>(c), where, depth + 1));
        }
        return node;
    }

    std::size_t Count() const { return count_; }

private:
    // Held by reference, so the string must outlive the parser and stay unchanged while it is in
    // use.
    const std::string& asset_;
    std::size_t count_ = 0;
    std::set<std::string> ids_;
};

// Everything one instantiation made, so a failure can take it all back.
struct Build {
    // One entry per created component. `spec` points into the asset's node tree, which therefore
    // has to outlive the build.
    struct Made {
        const ViewAsset::Node::ComponentSpec* spec;
        Component* component;
        const ComponentRegistry::Type* type;  // found once as the component is made
    };
    std::vector<Made> made;
    // A root is listed as soon as it exists, so it can be removed even when making its components
    // or children throws.
    std::vector<GameObject*> roots;
    // Complete once all nodes are made, and read only after that to resolve refs.
    std::map<std::string, Component*> byId;
};

void CollectRefs(const json& value, std::vector<std::string>& out) {
    if (value.is_object()) {
        // Only an object whose sole key is "ref", with a text value, counts as a reference.
        // {"target": {"ref": "bg"}} yields "bg"; with a second key beside "ref" it is searched
        // like any other object.
        if (value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
            out.push_back(value["ref"].get<std::string>());
            return;
        }
        // A node tree written inline (a template, a child view) is an asset of its own: its refs
        // name its own components and are checked when it is parsed.
        if (auto cs = value.find("components"); cs != value.end() && cs->is_array() && value.contains("name"))
            return;
        for (auto& [k, v] : value.items()) CollectRefs(v, out);
    } else if (value.is_array()) {
        for (auto& v : value) CollectRefs(v, out);
    }
}

// Types and refs are checked before anything is made, so those faults leave nothing behind.
void Precheck(const ViewAsset::Node& node, std::set<std::string>& ids,
              std::vector<std::pair<std::string, std::string>>& refs) {
    // Gathers ids and refs over the whole tree without matching them. The caller compares them
    // afterwards, so a ref may name a component that comes later.
    for (auto& c : node.components) {
        if (!ComponentRegistry::IsRegistered(c.type))
            throw ViewAssetError(c.context + ": unknown component type");
        if (!c.id.empty()) ids.insert(c.id);
        std::vector<std::string> found;
        CollectRefs(c.fields, found);
        for (auto& r : found) refs.emplace_back(c.context, r);
    }
    for (auto& child : node.children) Precheck(*child, ids, refs);
}

// Makes a node, then its components, then its children, recording each component in `build`. On
// failure it just throws; the caller does the removal.
GameObject* MakeNode(const ViewAsset::Node& node, GameObject* parent, Build& build, bool root) {
    GameObject* go = GameObject::Create(node.name, parent);
    // The root stays inactive until every field is applied, so no callback sees a half-made
    // object; the other nodes keep their own flags under it.
    if (root) build.roots.push_back(go);
    if (root || !node.active) go->SetActive(false);
    if (node.rect) {
        // The RectTransform is in place before any component is created on this object.
        auto* rt = ui::RectTransform::Ensure(go);
        rt->SetAnchorMin(node.rect->anchorMin);
        rt->SetAnchorMax(node.rect->anchorMax);
        rt->SetPivot(node.rect->pivot);
        rt->SetAnchoredPosition(node.rect->anchoredPosition);
        rt->SetSizeDelta(node.rect->sizeDelta);
    }
    // Written after the rect, and only for the values the asset gives.
    if (node.position) go->GetTransform()->localPosition = *node.position;
    if (node.scale) go->GetTransform()->localScale = *node.scale;
    if (node.rotation) go->GetTransform()->localRotation = *node.rotation;
    go->SetLayer(node.layer);
    for (auto& c : node.components) {
        const std::string& context = c.context;
        // The entry found here is stored with the component, so applying the fields needs no
        // second lookup.
        const ComponentRegistry::Type* type = ComponentRegistry::Find(c.type);
        if (!type) throw ViewAssetError(context + ": unknown component type");
        Component* made = nullptr;
        try {
            made = type->create(*go);
        } catch (const ViewAssetError&) {
            throw;
        } catch (const std::exception& e) {
            throw ViewAssetError(context + ": cannot be made: " + e.what());
        }
        if (!made) throw ViewAssetError(context + ": cannot be made");
        // Only a Behaviour can be disabled; on other components "enabled": false has no effect.
        if (auto* b = dynamic_cast<Behaviour*>(made); b && !c.enabled) b->SetEnabled(false);
        // Nothing is overwritten here, since the parser refuses a repeated id.
        if (!c.id.empty()) build.byId[c.id] = made;
        build.made.push_back({&c, made, type});
    }
    // Children follow their parent's components, so outer entries precede inner ones in
    // build.made. Make relies on this when it reverses the marked types.
    for (auto& child : node.children) MakeNode(*child, go, build, false);
    return go;
}

// Uses only x and y. A point is scaled first, then rotated, then moved: with scale 2, no rotation
// and position (10, 0), the point (1, 0) lands at (12, 0).
ui::Matrix2D LocalMatrix(const Transform& t) {
    return ui::Matrix2D::Translate({t.localPosition.x, t.localPosition.y}) *
           ui::Matrix2D::Rotate(t.localRotation) * ui::Matrix2D::Scale({t.localScale.x, t.localScale.y});
}

// Turns the authored placement of a root made under a parent into the same world placement.
void KeepWorldPosition(const ViewAsset::Node& node, GameObject* go) {
    GameObject* parent = go->Parent();
    if (!parent) return;
    if (auto* rt = dynamic_cast<ui::RectTransform*>(go->GetTransform())) {
        auto* parentRect = rt->ParentRect();
        // Under a parent without a RectTransform the authored placement is kept as it is.
        if (!parentRect) return;
        // The authored numbers are taken as a world point: "position" comes first, then the rect's
        // anchored position, then the origin.
        ui::Vector2 world = node.position ? ui::Vector2{node.position->x, node.position->y}
                                          : (node.rect ? node.rect->anchoredPosition : ui::Vector2{});
        rt->SetLocalPosition(parentRect->InverseTransformPoint(world));
        return;
    }
    ui::Matrix2D world;
    Vector3 scale{1, 1, 1};
    // Climbs from the direct parent to the top. Each ancestor is multiplied in on the left, so the
    // outermost transform is applied last; the scales are multiplied separately for the division
    // below.
    for (Transform* t = parent->GetTransform(); t; t = t->Parent()) {
        world = LocalMatrix(*t) * world;
        scale = {scale.x * t->localScale.x, scale.y * t->localScale.y, scale.z * t->localScale.z};
    }
    Transform* own = go->GetTransform();
    // With a parent at (10, 0) and scale 2, an authored position of (14, 0) becomes (2, 0) and an
    // authored scale of 1 becomes 0.5.
    auto local = world.Inverse().Apply({own->localPosition.x, own->localPosition.y});
    own->localPosition = {local.x, local.y, own->localPosition.z};
    // An ancestor scaled to 0 on an axis leaves that component of the scale as authored instead of
    // dividing by zero.
    auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
    own->localScale = {divide(own->localScale.x, scale.x), divide(own->localScale.y, scale.y),
                       divide(own->localScale.z, scale.z)};
}

}  // namespace

ViewAsset::ViewAsset(Token, std::string name, bool scene, std::vector<std::unique_ptr<Node>> roots)
    : name_(std::move(name)), scene_(scene), roots_(std::move(roots)) {}

// Defined here because destroying the unique_ptrs needs the complete Node type, which only this
// source file has.
ViewAsset::~ViewAsset() = default;

std::size_t ViewAsset::NodeCount() const {
    std::size_t n = 0;
    // An explicit stack takes the place of recursion; the visiting order does not affect the
    // count.
    std::vector<const Node*> stack;
    for (auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        ++n;
        for (auto& c : node->children) stack.push_back(c.get());
    }
    return n;
}

std::shared_ptr<const ViewAsset> ViewAsset::Parse(std::string_view text, std::string name) {
    Parser parser(name);
    // Has to come before json::parse, which would otherwise recurse through the text first.
    if (!JsonNestingWithin(text, kMaxJsonDepth)) parser.Fail({}, "nesting too deep");
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        parser.Fail({}, std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) parser.Fail({}, "the file must hold a JSON object");
    auto format = doc.find("format");
    // The type is tested before the value is read, so "1" and 1.0 are both refused.
    if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != 1)
        parser.Fail({}, "\"format\" must be 1");
    auto root = doc.find("root");
    auto roots = doc.find("roots");
    // Equal answers mean that both keys are present or both are missing, and either case is
    // refused.
    if ((root != doc.end()) == (roots != doc.end()))
        parser.Fail({}, "needs exactly one of \"root\" and \"roots\"");
    std::vector<std::unique_ptr<Node>> nodes;
    bool scene = roots != doc.end();
    if (scene) {
        if (!roots->is_array()) parser.Fail({}, "\"roots\" must be a list");
        // `doc` is not const, so ParseNode moves the component fields out of it; it must not be
        // read after this.
        for (auto& r : *roots) nodes.push_back(parser.ParseNode(r, {}, 1));
    } else {
        nodes.push_back(parser.ParseNode(*root, {}, 1));
    }
    // The parser refers to `name`, so the string is moved away only once parsing is finished.
    return std::make_shared<const ViewAsset>(Token{}, std::move(name), scene, std::move(nodes));
}

// Takes a single node rather than a whole file, so no "format" or "root" key is expected. The json
// is const: fields are copied and the caller's document stays intact.
std::shared_ptr<const ViewAsset> ViewAsset::ParseRoot(const json& root, std::string name) {
    Parser parser(name);
    std::vector<std::unique_ptr<Node>> nodes;
    nodes.push_back(parser.ParseNode(root, {}, 1));
    return std::make_shared<const ViewAsset>(Token{}, std::move(name), false, std::move(nodes));
}

std::shared_ptr<const ViewAsset> ViewAsset::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ViewAssetError("view asset '" + file.string() + "': cannot be read");
    std::ostringstream bytes;
    // An empty file is no read error: it leaves `bytes` empty, and Parse then reports invalid
    // JSON.
    bytes << in.rdbuf();
    if (in.bad()) throw ViewAssetError("view asset '" + file.string() + "': cannot be read");
    // The path serves as the asset's name, so later messages point to the file.
    return Parse(bytes.str(), file.string());
}

GameObject* ViewAsset::Instantiate(GameObject* parent, bool worldPositionStays) const {
    if (scene_) throw ViewAssetError("view asset '" + name_ + "': a scene asset is loaded as a scene");
    // Anything made under it would go with it at the end of the frame.
    if (parent && parent->DestroyPending())
        throw ViewAssetError("view asset '" + name_ + "': the parent '" + parent->Name() +
                             "' is being destroyed");
    // An asset that is not a scene has exactly one root, so front() always exists here.
    return Make(nullptr, parent, worldPositionStays).front();
}

// Accepts both kinds of asset and gives the new roots in the asset's order.
std::vector<GameObject*> ViewAsset::InstantiateInto(Scene& scene) const {
    return Make(&scene, nullptr, false);
}

std::vector<GameObject*> ViewAsset::Make(Scene* scene, GameObject* parent, bool worldPositionStays) const {
    // A passed check is remembered, and later copies skip it. A failed one is not, so the asset
    // can be tried again after a missing type is registered. Callers arriving together may each
    // run the check, which only reads the nodes.
    if (!checked_.load(std::memory_order_acquire)) {
        std::set<std::string> ids;
        std::vector<std::pair<std::string, std::string>> refs;
        for (auto& r : roots_) Precheck(*r, ids, refs);
        for (auto& [context, id] : refs)
            if (!ids.contains(id)) throw ViewAssetError(context + ": no component with id '" + id + "'");
        checked_.store(true, std::memory_order_release);
    }
    auto& scenes = Engine::Instance().Scenes();
    if (scene && !scene->IsLoaded())
        throw ViewAssetError("view asset '" + name_ + "': the scene '" + scene->Name() + "' is not loaded");
    // New roots go to the active scene. For another scene, a root already there serves as a
    // temporary parent; an empty one is made active while the roots are created.
    Scene* previous = scenes.ActiveScene();
    GameObject* anchor = nullptr;
    bool switched = false;
    // With no scene given, or with the active one, roots already land in the right place.
    if (scene && scene != previous) {
        // A root awaiting destruction is passed over, since objects made under it would go with
        // it.
        for (std::size_t i = 0; i < scene->RootCount() && !anchor; ++i)
            if (!scene->Root(i)->DestroyPending()) anchor = scene->Root(i);
        if (!anchor) {
            if (!scenes.SetActiveScene(scene))
                throw ViewAssetError("view asset '" + name_ + "': the scene '" + scene->Name() +
                                     "' is not loaded");
            // Records that the active scene must be put back, on success and on failure alike.
            switched = true;
        }
    }

    std::vector<GameObject*> made;
    Build build;
    try {
        for (auto& r : roots_) {
            // `parent` and `anchor` are never both set: Instantiate gives no scene, and
            // InstantiateInto gives no parent.
            GameObject* go = MakeNode(*r, parent ? parent : anchor, build, true);
            made.push_back(go);
            // Detached at once, so the new object becomes a root beside the anchor rather than its
            // child.
            if (anchor) go->SetParent(nullptr);
        }
        // Restored before the fields are applied, so code run by them sees the usual active scene.
        if (switched) {
            scenes.SetActiveScene(previous);
            switched = false;
        }
        // Made in tree order, so a marked type's later entries lie inside its earlier ones.
        std::vector<const Build::Made*> order;
        std::vector<const Build::Made*> innermostFirst;
        for (auto& m : build.made) (m.type->innermostFirst ? innermostFirst : order).push_back(&m);
        // Unmarked types go first in tree order, then the marked ones in reverse. With A marked, B
        // unmarked and C marked inside A, the order is B, C, A.
        order.insert(order.end(), innermostFirst.rbegin(), innermostFirst.rend());
        for (const auto* made : order) {
            const auto& m = *made;
            const ComponentRegistry::Apply& apply = m.type->apply;
            // A type may be registered without an apply function; its components are then left as
            // created.
            if (!apply) continue;
            // Refs are resolved through the finished id map, so the order in which components get
            // their fields does not limit what they can refer to. An unknown id gives null.
            ComponentFields fields(m.spec->fields, m.spec->context,
                                   [&build](const std::string& id) -> Component* {
                                       auto it = build.byId.find(id);
                                       return it == build.byId.end() ? nullptr : it->second;
                                   });
            try {
                apply(*m.component, fields);
            } catch (const ViewAssetError&) {
                throw;
            } catch (const std::exception& e) {
                throw ViewAssetError(m.spec->context + ": " + e.what());
            }
        }
        // Runs after the fields and before activation, so the root wakes in its final place.
        if (parent && worldPositionStays) KeepWorldPosition(*roots_.front(), made.front());
        // Starts only when every root has all its fields. A root authored as inactive stays
        // inactive.
        for (std::size_t i = 0; i < made.size(); ++i) made[i]->SetActive(roots_[i]->active);
    } catch (...) {
        // Reached with the flag still set if making a node threw before the scene was put back.
        if (switched) scenes.SetActiveScene(previous);
        // Nothing of it has woken yet: it goes at once, so no half-made view stays in the scene.
        for (auto* go : build.roots) go->DestroyUnseen();
        throw;
    }
    return made;
}

}  // namespace engine::view
