#pragma once
// Outlines for the shapes SDL_Renderer cannot draw as rectangles, in pixel
// coordinates (y down). Both are star-shaped about the rectangle's centre, so
// a triangle fan from the centre fills them.
#include <SDL2/SDL.h>

#include <vector>

namespace engine::shapes {

// Clockwise outline of a rectangle with round corners of `radius` pixels
// (at most half the shorter side).
void RoundedRect(const SDL_FRect& rect, float radius, std::vector<SDL_FPoint>& outline);

// A radial fill: the part of the rectangle swept clockwise from twelve
// o'clock through `amount` (0..1) of a full turn, seen from the centre: an
// open outline along the edge, from twelve o'clock to the sweep's end.
void RadialFill(const SDL_FRect& rect, float amount, std::vector<SDL_FPoint>& outline);

// Fills the fan from `centre` over an outline (joined back to its first point
// when `closed`) with a colour, or a texture stretched over `bounds` (u from
// left to right, v from top to bottom, mirrored by the flips) and tinted.
void FillFan(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& bounds, const SDL_FPoint& centre,
             const std::vector<SDL_FPoint>& outline, bool closed, SDL_Color color, bool flipX, bool flipY);

}  // namespace engine::shapes
