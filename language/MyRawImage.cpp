/*
 * Ties the texture handler to the widget's lifetime: Awake subscribes it, and OnDestroy removes it
 * whatever autoChange holds by then, since the lambda captures this.
 */
#include "language/MyRawImage.h"

#include <utility>

void MyRawImage::Awake() {
  engine::RawImage::Awake();
  if (autoChange)
    textureSubscription_.Add(MyUiAction::RawImageTexChange,
                             [this](engine::TexturePtr texture) { RiTextureChange(std::move(texture)); });
}

void MyRawImage::OnDestroy() {
  engine::RawImage::OnDestroy();
  textureSubscription_.Remove();
}

void MyRawImage::RiTextureChange(engine::TexturePtr mTexture) { texture = std::move(mTexture); }
