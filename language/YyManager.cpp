#include "language/YyManager.h"

#include <memory>

#include "hubs/GSave.h"
#include "hubs/GVar.h"
#include "hubs/MyUiAction.h"
#include "language/MyText.h"
#include "language/YyTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"

namespace {

// A stored id outside the sixteen (a hand-edited or foreign preference file)
// is treated as no preference rather than indexing past every entry.
int StoredLanguageId() {
  if (!engine::Prefs::HasKey(GSave::DataName::YyID)) return 0;
  int id = engine::Prefs::GetInt(GSave::DataName::YyID, 0);
  return id >= 0 && id < YyTable::LanguageCount ? id : 0;
}

}  // namespace

void YyManager::Awake() {
  MyUiAction::GetYyText = [](MyText* mt, std::string key, int id) { GetYyText(mt, key, id); };
}

void YyManager::Start() {
  ArialFont = "Arial.ttf";
  ThiFont = thiFont;
  GSave::YyID = StoredLanguageId();
  if (!GVar::YyDictionary) {
    std::string assetName = ta;
    std::string text = engine::Resources::LoadText(assetName);
    ta.clear();
    BuildTable(text, assetName);
  }
  MyUiAction::YyIdChange.Invoke(GSave::YyID);
}

void YyManager::GetYyText(MyText* mt, const std::string& key, int id) {
  if (!mt) return;
  mt->text = YyTable::Lookup(GVar::YyDictionary.get(), key, id);
}

std::string YyManager::SetFont() { return GSave::YyID == ThaiId ? ThiFont : ArialFont; }

std::string YyManager::IsThi() const { return GSave::YyID == ThaiId ? thiFont : ArialFont; }

bool YyManager::BuildTable(std::string_view text, std::string_view assetName) {
  if (GVar::YyDictionary) return false;
  GVar::YyDictionary = std::make_unique<YyTable::Table>();
  // A missing asset has been reported by the resource loader already.
  if (text.empty()) return true;
  YyTable::LoadReport report = YyTable::Parse(text, *GVar::YyDictionary);
  if (!report.Clean()) engine::Log::Write(report.Summary(assetName));
  return true;
}
