// EGL_MESA_platform_surfaceless needs no window system, so this runs on a
// machine without a display. The GL entry points past 1.1 come through
// eglGetProcAddress.
#include "MesaDecoder.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>
#include <link.h>

namespace {

// Keeps the loaded DRI driver (and so what it loaded) mapped after the
// display goes: what it holds at exit stays reachable from its globals,
// instead of showing as a leak of an unloaded module.
void pinDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
          dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

MesaDecoder::MesaDecoder() {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    m_error = "no eglGetPlatformDisplayEXT";
    return;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    m_error = "no surfaceless EGL display";
    return;
  }
  m_display = display;
  pinDriver();
  if (!eglBindAPI(EGL_OPENGL_API)) {
    m_error = "no desktop GL";
    return;
  }
  const EGLint attributes[] = {EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    m_error = "no GL context";
    return;
  }
  m_context = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    m_error = "the context cannot be made current";
}

MesaDecoder::~MesaDecoder() {
  if (m_context) {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
  }
  if (m_display) eglTerminate(m_display);
}

std::string MesaDecoder::renderer() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::vector<unsigned char> MesaDecoder::decode(const std::vector<unsigned char>& blocks, bool rgba,
                                               int width, int height) {
  auto compressedTexImage2D =
      reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DPROC>(eglGetProcAddress("glCompressedTexImage2D"));
  if (!compressedTexImage2D) return {};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  compressedTexImage2D(GL_TEXTURE_2D, 0,
                       rgba ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGB8_ETC2, width, height,
                       0, static_cast<GLsizei>(blocks.size()), blocks.data());
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  bool failed = glGetError() != GL_NO_ERROR;
  glDeleteTextures(1, &texture);
  if (failed) return {};
  return pixels;
}
