#pragma once
// Makes its camera render a depth texture (the water's soft edges use it).
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class EnableDepth : public platform::Component {
public:
    platform::Ref<platform::Camera> cam;

    void Start() override {
        if (platform::Camera* c = cam.Get())
            c->depthTextureMode = platform::DepthTextureMode::Depth;
    }

    static void Reflect(platform::TypeBuilder<EnableDepth>& t) {
        t.Field("cam", &EnableDepth::cam);
    }
};
