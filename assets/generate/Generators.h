#pragma once
// The individual drawers behind GenerateContent. Each returns a finished
// canvas (or clip) and touches nothing shared, so they run on any thread.
#include <string>

#include "assets/generate/Glyphs.h"
#include "assets/generate/Raster.h"

namespace art {

constexpr int kCardWidth = 200;
constexpr int kCardHeight = 280;
constexpr int kPhotoSize = 256;

// The white card with its grey rim, shared by faces and backs.
Canvas CardBlank();

Canvas DrawCardFace(int cardId, const RankGlyphs& glyphs, bool fourColourSuits);

constexpr int kCardBackCount = 8;
Canvas DrawCardBack(int pattern);

// Hair style index 0..7 in the order of kHairNames.
constexpr const char* kHairNames[8] = {"00", "01", "02", "03", "100", "101", "102", "103"};
Canvas DrawHair(int style);
enum class PhotoLayer { FaceShadow, Face, Cloth, ClothShadow };
Canvas DrawPhotoLayer(PhotoLayer layer);

// "trash", "button", "panel", "diamond", "table", "card_shadow", "circle", "ring".
constexpr const char* kUiNames[8] = {"trash", "button", "panel", "diamond", "table", "card_shadow", "circle", "ring"};
Canvas DrawUi(const std::string& name);

// The application icon, `size` pixels square (the desktop's icon sizes).
Canvas DrawIcon(int size);

// "pa", "open", "recycle", "wrong", "correct", "shuffle".
constexpr const char* kSoundNames[6] = {"pa", "open", "recycle", "wrong", "correct", "shuffle"};
engine::AudioClip SynthesiseSound(const std::string& name);

}  // namespace art
