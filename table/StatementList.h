#pragma once
// The chooser of the declared rank: 13 buttons, child i standing for rank
// key i. A press declares that rank and closes the chooser.
#include "platform/ui/PanelGroup.h"

class StatementList : public engine::ComponentOf<StatementList> {
 public:
  engine::Node* statementContent = nullptr;
  int statementId = -1;
  engine::PanelGroup* statementListCg = nullptr;

  void Start() override { StatementListInit(); }
  void StatementListInit();

 private:
  bool _isCardResLoaded = false;
};
