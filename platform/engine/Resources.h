#pragma once
// Resources loaded by path: textures, text assets, audio clips and templates.
// Generated content registers itself under its resource path at start-up;
// text assets are read from the assets folder when not registered. A
// template is a prototype subtree (outside the scene) that `Instantiate`
// copies; changing the prototype changes every later copy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

class Resources {
 public:
  static void RegisterTexture(const std::string& path, TexturePtr texture);
  // Null (and one log line) when nothing is registered under `path`.
  static TexturePtr LoadTexture(const std::string& path);
  static void RegisterClip(const std::string& path, AudioClipPtr clip);
  static AudioClipPtr LoadClip(const std::string& path);
  // The paths LoadClip was asked for since the last call, in order.
  static std::vector<std::string> TakeClipLoads();
  static void RegisterText(const std::string& path, std::string text);
  // Registered text, else the file `path` under the assets folder; empty
  // (and one log line) when neither exists.
  static std::string LoadText(const std::string& path);

  using Builder = std::function<std::unique_ptr<Node>()>;
  static void RegisterTemplate(const std::string& path, Builder builder);
  // The prototype, built on first use; null when no template has that path.
  static Node* LoadTemplate(const std::string& path);
  static Node* Instantiate(const Node* prototype, Node* parent);

  // Loads that finish on a later frame, as the asynchronous loaders expect.
  static Task<TexturePtr> LoadTextureAsync(std::string path);
  static Task<Node*> LoadTemplateAsync(std::string path);

  // Forgets prototypes (tests build several scenes in one process).
  static void ResetPrototypes();
  static void ResetAll();
};

}  // namespace engine
