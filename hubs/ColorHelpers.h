#pragma once
// 24-bit colours are ints 0xRRGGBB (red in bits 16..23, green 8..15, blue
// 0..7); -1 marks an avatar colour that was never set. These helpers turn
// them into widget tints and format the two-digit figures of price labels
// and end-of-game scores.
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace GMethod {

// Opaque tint from a 24-bit colour.
inline engine::Color HexToColor(int h24) {
  return engine::Color::FromBytes((h24 >> 16) & 0xFF, (h24 >> 8) & 0xFF, h24 & 0xFF, 255);
}

// One channel as a byte: `order` 24 red, 16 green, 8 blue; anything else 0.
inline uint8_t B24ToB8(int h24, int order) {
  if (order != 24 && order != 16 && order != 8) return 0;
  return static_cast<uint8_t>((h24 >> (order - 8)) & 0xFF);
}

// Each channel times `scale`, truncated toward zero. Channels are not masked
// when recombined: callers scale down only (shadows at 0.9 and 0.5).
inline int B24Scale(int h24, float scale) {
  int r = static_cast<int>(static_cast<float>(B24ToB8(h24, 24)) * scale);
  int g = static_cast<int>(static_cast<float>(B24ToB8(h24, 16)) * scale);
  int b = static_cast<int>(static_cast<float>(B24ToB8(h24, 8)) * scale);
  return (r << 16) + (g << 8) + b;
}

// "07" for 7, "10" for 10: prices and card counts read as two digits.
inline std::string StrAdd0(int s) { return s > 9 ? std::to_string(s) : "0" + std::to_string(s); }

}  // namespace GMethod
