#pragma once
// How one field value is read from a scene file and remapped when a tree is copied.
// Specialise FieldCodec<V> for a new value type; EnumNames<E> gives an enum its names.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/Ref.h"

namespace platform {

class GameObject;

/// Maps an object of the copied tree to its copy, or returns null when it lies outside.
using RemapFn = std::function<Object*(Object*)>;

/// Collects reference paths while a file is read; they are resolved once the tree exists.
class FieldReadContext {
public:
    using Resolver = std::function<bool(GameObject* target, std::string& error)>;

    /// Set by the codec that fails; the loader reports it with file, object and field.
    std::string error;
    /// "Object/Path: Type.field", set by the loader before each field, kept with references.
    std::string where;
    /// Queues a reference by path; `resolve` receives the object found (or null).
    void AddReference(std::string path, Resolver resolve) {
        references.push_back({std::move(path), where, std::move(resolve)});
    }

    struct PendingReference {
        std::string path;
        std::string where;
        Resolver resolve;
    };
    std::vector<PendingReference> references;
};

/// Names of an enum's values; specialise with `static constexpr std::array values{...}` of
/// std::pair<E, const char*>.
template <class E>
struct EnumNames;

template <class V, class = void>
struct FieldCodec;

namespace detail {
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() ||
            !(std::fabs(j[i].get<double>()) <= std::numeric_limits<float>::max()))
            return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, FieldReadContext& ctx) {
        if (!j.is_boolean()) return ctx.error = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const nlohmann::json& j, V& v, FieldReadContext& ctx) {
        if constexpr (std::is_integral_v<V>) {
            if (!j.is_number_integer()) return ctx.error = "expected an integer", false;
            // JSON keeps non-negative integers unsigned: compare each in its own domain.
            if (j.is_number_unsigned()) {
                const auto n = j.get<unsigned long long>();
                if (!std::in_range<V>(n)) return ctx.error = "integer out of range", false;
                v = static_cast<V>(n);
            } else {
                const auto n = j.get<long long>();
                if (!std::in_range<V>(n)) return ctx.error = "integer out of range", false;
                v = static_cast<V>(n);
            }
        } else {
            if (!j.is_number()) return ctx.error = "expected a number", false;
            const double n = j.get<double>();
            if (!std::isfinite(n) ||
                std::fabs(n) > static_cast<double>(std::numeric_limits<V>::max()))
                return ctx.error = fmt::format("{} is not finite or out of range", j.dump()), false;
            v = static_cast<V>(n);
        }
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, FieldReadContext& ctx) {
        if (!j.is_string()) return ctx.error = "expected a string", false;
        v = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static bool Read(const nlohmann::json& j, glm::vec2& v, FieldReadContext& ctx) {
        if (!detail::ReadFloats(j, &v.x, 2, 2)) return ctx.error = "expected [x, y]", false;
        return true;
    }
};

template <>
struct FieldCodec<glm::vec3> {
    static bool Read(const nlohmann::json& j, glm::vec3& v, FieldReadContext& ctx) {
        if (!detail::ReadFloats(j, &v.x, 3, 3)) return ctx.error = "expected [x, y, z]", false;
        return true;
    }
};

/// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4> {
    static bool Read(const nlohmann::json& j, glm::vec4& v, FieldReadContext& ctx);
};

/// Rotations: Euler degrees [x, y, z] (Z, then X, then Y) or a quaternion {"x","y","z","w"}.
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& v, FieldReadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& v, FieldReadContext& ctx) {
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (j.get<std::string>() == name) {
                    v = value;
                    return true;
                }
            }
            ctx.error = fmt::format("unknown value \"{}\"", j.get<std::string>());
            return false;
        }
        if (j.is_number_integer()) {
            const auto n = j.get<long long>();
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (static_cast<long long>(value) == n) {
                    v = value;
                    return true;
                }
            }
            ctx.error = fmt::format("unknown value {}", n);
            return false;
        }
        ctx.error = "expected a name";
        return false;
    }
};

/// References: a "/"-separated path of object names from the file's top level ("Level/Player").
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& v, FieldReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.error = "expected an object path", false;
        ctx.AddReference(j.get<std::string>(), [&v](GameObject* target, std::string& error) {
            return ResolveRef(target, v, error);
        });
        return true;
    }
    static void Remap(Ref<T>& v, const RemapFn& remap) {
        if (Object* o = v.Target())
            if (Object* copy = remap(o)) v = Ref<T>::FromObject(copy);
    }
    static bool ResolveRef(GameObject* target, Ref<T>& v, std::string& error);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& j, std::vector<V>& v, FieldReadContext& ctx) {
        if (!j.is_array()) return ctx.error = "expected an array", false;
        v.clear();
        v.resize(j.size());  // sized once: queued references point into it
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<V>::Read(j[i], v[i], ctx)) {
                ctx.error = fmt::format("[{}]: {}", i, ctx.error);
                return false;
            }
        }
        return true;
    }
    static void Remap(std::vector<V>& v, const RemapFn& remap) requires requires(V& x) {
        FieldCodec<V>::Remap(x, remap);
    }
    {
        for (auto& x : v) FieldCodec<V>::Remap(x, remap);
    }
};

/// True when values of V hold references that a copy must remap.
template <class V>
concept RemappedField = requires(V& v, const RemapFn& f) {
    FieldCodec<V>::Remap(v, f);
};

}  // namespace platform

#include "platform/scene/GameObject.h"

namespace platform {

template <class T>
bool FieldCodec<Ref<T>>::ResolveRef(GameObject* target, Ref<T>& v, std::string& error) {
    if (!target) {
        error = "no object at this path";
        return false;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        v = Ref<T>(target);
        return true;
    } else {
        T* c = target->GetComponent<T>();
        if (!c) {
            error = "the object has no component of the wanted type";
            return false;
        }
        v = Ref<T>(c);
        return true;
    }
}

}  // namespace platform
