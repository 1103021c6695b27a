// The player hears of a profile that could not be loaded in the message box
// of the real scene, in their language, once the scene runs.
#include <gtest/gtest.h>

#include "automation/GameSession.h"
#include "hubs/DbManager.h"
#include "hubs/GVar.h"
#include "hubs/TextKeys.h"
#include "language/YyTable.h"
#include "platform/docdb/Database.h"
#include "platform/engine/Log.h"
#include "profile/ProfileNotice.h"
#include "shell/MsgBox.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

TEST(ProfileNotice, AProfileLockedAtStartIsToldInTheMessageBoxInThePlayersLanguage) {
  profile_test::TempDir dir;
  DbManager::SetPasswordOverride("notice-test-password");
  profile_test::WriteBytes(dir.File("prefs.json"), R"({"YYID": 3})");
  SessionSetup setup;
  setup.dataDir = dir.Path();
  setup.logToFile = false;
  {
    // A first run makes the file; another program then holds it while the
    // second run starts.
    GameSession first(setup);
  }
  auto holder = std::make_unique<docdb::Database>(dir.File("MyDB.db"), "notice-test-password");
  holder->Execute("BEGIN EXCLUSIVE");
  GameSession session(setup);
  holder->Execute("ROLLBACK");
  holder.reset();
  EXPECT_TRUE(ProfileNotice::Told());
  session.Frames(2);
  const std::string& russian = YyTable::Lookup(GVar::YyDictionary.get(), TextKeys::ProfileNotSaved, 3);
  EXPECT_NE(russian, TextKeys::ProfileNotSaved);
  EXPECT_EQ(session.Scene().msgBox->msgText->text, russian);
  DbManager::SetPasswordOverride("");
}

}  // namespace
