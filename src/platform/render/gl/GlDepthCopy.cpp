/*
 * Copies the depth of the framebuffer bound for drawing into a texture by blitting. Capture binds
 * that source for reading, has Allocate rebuild the copy when the screen size differs, blits, and
 * binds the source again. Allocate takes its format from SourceFormat, which queries the read
 * binding, so Capture must bind it first. The first failure sets failed_, and later calls return
 * false at once.
 */
#include "platform/render/gl/GlDepthCopy.h"

#include <epoxy/gl.h>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/GlSampling.h"

namespace platform {
namespace {

// A depth blit needs the copy's format to match the source's, so ask the source what it holds.
GLenum SourceFormat(GLint source) {
    // The default framebuffer (0) names its buffers differently from a framebuffer object's
    // attachments.
    const GLenum depth = source == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    // For a framebuffer object the depth attachment itself is asked for stencil bits, which shows
    // whether its format is packed: 24 and 8 bits select GL_DEPTH24_STENCIL8.
    const GLenum stencil = source == 0 ? GL_STENCIL : GL_DEPTH_ATTACHMENT;
    GLint depthBits = 0, stencilBits = 0, type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, stencil,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
    // A buffer the framebuffer lacks (no stencil) answers with an error as well as a zero.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (depthBits == 32 && type == GL_FLOAT)
        return stencilBits == 8 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
    if (depthBits == 24) return stencilBits == 8 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    if (depthBits == 16) return GL_DEPTH_COMPONENT16;
    return GL_NONE;
}

}  // namespace

GlDepthCopy::~GlDepthCopy() {
    // The names stay 0 until Allocate makes them, so an unused object issues no GL calls here.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlDepthCopy::Allocate(glm::ivec2 screen, int source) {
    const GLenum format = SourceFormat(source);
    if (format == GL_NONE) return false;
    // Names are made once and kept. A resize redefines the storage under the same texture name.
    if (!texture_) glGenTextures(1, &texture_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    const bool stencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
    // No pixels are passed, but GL still rejects a type that does not suit the format, and packed
    // depth-stencil formats need a packed type.
    const GLenum type = format == GL_DEPTH24_STENCIL8     ? GL_UNSIGNED_INT_24_8
                        : format == GL_DEPTH32F_STENCIL8  ? GL_FLOAT_32_UNSIGNED_INT_24_8_REV
                        : format == GL_DEPTH_COMPONENT32F ? GL_FLOAT
                        : format == GL_DEPTH_COMPONENT16  ? GL_UNSIGNED_SHORT
                                                          : GL_UNSIGNED_INT;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), screen.x, screen.y, 0,
                 stencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT, type, nullptr);
    SetSampling(GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER,
                           stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restores the caller's draw target even when the copy is incomplete, because Capture then
    // returns without binding anything more.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(source));
    size_ = screen;
    return complete;
}

bool GlDepthCopy::Capture(glm::ivec2 screen) {
    if (failed_) return false;
    // Clears errors left by earlier GL calls, so the check after the blit reports only on this
    // copy.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint source = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
    bool ok = size_ == screen || Allocate(screen, source);
    if (ok) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        // Depth can only be blitted with GL_NEAREST.
        glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        // GL_FRAMEBUFFER sets both the read and the draw binding, so both end up on the source.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(source));
        ok = glGetError() == GL_NO_ERROR;
    }
    if (!ok) {
        failed_ = true;
        Log::Warn("scene depth cannot be copied; particles keep hard edges");
    }
    return ok;
}

}  // namespace platform
