#include "language/ThemeManager.h"

#include "hubs/MyUiAction.h"

void ThemeManager::Start() { MyUiAction::ImageColorChange.Invoke(); }
