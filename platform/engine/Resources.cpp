/*
 * Keeps process-wide maps from path to texture, clip, text and template builder, filled by the
 * Register calls and read by the Load calls. A template's builder runs on its first load, and the
 * resulting prototype is kept and owned here. Instantiate then copies a prototype into the scene.
 * A failed lookup goes through ReportMissing and gives back null or an empty text.
 */
#include "platform/engine/Resources.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
struct Registry {
  std::unordered_map<std::string, TexturePtr> textures;
  std::unordered_map<std::string, AudioClipPtr> clips;
  std::unordered_map<std::string, std::string> texts;
  std::unordered_map<std::string, Resources::Builder> builders;
  std::unordered_map<std::string, std::unique_ptr<Node>> prototypes;
  std::unordered_set<std::string> reportedMissing;
  std::vector<std::string> clipLoads;
};
Registry& Reg() { static Registry r; return r; }
void ReportMissing(const std::string& what) {
  // insert reports whether the path was new, so a path asked for every frame is logged once. The
  // set is shared by all kinds of resource and is emptied by ResetAll.
  if (Reg().reportedMissing.insert(what).second) Log::Write("resource missing: " + what);
}
}  // namespace

void Resources::RegisterTexture(const std::string& path, TexturePtr texture) {
  // A texture that already has a name keeps it, even when registered under several paths.
  if (texture && texture->Name().empty()) texture->SetName(path);
  Reg().textures[path] = std::move(texture);
}

TexturePtr Resources::LoadTexture(const std::string& path) {
  auto it = Reg().textures.find(path);
  if (it == Reg().textures.end()) { ReportMissing(path); return nullptr; }
  return it->second;
}

void Resources::RegisterClip(const std::string& path, AudioClipPtr clip) { Reg().clips[path] = std::move(clip); }

AudioClipPtr Resources::LoadClip(const std::string& path) {
  // Recorded before the lookup, so requests for missing clips are listed too.
  Reg().clipLoads.push_back(path);
  auto it = Reg().clips.find(path);
  if (it == Reg().clips.end()) { ReportMissing(path); return nullptr; }
  return it->second;
}

std::vector<std::string> Resources::TakeClipLoads() {
  std::vector<std::string> loads;
  loads.swap(Reg().clipLoads);
  return loads;
}

void Resources::RegisterText(const std::string& path, std::string text) { Reg().texts[path] = std::move(text); }

std::string Resources::LoadText(const std::string& path) {
  auto it = Reg().texts.find(path);
  if (it != Reg().texts.end()) return it->second;
  // Text read from a file is not stored, so each call reads it again; registered text takes
  // precedence.
  std::optional<std::string> text = ReadAssetFile(path);
  if (!text) { ReportMissing(path); return {}; }
  return std::move(*text);
}

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
  Reg().builders[path] = std::move(builder);
  // Drops the prototype made by the previous builder, so the next load uses the new one. Pointers
  // LoadTemplate returned earlier for this path are no longer valid.
  Reg().prototypes.erase(path);
}

Node* Resources::LoadTemplate(const std::string& path) {
  auto& reg = Reg();
  auto it = reg.prototypes.find(path);
  if (it != reg.prototypes.end()) return it->second.get();
  auto b = reg.builders.find(path);
  if (b == reg.builders.end()) { ReportMissing(path); return nullptr; }
  auto proto = b->second();
  if (proto) proto->tag = path;
  Node* raw = proto.get();
  // A null result from the builder is stored as well: later loads find the entry and return null
  // without building again or logging.
  reg.prototypes[path] = std::move(proto);
  return raw;
}

Node* Resources::Instantiate(const Node* prototype, Node* parent) {
  if (!prototype) return nullptr;
  if (parent) return parent->AdoptCopyOf(*prototype);
  // Without a parent the copy belongs to the caller, who must delete it or hand it to an owner.
  return prototype->Clone().release();
}

// The path is taken by value because the coroutine uses it after the wait, when the caller's
// string may be gone.
Task<TexturePtr> Resources::LoadTextureAsync(std::string path) {
  co_await NextFrame();
  co_return LoadTexture(path);
}

Task<Node*> Resources::LoadTemplateAsync(std::string path) {
  co_await NextFrame();
  co_return LoadTemplate(path);
}

// Destroys the prototypes but keeps the builders, so the next LoadTemplate builds afresh and
// pointers from before must not be used.
void Resources::ResetPrototypes() { Reg().prototypes.clear(); }

void Resources::ResetAll() {
  auto& r = Reg();
  r.textures.clear(); r.clips.clear(); r.texts.clear(); r.builders.clear(); r.prototypes.clear();
  r.reportedMissing.clear();
}

}  // namespace engine
