/*
 * Numbers contexts upward from 1, so a stale id differs from the current one; destroying an older
 * context leaves a newer one current.
 */
#include "engine/render/GlContext.h"

namespace sf::gl {
namespace {
std::uint32_t g_Current = 0;
std::uint32_t g_Last = 0;
bool g_Gles = false;
}  // namespace

std::uint32_t CurrentContext() { return g_Current; }
bool IsGles() { return g_Gles; }

std::uint32_t ContextCreated(bool gles) {
    g_Current = ++g_Last;
    g_Gles = gles;
    return g_Current;
}

void ContextDestroyed(std::uint32_t id) {
    if (g_Current == id) g_Current = 0;
}

}  // namespace sf::gl
