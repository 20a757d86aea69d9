#pragma once
// A bus listener: a handler bound to its owner. Two listeners are equal when both the owner and
// the handler are the same, so the exact listener added can be removed again.
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <typeindex>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"

class OnEvent {
public:
    using Handler = void(GameEvent, platform::Component* sender, std::optional<int> param);

    template <class T>
    OnEvent(T* owner, void (T::*handler)(GameEvent, platform::Component*, std::optional<int>))
        : owner_(owner), type_(typeid(handler)) {
        static_assert(sizeof(handler) <= sizeof(handlerBytes_));
        std::memcpy(handlerBytes_.data(), &handler, sizeof(handler));
        call_ = [owner, handler](GameEvent e, platform::Component* s, std::optional<int> p) {
            (owner->*handler)(e, s, p);
        };
    }

    void operator()(GameEvent e, platform::Component* sender, std::optional<int> param) const {
        call_(e, sender, param);
    }
    friend bool operator==(const OnEvent& a, const OnEvent& b) {
        return a.owner_ == b.owner_ && a.type_ == b.type_ && a.handlerBytes_ == b.handlerBytes_;
    }

private:
    const void* owner_;
    std::type_index type_;
    std::array<unsigned char, 32> handlerBytes_{};
    std::function<Handler> call_;
};
