#include "language/ThemeManager.h"

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "platform/engine/Prefs.h"

namespace {
void Recolour() {
  MyUiAction::ImageColorChange.Invoke();
  MyUiAction::TextColorChange.Invoke();
}
}  // namespace

void ThemeManager::SetNightMode(bool night) {
  GSave::isNightMode = night ? 1 : 0;
  engine::Prefs::SetInt(NightModeKey, GSave::isNightMode);
  Recolour();
}

// By day the texts keep their authored colours and only the images are told
// to take theme colours; a stored night recolours the texts as well.
void ThemeManager::Start() {
  GSave::isNightMode = engine::Prefs::GetInt(NightModeKey, 0) != 0 ? 1 : 0;
  if (GSave::isNightMode) Recolour();
  else MyUiAction::ImageColorChange.Invoke();
}
