// Named read/write access to shared flags, component fields, object properties and engine values.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

/// Conversions between field types and registry values.
namespace registry_detail {
template <class T> Value ToValue(const T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value::Bool(field);
    } else if constexpr (std::is_enum_v<T>) {
        return Value::Int(static_cast<long long>(field));
    } else if constexpr (std::is_integral_v<T>) {
        return Value::Int(static_cast<long long>(field));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value::Float(static_cast<double>(field));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value::String(field);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Value::Vec3(field);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Value::Vec2(field);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Value::Vec3(field.EulerAngles());
    } else {
        // Object handles read as the object's name, or "null".
        auto* object = field.Get();
        if (object == nullptr) {
            return Value::String("null");
        }
        if constexpr (requires { object->Name(); }) {
            return Value::String(object->Name());
        } else {
            return Value::String(object->GetGameObject().Name());
        }
    }
}

template <class T> bool FromValue(const Value& value, T& field) {
    const std::optional<double> number = value.AsNumber();
    if constexpr (std::is_same_v<T, bool>) {
        if (!number) {
            return false;
        }
        field = *number != 0.0;
        return true;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // A number the field cannot hold is refused rather than wrapped.
        using Whole = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
        constexpr long long lo = static_cast<long long>(std::numeric_limits<Whole>::min());
        constexpr long long hi = static_cast<unsigned long long>(std::numeric_limits<Whole>::max()) >
                                         static_cast<unsigned long long>(LLONG_MAX)
                                     ? LLONG_MAX
                                     : static_cast<long long>(std::numeric_limits<Whole>::max());
        const std::optional<long long> whole = value.AsIntegerIn(lo, hi);
        if (!whole) {
            return false;
        }
        field = static_cast<T>(*whole);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> within =
            value.AsNumberWithin(static_cast<double>(std::numeric_limits<T>::max()));
        if (!within) {
            return false;
        }
        field = static_cast<T>(*within);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.kind != Value::Kind::String) {
            return false;
        }
        field = value.s;
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (value.kind != Value::Kind::Vec3 && value.kind != Value::Kind::Vec2) {
            return false;
        }
        field = value.v;
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (value.kind != Value::Kind::Vec3 && value.kind != Value::Kind::Vec2) {
            return false;
        }
        field = {value.v.x, value.v.y};
        return true;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (value.kind != Value::Kind::Vec3) {
            return false;
        }
        field = Quaternion::Euler(value.v);
        return true;
    } else {
        return false;
    }
}
} // namespace registry_detail

/// The console of the game: every shared flag and chosen field, by name.
///
/// Names: "Class.Field" for shared flags and engine values, "Object:Component.Field" for a component
/// field on the first object of that name, "Object.property" for object and UI properties. An object
/// name "Name[K]" picks the K-th (from 0) active object of that name; "count:Name" counts them, and
/// "min:", "max:" and "sum:" before a name holding "Name[*]" fold its values over all of them. A
/// vector-valued name followed by ".x", ".y" or ".z" reads that component.
class Registry {
public:
    enum class Status { Ok, UnknownName, BadValue, ReadOnly };

    static Registry& Instance();

    /// Registers a static flag; its current value is remembered as the load value for ResetSharedFlags.
    template <class T> void Shared(const std::string& name, T& storage) {
        const T load = storage;
        Entry entry;
        entry.get = [&storage] { return registry_detail::ToValue(storage); };
        entry.set = [&storage](const Value& v) { return registry_detail::FromValue(v, storage); };
        entry.reset = [&storage, load] { storage = load; };
        mShared[name] = std::move(entry);
    }
    /// Registers a computed value; without a setter it is read-only.
    void Computed(const std::string& name, std::function<Value()> get,
                  std::function<bool(const Value&)> set = nullptr);
    /// Registers a field of a component class, reachable as "Object:Class.field".
    template <class C, class T>
    void Field(const std::string& className, const std::string& field, T C::*member) {
        FieldEntry entry;
        entry.get = [member](Component& c) -> std::optional<Value> {
            if (auto* typed = dynamic_cast<C*>(&c)) {
                return registry_detail::ToValue(typed->*member);
            }
            return std::nullopt;
        };
        entry.set = [member](Component& c, const Value& v) -> std::optional<bool> {
            if (auto* typed = dynamic_cast<C*>(&c)) {
                return registry_detail::FromValue(v, typed->*member);
            }
            return std::nullopt;
        };
        mFields[className][field] = std::move(entry);
    }
    /// Registers a property every object may have ("position", "text", ...). The getter returns nullopt
    /// when the object lacks it (a label property on an object without a label).
    void ObjectProperty(const std::string& property, std::function<std::optional<Value>(GameObject&)> get,
                        std::function<bool(GameObject&, const Value&)> set = nullptr);

    /// Registers a family of names "<prefix><key>" ("int:TotalCoins"); the key is passed to the accessors.
    void Prefixed(const std::string& prefix, std::function<Value(const std::string& key)> get,
                  std::function<bool(const std::string& key, const Value&)> set);

    Status Get(const std::string& name, Value& out) const;
    Status Set(const std::string& name, const Value& value);
    /// Restores every shared flag to its load value.
    void ResetSharedFlags();
    /// Every registered flag and computed name, sorted.
    std::vector<std::string> SharedNames() const;
    /// Every name a scenario may use, one pattern a line, grouped: shared flags and engine values as they
    /// are, component fields as "Object:Class.field", object properties as "Object.property", prefixed
    /// families as "int:NAME"; each group sorted.
    std::vector<std::string> AllNames() const;

    /// The object a name stands for, the same way for every scenario command and registry name:
    /// "Name[K]" is the K-th (from 0) active object of that name in creation order; "Name[Class.field]" the
    /// first active one whose component's field reads true or non-zero; "Name#K" the K-th
    /// (from 1) of that name counting inactive ones too; a plain name the first active object of that name,
    /// else the first inactive one; "Parent/Child/..." walks down through direct children by name (active
    /// or not) from the object the first part names. Null when nothing matches.
    static GameObject* FindObject(const std::string& name);
    /// The live objects of that name that are active in the hierarchy, in creation order.
    static std::vector<GameObject*> ActiveNamed(const std::string& name);

private:
    Registry();
    struct Entry {
        std::function<Value()> get;
        std::function<bool(const Value&)> set;
        std::function<void()> reset;
    };
    struct FieldEntry {
        std::function<std::optional<Value>(Component&)> get;
        std::function<std::optional<bool>(Component&, const Value&)> set;
    };
    struct PropertyEntry {
        std::function<std::optional<Value>(GameObject&)> get;
        std::function<bool(GameObject&, const Value&)> set;
    };
    /// The registered field `fieldName` of component class `className`, or null.
    const FieldEntry* FieldOf(const std::string& className, const std::string& fieldName) const;
    const FieldEntry* FindField(const std::string& name, GameObject*& object, Component*& component) const;
    GameObject* FirstWith(const std::string& name, const std::string& className,
                          const std::string& fieldName) const;
    /// One name without a path: "Name[K]", "Name[Class.Field]", "Name#K" or a plain name.
    static GameObject* FindOne(const std::string& name);
    enum class Fold { Least, Greatest, Sum };
    /// The least, greatest or summed number that `pattern` reads with "[*]" replaced by each index;
    /// "none" for the least or greatest when there is no such object, 0 for the sum.
    Value Over(const std::string& pattern, Fold fold) const;
    Status GetDirect(const std::string& name, Value& out) const;

    std::map<std::string, Entry> mShared;
    std::map<std::string, std::map<std::string, FieldEntry>> mFields;
    std::map<std::string, PropertyEntry> mProperties;
    struct PrefixEntry {
        std::function<Value(const std::string&)> get;
        std::function<bool(const std::string&, const Value&)> set;
    };
    std::map<std::string, PrefixEntry> mPrefixes;
    const PrefixEntry* FindPrefix(const std::string& name, std::string& key) const;
};

} // namespace eng
