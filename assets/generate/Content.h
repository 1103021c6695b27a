#pragma once
// The game's art and sounds, drawn and synthesised by its own code at start-up
// and registered with engine::Resources under these paths:
//
//   p0/00 .. p0/3C       52 card faces, 200 x 280 (card name = suit * 16 + rank
//                        key as two hex digits; rank key 0 ace .. 12 king)
//   p1/0 .. p1/7         8 card backs, 200 x 280: lattice, dots, waves, stars,
//                        chevrons, gingham, rings, sunburst
//   Avatar/Parts/...     avatar photo layers, 256 x 256, tinted by the photo:
//     faceShadow           neck and ears (tinted face colour x 0.9)
//     face                 head, white; eyes, brows and smile in greys that stay
//                          dark under any tint
//     hair/00 01 02 03 100 101 102 103
//                          short, long, curly, bun, spiky, bob, side part,
//                          ponytail; pure white, shape in alpha
//     cloth                shoulders with a round neckline
//     clothShadow          collar band and arm folds (tinted cloth x 0.5)
//                        Stacked bottom to top: faceShadow, face, hair, cloth,
//                        clothShadow (the photo's children 0..4).
//   UI/trash             bin icon, white, 128 x 128
//   UI/button            white rounded button, 256 x 96
//   UI/panel             white rounded panel, 256 x 256
//   UI/diamond           gem icon in colour, 128 x 128
//   UI/table             green felt, 540 x 960
//   UI/card_shadow       soft shadow for a 200 x 280 card, 240 x 320
//   UI/circle            white disc, 128 x 128 (colour balls, markers)
//   UI/ring              white ring, 128 x 128 (selection outline)
//   Sound/pa Sound/open Sound/recycle Sound/wrong Sound/correct Sound/shuffle
//                        44100 Hz mono clips, peak -1 dBFS, faded in and out
//
// Everything is deterministic: the same options give the same pixels and
// samples on every run.
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

struct ContentOptions {
  // Colour-blind friendly faces: spades black, hearts red, clubs green,
  // diamonds blue (else hearts and diamonds red, spades and clubs dark).
  bool fourColourSuits = false;
  // Rank letters from the system's bold serif font; false draws them as
  // strokes (also the fallback when no font is found).
  bool fontLettering = true;
  // Drawing threads; 0 takes one per core (at most 8).
  int threads = 0;
  // Where GenerateContent keeps what it drew for the next run (ArtCache.h);
  // empty: drawn every time.
  std::string cacheFile = {};
};

struct GeneratedContent {
  std::vector<std::pair<std::string, engine::TexturePtr>> textures;
  std::vector<std::pair<std::string, engine::AudioClipPtr>> clips;
};

// A cache file in the game's cache folder (engine::Paths::CacheDir).
std::string ArtCacheFile(const std::string& name = "art.cache");

// Draws and synthesises everything, without registering it.
GeneratedContent BuildContent(const ContentOptions& options = {});
// Draws the one picture registered under `path` (a damaged picture in the
// cache file is drawn again so); null for a path not drawn here.
engine::TexturePtr DrawPicture(const std::string& path, const ContentOptions& options);
// Builds everything, or reads it from the cache file when that holds this
// program's art, and registers it under the paths above.
void GenerateContent(const ContentOptions& options = {});
// Redraws the 52 faces registered by GenerateContent in place (the same
// texture objects, so widgets showing them update), e.g. when the player
// switches four-colour suits; with a cache file, read from it when it holds
// these faces, else drawn and written there.
void RedrawCardFaces(const ContentOptions& options);
