#include "language/ThemeManager.h"

#include "language/MyUiAction.h"

void ThemeManager::Start() { MyUiAction::ImageColorChange.Invoke(); }
