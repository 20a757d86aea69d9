#pragma once
// A non-owning pointer to an engine object (or an interface it implements) that reads as empty
// once the object is destroyed. The only way to keep a pointer to another object across frames.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (!p) return;
        const Object* o = ObjectOf(p);
        if (!o) return;
        handle_ = o->Handle();
        ptr_ = p;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    /// Builds a Ref from an object of unknown type; empty when it is not a T.
    static Ref FromObject(Object* o) { return Ref(dynamic_cast<T*>(o)); }

    /// The object, or null when it was never set or has been destroyed.
    T* Get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The engine object behind the pointer (for remapping copies), or null.
    Object* Target() const { return handle_ ? handle_->object : nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* ObjectOf(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }

    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace platform
