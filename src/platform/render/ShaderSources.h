/*
 * Declares the GLSL texts as constants that other sources can name without carrying the text
 * themselves. Each is a const pointer to const characters, so neither the text nor the pointer can
 * be changed through these names.
 */
#pragma once
// GLSL sources of the renderer's programs (GL 3.3 core, nothing GLES 3.0 lacks).

namespace platform::shaders {

// A const at namespace scope has internal linkage in C++ unless declared extern, so a source
// defining one of these must include this header or repeat extern, or the link fails.
extern const char* const kToonVertex;
extern const char* const kFigureVertex;
extern const char* const kFigureInkVertex;
extern const char* const kItemVertex;
extern const char* const kItemInkVertex;
extern const char* const kHullInkFragment;
extern const char* const kToonFragment;
extern const char* const kFigureToonFragment;
extern const char* const kInkFragment;
extern const char* const kSceneryInkVertex;
extern const char* const kSceneryVertex;
extern const char* const kSceneryFragment;
extern const char* const kSceneryTopFragment;
extern const char* const kSceneryClearFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiSpriteFragment;
extern const char* const kUiRoundFragment;
extern const char* const kUiRoundUnderSpriteFragment;
extern const char* const kUiTextFragment;

}  // namespace platform::shaders
