/*
 * Puts a felt background and one centred message box straight under the engine's root, then gives
 * the same `close` callback to the box's button and to the unhandled-key event, so tap and
 * keyboard end in the same call.
 */
#include "scene/FolderInUseScene.h"

#include "assets/generate/Content.h"
#include "hubs/TextKeys.h"
#include "language/YyManager.h"
#include "platform/ui/EventSystem.h"
#include "scene/SceneKit.h"

namespace scene {

void BuildFolderInUseScene(engine::Engine& engine, std::function<void()> close) {
  static bool contentMade = false;
  // The flag outlives the call, so a second build in the same process does not generate the art
  // again.
  if (!contentMade) {
    GenerateContent({.cacheFile = ArtCacheFile()});
    contentMade = true;
  }
  engine::Node* canvas = &engine.Root();
  canvas->AddChild("Managers")->AddComponent<YyManager>();
  AddImage(Stretch(canvas, "Felt"), "", colors::kFelt);
  engine::Node* box = Place(canvas, "FolderInUse", {0.5f, 0.5f}, {0, 0}, {940, 640});
  AddImage(box, "UI/panel", colors::kPanel)->cornerRadius = 40;
  box->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
  engine::Node* message = Place(box, "Message", {0.5f, 1}, {0, -60}, {820, 360}, {0.5f, 1});
  AddText(message, TextKeys::ProfileInUse, 54, colors::kCream)->bold = true;
  MyButton* ok = AddButton(box, "Ok", {0.5f, 0}, {0, 110}, {380, 120}, TextKeys::Ok, colors::kPlay);
  ok->onClick.AddListener(close);
  // The listener holds its own copy of `close`, as the parameter is gone once this function
  // returns.
  engine::EventSystem::UnhandledKey().Add([close](const std::string& key) {
    if (key == "Escape" || key == "Return") close();
  });
}

}  // namespace scene
