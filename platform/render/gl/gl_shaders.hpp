#pragma once
// GLSL 330 core sources of the renderer's programs.

namespace manja::render::gl::shaders {

// Lit or unlit meshes, one instance per object: sun, hemisphere ambient, shadow map, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, into the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky dome as one full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Coloured, textured triangles in world space with fog: lines and particles.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Screen-space textured quads of the UI, positions in pixels from the top left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace manja::render::gl::shaders
