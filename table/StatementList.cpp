/*
 * Sets up the rank chooser once: child i gets the picture of card i and a listener that records i
 * as the declared rank, shows it and closes the chooser.
 */
#include "table/StatementList.h"

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Panels.h"
#include "table/MyButton.h"

void StatementList::StatementListInit() {
  // A second run would add each listener again. Without content the flag stays false, so a later
  // call can still do the work.
  if (_isCardResLoaded || !statementContent) return;
  for (int i = 0; i < statementContent->ChildCount(); ++i) {
    engine::Node* child = statementContent->Child(i);
    if (auto* image = child->GetComponentInChildren<engine::RawImage>()) {
      auto it = GVar::CardRes.find(CardName(i));
      if (it != GVar::CardRes.end()) image->texture = it->second;
    }
    auto* button = child->GetComponent<MyButton>();
    if (!button) continue;
    button->id = i;
    button->onClick.AddListener([this, button] {
      GAction::AStatementCardUiSet(button->id, true);
      statementId = button->id;
      GVar::PreviousPlayerStatementCards[0] = button->id;
      GVar::TableChanges.Bump();
      GMethod::SetCg(statementListCg, false);
    });
  }
  _isCardResLoaded = true;
}
