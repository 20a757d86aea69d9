#pragma once
// Identity of engine objects. Every object owns a small shared handle that is cleared when the
// object dies, so Ref<T> can tell a live object from a destroyed one without owning it.
#include <memory>

namespace platform {

class Object;

/// The shared cell a Ref reads; `object` is null once the object is gone.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    /// A copy is a new object: it gets its own identity.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->object = nullptr; }

    /// The handle Refs share; cleared on destruction.
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    /// True once Destroy was asked for; the object still works until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

}  // namespace platform
