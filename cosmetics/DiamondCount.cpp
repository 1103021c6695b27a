/*
 * Copies the diamond balance into a label, rewriting the text only when it differs from the number
 * last shown.
 */
#include "cosmetics/DiamondCount.h"

#include <string>

#include "hubs/DbManager.h"

void DiamondCount::Awake() { SetUpdatingOnChangeOf(&DbManager::MyDb.Diamond); }

void DiamondCount::Update() {
  const int balance = DbManager::MyDb.Diamond;
  if (!label || balance == _shown) return;
  label->text = std::to_string(balance);
  _shown = balance;
}
