/*
 * Resolves text names to values in the active scene and reads or writes them. Get and Set try the
 * same sources in the same order: shared entries, prefixed names such as count:Crate, component
 * fields written Object:Class.field, then object properties written Object.property. Only Get goes
 * on to read a single axis of a vector. Objects are looked up afresh on each call, so the result
 * follows the scene as it changes. Computed, ObjectProperty and Prefixed fill the tables, and a
 * second registration under the same name replaces the first.
 */
#include "engine/core/Registry.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

// The registry is built on the first call, so static initialisers elsewhere can use it whatever
// order they run in.
Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

// Runs while Instance() is still initialising its static, so nothing here may call Instance()
// directly. The lambdas may lead to it because they run only on a later read or write.
Registry::Registry() {
    ObjectProperty(
        "position",
        [](GameObject& go) { return std::optional<Value>(Value::Vec3(go.GetTransform().Position())); },
        [](GameObject& go, const Value& v) {
            Vector3 p;
            // A value that does not convert returns false before the transform is touched, and Set
            // reports that as BadValue.
            if (!registry_detail::FromValue(v, p)) {
                return false;
            }
            go.GetTransform().SetPosition(p);
            return true;
        });
    ObjectProperty(
        "euler",
        [](GameObject& go) { return std::optional<Value>(Value::Vec3(go.GetTransform().EulerAngles())); },
        [](GameObject& go, const Value& v) {
            Vector3 e;
            if (!registry_detail::FromValue(v, e)) {
                return false;
            }
            go.GetTransform().SetEulerAngles(e);
            return true;
        });
    // Reads the object's own flag, not the hierarchy state, so it can be true under an inactive
    // parent. It is also the flag that the setter changes.
    ObjectProperty(
        "active", [](GameObject& go) { return std::optional<Value>(Value::Bool(go.ActiveSelf())); },
        [](GameObject& go, const Value& v) {
            bool active = false;
            if (!registry_detail::FromValue(v, active)) {
                return false;
            }
            go.SetActive(active);
            return true;
        });
    ObjectProperty("localPosition", [](GameObject& go) {
        return std::optional<Value>(Value::Vec3(go.GetTransform().LocalPosition()));
    });
    ObjectProperty("tag", [](GameObject& go) { return std::optional<Value>(Value::String(go.Tag())); });
    ObjectProperty("layer", [](GameObject& go) { return std::optional<Value>(Value::Int(go.Layer())); });
    // The null setter becomes an empty std::function, which Set answers with ReadOnly. The same
    // goes for the three folds below.
    Prefixed(
        "count:",
        [](const std::string& key) { return Value::Int(static_cast<long long>(ActiveNamed(key).size())); },
        nullptr);
    Prefixed(
        "min:", [this](const std::string& key) { return Over(key, Fold::Least); }, nullptr);
    Prefixed(
        "max:", [this](const std::string& key) { return Over(key, Fold::Greatest); }, nullptr);
    Prefixed(
        "sum:", [this](const std::string& key) { return Over(key, Fold::Sum); }, nullptr);
}

// Keeps the order of the scene's object list, which gives indices such as Crate[1] their meaning.
// An index is not a lasting identity: once the first Crate is deactivated, Crate[0] means the one
// that was Crate[1].
std::vector<GameObject*> Registry::ActiveNamed(const std::string& name) {
    std::vector<GameObject*> found;
    Scene* scene = SceneManager::ActiveScene();
    if (scene == nullptr) {
        return found;
    }
    for (const auto& go : scene->Objects()) {
        if (go->Name() == name && go->ActiveInHierarchy() && !go->DestroyRequested()) {
            found.push_back(go.get());
        }
    }
    return found;
}

// Accepts four forms: Crate[2] is the third active Crate, Crate[Health.hp] the first active one
// whose field is a non-zero number, Crate#2 the second one whether active or not, and a plain
// name. Brackets or a hash whose content does not parse are taken as part of a plain name.
GameObject* Registry::FindOne(const std::string& name) {
    Scene* scene = SceneManager::ActiveScene();
    if (scene == nullptr) {
        return nullptr;
    }
    const auto number = [](const std::string& digits) -> long {
        char* end = nullptr;
        const long value = std::strtol(digits.c_str(), &end, 10);
        // Text that is empty or has characters left after the digits gives -1, which both callers
        // reject: the index must be at least 0 and the # position at least 1.
        return !digits.empty() && *end == '\0' ? value : -1;
    };
    const size_t open = name.rfind('[');
    if (open != std::string::npos && name.size() > open + 2 && name.back() == ']') {
        // For Crate[12], open is 5 and the size is 9, so two characters from position 6 are taken:
        // 12.
        const std::string digits = name.substr(open + 1, name.size() - open - 2);
        if (const size_t dot = digits.find('.'); dot != std::string::npos) {
            return Instance().FirstWith(name.substr(0, open), digits.substr(0, dot), digits.substr(dot + 1));
        }
        if (const long index = number(digits); index >= 0) {
            // An index past the last active match gives nullptr and does not fall back to the
            // plain name.
            const std::vector<GameObject*> found = ActiveNamed(name.substr(0, open));
            return static_cast<size_t>(index) < found.size() ? found[static_cast<size_t>(index)] : nullptr;
        }
    }
    if (const size_t hash = name.rfind('#'); hash != std::string::npos && hash > 0) {
        if (const long nth = number(name.substr(hash + 1)); nth >= 1) {
            const std::string base = name.substr(0, hash);
            long seen = 0;
            for (const auto& go : scene->Objects()) {
                // The counter rises only for objects that pass the first two tests, so other names
                // and objects awaiting destruction take no number.
                if (go->Name() == base && !go->DestroyRequested() && ++seen == nth) {
                    return go.get();
                }
            }
            return nullptr;
        }
    }
    // Active objects win, but an inactive one is still found, so a deactivated object can be
    // switched on again through its active property.
    const std::vector<GameObject*> active = ActiveNamed(name);
    return !active.empty() ? active.front() : scene->FindIncludingInactive(name);
}

GameObject* Registry::FindObject(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        return FindOne(name);
    }
    GameObject* object = FindOne(name.substr(0, slash));
    size_t from = slash + 1;
    // For Room/Shelf/Box, from starts at 5 and next is 10, giving Shelf; then from is 11 and next
    // is capped at the size, 14, giving Box. That leaves from at 15, which ends the loop. A step
    // that finds no child ends it too and yields nullptr.
    while (object != nullptr && from <= name.size()) {
        const size_t next = std::min(name.find('/', from), name.size());
        Transform* child = object->GetTransform().Find(name.substr(from, next - from));
        object = child != nullptr ? &child->GetGameObject() : nullptr;
        from = next + 1;
    }
    return object;
}

const Registry::FieldEntry* Registry::FieldOf(const std::string& className,
                                              const std::string& fieldName) const {
    const auto cls = mFields.find(className);
    if (cls == mFields.end()) {
        return nullptr;
    }
    const auto field = cls->second.find(fieldName);
    return field != cls->second.end() ? &field->second : nullptr;
}

GameObject* Registry::FirstWith(const std::string& name, const std::string& className,
                                const std::string& fieldName) const {
    const FieldEntry* field = FieldOf(className, fieldName);
    if (field == nullptr) {
        return nullptr;
    }
    for (GameObject* object : ActiveNamed(name)) {
        for (const auto& c : object->Components()) {
            // The getter gives no value for a component that does not carry the field, so every
            // component can be asked without checking its class first.
            const std::optional<Value> value = field->get(*c);
            const std::optional<double> number = value ? value->AsNumber() : std::nullopt;
            if (number && *number != 0.0) {
                return object;
            }
        }
    }
    return nullptr;
}

// Folds one number per active object over a pattern such as Crate[*]:Health.hp. Each index is
// resolved through Get, so axis names like Crate[*].position.y work too, at the cost of a fresh
// scene search for each object.
Value Registry::Over(const std::string& pattern, Fold fold) const {
    const size_t star = pattern.find("[*]");
    if (star == std::string::npos) {
        return Value::String("none");
    }
    const size_t count = ActiveNamed(pattern.substr(0, star)).size();
    std::optional<double> result;
    for (size_t k = 0; k < count; ++k) {
        Value value;
        // Puts k in place of the star: Crate[ plus 0 plus ]:Health.hp. Both the count and the
        // index lookup rest on ActiveNamed, so k runs over the same objects.
        const std::string name = pattern.substr(0, star + 1) + std::to_string(k) + pattern.substr(star + 2);
        if (Get(name, value) != Status::Ok || !value.AsNumber()) {
            continue;
        }
        const double number = *value.AsNumber();
        // The first number seeds the result, so a minimum over positive values or a maximum over
        // negative ones is not distorted by a starting zero.
        if (!result) {
            result = number;
        } else if (fold == Fold::Sum) {
            *result += number;
        } else if (fold == Fold::Greatest ? number > *result : number < *result) {
            result = number;
        }
    }
    // A sum over nothing is 0, while a minimum or maximum over nothing has no number and gives the
    // text none.
    if (!result && fold == Fold::Sum) {
        return Value::Float(0.0);
    }
    return result ? Value::Float(*result) : Value::String("none");
}

void Registry::Computed(const std::string& name, std::function<Value()> get,
                        std::function<bool(const Value&)> set) {
    Entry entry;
    entry.get = std::move(get);
    entry.set = std::move(set);
    mShared[name] = std::move(entry);
}

void Registry::ObjectProperty(const std::string& property,
                              std::function<std::optional<Value>(GameObject&)> get,
                              std::function<bool(GameObject&, const Value&)> set) {
    mProperties[property] = {std::move(get), std::move(set)};
}

// Splits at the first colon and the last dot: in Door:Lock.open these are at 4 and 9, leaving
// Door, Lock and open. The two reference arguments are set only when a field is returned.
const Registry::FieldEntry* Registry::FindField(const std::string& name, GameObject*& object,
                                                Component*& component) const {
    const size_t colon = name.find(':');
    const size_t dot = name.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
        return nullptr;
    }
    const std::string objectName = name.substr(0, colon);
    const std::string className = name.substr(colon + 1, dot - colon - 1);
    const std::string fieldName = name.substr(dot + 1);
    const FieldEntry* field = FieldOf(className, fieldName);
    if (field == nullptr) {
        return nullptr;
    }
    Scene* scene = SceneManager::ActiveScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // Takes the object's first component that carries the field, if it has one.
    const auto claim = [&](GameObject& candidate) {
        for (const auto& c : candidate.Components()) {
            if (field->get(*c)) {
                object = &candidate;
                component = c.get();
                return true;
            }
        }
        return false;
    };
    // A bracketed name picks exactly one object, and if that one lacks the field the search ends.
    // Any other name is compared whole and may pass over namesakes that lack the field.
    if (!objectName.empty() && objectName.back() == ']') {
        GameObject* picked = FindObject(objectName);
        return picked != nullptr && claim(*picked) ? field : nullptr;
    }
    // The first object of that name that carries the component, active or not.
    for (const auto& go : scene->Objects()) {
        if (go->Name() == objectName && !go->DestroyRequested() && claim(*go)) {
            return field;
        }
    }
    return nullptr;
}

void Registry::Prefixed(const std::string& prefix, std::function<Value(const std::string& key)> get,
                        std::function<bool(const std::string& key, const Value&)> set) {
    mPrefixes[prefix] = {std::move(get), std::move(set)};
}

const Registry::PrefixEntry* Registry::FindPrefix(const std::string& name, std::string& key) const {
    for (const auto& [prefix, entry] : mPrefixes) {
        // The name must be longer than the prefix, so the key is never empty. Prefixes are tried
        // before fields, so an object called count cannot have its fields read as
        // count:Class.field.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            key = name.substr(prefix.size());
            return &entry;
        }
    }
    return nullptr;
}

Registry::Status Registry::Get(const std::string& name, Value& out) const {
    const Status status = GetDirect(name, out);
    const size_t dot = name.rfind('.');
    // Only an unknown name with exactly one character after its last dot goes on. In
    // Player.position.y the dot is at 15 and the size is 17; y then gives axis 1 of the value of
    // Player.position.
    if (status != Status::UnknownName || dot == std::string::npos || dot + 2 != name.size()) {
        return status;
    }
    // A component of a vector: "Player.position.y".
    const size_t axis = std::string("xyz").find(name.back());
    Value whole;
    if (axis == std::string::npos || GetDirect(name.substr(0, dot), whole) != Status::Ok ||
        (whole.kind != Value::Kind::Vec3 && whole.kind != Value::Kind::Vec2)) {
        return status;
    }
    out = Value::Float(whole.v[static_cast<int>(axis)]);
    return Status::Ok;
}

Registry::Status Registry::GetDirect(const std::string& name, Value& out) const {
    if (const auto it = mShared.find(name); it != mShared.end()) {
        out = it->second.get();
        return Status::Ok;
    }
    std::string key;
    if (const PrefixEntry* prefix = FindPrefix(name, key)) {
        // The status is Ok whatever the getter returns, so a caller of min: or max: has to look at
        // the value itself to notice the text none.
        out = prefix->get(key);
        return Status::Ok;
    }
    // A colon commits the name to being a component field; it is never retried as an object
    // property.
    if (name.find(':') != std::string::npos) {
        GameObject* object = nullptr;
        Component* component = nullptr;
        if (const FieldEntry* field = FindField(name, object, component)) {
            // FindField hands back only a component whose getter has just given a value, which is
            // why the optional is dereferenced directly.
            out = *field->get(*component);
            return Status::Ok;
        }
        return Status::UnknownName;
    }
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return Status::UnknownName;
    }
    const auto property = mProperties.find(name.substr(dot + 1));
    if (property == mProperties.end()) {
        return Status::UnknownName;
    }
    GameObject* object = FindObject(name.substr(0, dot));
    if (object == nullptr) {
        return Status::UnknownName;
    }
    const std::optional<Value> value = property->second.get(*object);
    if (!value) {
        return Status::UnknownName;
    }
    out = *value;
    return Status::Ok;
}

// Tells three failures apart: UnknownName when nothing matches, ReadOnly when the match has no
// setter, and BadValue when the setter refuses the value. There is no axis step as in Get, so a
// position is written as a whole vector.
Registry::Status Registry::Set(const std::string& name, const Value& value) {
    if (const auto it = mShared.find(name); it != mShared.end()) {
        if (!it->second.set) {
            return Status::ReadOnly;
        }
        return it->second.set(value) ? Status::Ok : Status::BadValue;
    }
    std::string key;
    if (const PrefixEntry* prefix = FindPrefix(name, key)) {
        if (!prefix->set) {
            return Status::ReadOnly;
        }
        return prefix->set(key, value) ? Status::Ok : Status::BadValue;
    }
    if (name.find(':') != std::string::npos) {
        GameObject* object = nullptr;
        Component* component = nullptr;
        if (const FieldEntry* field = FindField(name, object, component)) {
            return *field->set(*component, value) ? Status::Ok : Status::BadValue;
        }
        return Status::UnknownName;
    }
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return Status::UnknownName;
    }
    const auto property = mProperties.find(name.substr(dot + 1));
    if (property == mProperties.end()) {
        return Status::UnknownName;
    }
    GameObject* object = FindObject(name.substr(0, dot));
    // The getter is asked first so that a property with no value on this object counts as unknown,
    // even if it is read-only as well.
    if (object == nullptr || !property->second.get(*object)) {
        return Status::UnknownName;
    }
    if (!property->second.set) {
        return Status::ReadOnly;
    }
    return property->second.set(*object, value) ? Status::Ok : Status::BadValue;
}

void Registry::ResetSharedFlags() {
    for (auto& [name, entry] : mShared) {
        // Entries made by Computed carry no reset function and are passed over, so their values
        // stay as they are.
        if (entry.reset) {
            entry.reset();
        }
    }
}

std::vector<std::string> Registry::SharedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : mShared) {
        names.push_back(name);
    }
    return names;
}

// Lists name patterns beside the real shared names: Object and NAME are placeholders for an
// object's name or a prefix's key, as in Object.position or count:NAME.
std::vector<std::string> Registry::AllNames() const {
    std::vector<std::string> names = SharedNames();
    for (const auto& [className, fields] : mFields) {
        for (const auto& [field, entry] : fields) {
            names.push_back("Object:" + className + "." + field);
        }
    }
    for (const auto& [property, entry] : mProperties) {
        names.push_back("Object." + property);
    }
    for (const auto& [prefix, entry] : mPrefixes) {
        names.push_back(prefix + "NAME");
    }
    return names;
}

} // namespace eng
