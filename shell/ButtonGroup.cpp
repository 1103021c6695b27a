/*
 * Swaps two panel groups, always setting one opposite to the other.
 */
#include "shell/ButtonGroup.h"

#include "hubs/Panels.h"

void ButtonGroup::StartButton() {
  GMethod::SetCg(startPanel, false);
  GMethod::SetCg(group2, true);
}

void ButtonGroup::RestoreButtonState() {
  GMethod::SetCg(startPanel, true);
  GMethod::SetCg(group2, false);
}
