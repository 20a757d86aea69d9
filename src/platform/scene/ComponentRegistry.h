#pragma once
// Every component type registers its name, its fields and its bound methods once. Scene files
// are read through this table, and Instantiate copies components through it.
//
//   void Fire::Reflect(platform::TypeBuilder<Fire>& t) { t.Field("volume", &Fire::volume); }
//   registry.Register<Fire>("Fire");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ContactHooks.h"
#include "platform/scene/FieldCodec.h"

namespace platform {

/// One configurable field of a reflected type; works on a type-erased instance.
struct FieldInfo {
    std::string name;
    std::function<bool(void* instance, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(void* instance, const RemapFn&)> remap;  // empty for plain values
};

/// A registered type: how to make, copy, fill and call it.
struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::function<void*(Component&)> instance;  // the most-derived object fields point into
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;

    const FieldInfo* FindField(const std::string& field) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Declares a field read from files under `name`; references are remapped on copies.
    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](void* o, const nlohmann::json& j, FieldReadContext& ctx) {
            V& field = static_cast<T*>(o)->*member;
            if constexpr (std::is_copy_assignable_v<V>) {
                // A failed read leaves the field as it was and queues none of its references.
                V kept = field;
                const auto queued = ctx.references.size();
                if (FieldCodec<V>::Read(j, field, ctx)) return true;
                ctx.references.erase(ctx.references.begin() + queued, ctx.references.end());
                field = std::move(kept);
                return false;
            } else {
                return FieldCodec<V>::Read(j, field, ctx);
            }
        };
        if constexpr (RemappedField<V>) {
            f.remap = [member](void* o, const RemapFn& remap) {
                FieldCodec<V>::Remap(static_cast<T*>(o)->*member, remap);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// Declares a method that buttons and other bindings may call by name.
    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        info_.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

private:
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    /// The process-wide registry.
    static ComponentRegistry& Instance();

    /// Registers T under `name` (once; a second call is ignored). T::Reflect is used when present.
    template <class T>
    void Register(const std::string& name) {
        if (byType_.count(typeid(T))) return;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] {
            auto c = std::make_unique<T>();
            static_cast<Component&>(*c).contactHooks_ = ContactHearingOf<T>();
            static_cast<Component&>(*c).stepHooks_ = StepHooksOf<T>();
            return c;
        };
        info->clone = [](const Component& c) {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        info->instance = [](Component& c) -> void* { return static_cast<T*>(&c); };
        TypeBuilder<T> builder(*info);
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        byType_[typeid(T)] = info.get();
        byName_[name] = info.get();
        types_.push_back(std::move(info));
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace platform
