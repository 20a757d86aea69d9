/*
 * Builds a colour texture and a depth renderbuffer, attaches both to a framebuffer and records
 * whether GL accepts the combination. The constructor leaves framebuffer 0 bound, so drawing needs
 * a later Bind. Bind also changes the viewport, which whoever draws elsewhere next must set again.
 */
#include "platform/render/gl/GlRenderTarget.h"

#include <epoxy/gl.h>

#include "platform/render/gl/GlSampling.h"

namespace platform {

GlRenderTarget::GlRenderTarget(glm::ivec2 size) {
    // A zero or negative side becomes 1. texture_ keeps the clamped size, so Size and the viewport
    // match the real storage.
    size = glm::max(size, glm::ivec2(1));
    texture_ = {0, size.x, size.y};
    glGenTextures(1, &texture_.id);
    glBindTexture(GL_TEXTURE_2D, texture_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Tests the framebuffer bound at that moment, so it must come before the unbind.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_.id);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, texture_.width, texture_.height);
}

}  // namespace platform
