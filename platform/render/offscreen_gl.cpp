/*
 * Makes an OpenGL context on a hidden window, trying SDL's offscreen driver first and the normal
 * one second. A failed attempt undoes its own steps and adds its reason to a shared text, which
 * reaches the caller only if both fail. After success the object owns the window, the context and
 * one reference to SDL's video subsystem.
 */
#include "platform/render/offscreen_gl.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace manja::render {
namespace {

// SDL applies these when the window and context are created, so they are set before both; the
// reset drops values left by earlier windows.
void request_core_33() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Tries one video driver (null: SDL's own choice); on success the video subsystem stays up.
bool try_driver(const char* driver, SDL_Window*& window, SDL_GLContext& context,
                std::string& error) {
    // SDL reads the hint while the video subsystem starts, so it has to be set before that.
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error += std::string(driver ? driver : "default") + ": " + SDL_GetError() + "; ";
        return false;
    }
    request_core_33();
    window = SDL_CreateWindow("manja offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (!window || !context) {
        error +=
            std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "default") +
            ": " + SDL_GetError() + "; ";
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::create(std::string& error) {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string tried;
    // The hint is put back afterwards so a window made later uses the normal driver.
    const char* old_hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A copy is needed, because changing the hint can free the string SDL returned.
    const std::string saved = old_hint ? old_hint : "";
    bool ok = try_driver("offscreen", window, context, tried);
    // Done before the second attempt as well, so that one does not ask for the offscreen driver
    // again.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, saved.empty() ? nullptr : saved.c_str());
    if (!ok) ok = try_driver(nullptr, window, context, tried);
    if (!ok) {
        // Each failed attempt ends its text with a semicolon and a space; the last two characters
        // are cut off here.
        error = "no OpenGL 3.3 context could be made (" + tried.substr(0, tried.size() - 2) + ")";
        return nullptr;
    }
    // From here the object owns everything, so the early return below cleans up through the
    // destructor.
    auto gl = std::unique_ptr<OffscreenGl>(new OffscreenGl());
    gl->window_ = window;
    gl->context_ = context;
    gl->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_GL_MakeCurrent(window, context);
    // epoxy reports major * 10 + minor, so 33 means 3.3. It asks the current context, hence the
    // call to make it current first.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " is too old (3.3 needed)";
        return nullptr;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gl->renderer_ = name ? name : "";
    return gl;
}

// The context goes before its window, and both before the subsystem. The last call balances the
// SDL_InitSubSystem of try_driver().
OffscreenGl::~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::make_current() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

}  // namespace manja::render
