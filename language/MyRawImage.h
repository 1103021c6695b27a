#pragma once
// A raw image whose texture can be swapped for every such widget at once by
// raising MyUiAction::RawImageTexChange, when autoChange is set at creation.
#include "hubs/HubSubscription.h"
#include "hubs/MyUiAction.h"
#include "platform/ui/Graphic.h"

class MyRawImage : public engine::ComponentOf<MyRawImage, engine::RawImage> {
 public:
  bool autoChange = false;

  void Awake() override;
  void OnDestroy() override;

  void RiTextureChange(engine::TexturePtr mTexture);

 private:
  HubSubscription<engine::Event<engine::TexturePtr>> textureSubscription_;
};
