// libFuzzer entry: any bytes as the preferences file. The game must start
// from them (or from the defaults), read every key it uses, and afterwards
// save a file that reads back to what it holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"

namespace {

// The lambda runs once per process. It also points the engine at the directory, so Dir() has to be
// called before the first use of Prefs. The process id in the name keeps parallel fuzzers out of
// each other's files.
const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bt-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    engine::Paths::SetDataDirOverride(d.string());
    return d;
  }();
  return dir;
}

// Aborting turns a broken rule into a crash, which is what libFuzzer records together with the
// input.
void Fail(const char* what) {
  std::fprintf(stderr, "preferences: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = Dir();
  // A set-aside file left by an earlier input would satisfy the existence check below.
  std::filesystem::remove(dir / "prefs.json.damaged");
  {
    // The braces close the stream, so the bytes are on disk before Reload reads them.
    std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto expected = engine::json_text::Parse(text, why);
  // Valid JSON is not enough: `[1]` or `3` parses but is no object, and counts as damaged.
  bool usable = expected && expected->is_object();

  engine::Log::Reset();
  // Prefs keeps its state between inputs in the same process, so the new file is read explicitly.
  engine::Prefs::Reload();
  (void)engine::Prefs::GetInt("YYID", -1);
  (void)engine::Prefs::GetString("TIME_I");
  (void)engine::Prefs::GetString("TIME_R");
  (void)engine::Prefs::HasKey("YYID");
  std::string dumped = engine::Prefs::DumpJson();
  if (usable && dumped != expected->dump()) Fail("a good file was not read as it stands");
  if (!usable && dumped != "{}") Fail("a damaged file did not give the defaults");
  if (!usable && !std::filesystem::exists(dir / "prefs.json.damaged")) Fail("a damaged file was not set aside");

  engine::Prefs::SetInt("YYID", 3);
  engine::Prefs::SetString("TIME_I", text.substr(0, 64));
  engine::Prefs::Reload();
  if (engine::Prefs::GetInt("YYID") != 3) Fail("a saved number did not read back");
  bool utf8 = true;
  // nlohmann's dump throws on invalid UTF-8. Cutting at 64 bytes can split a character, so even
  // valid input may end up here; the read-back of the text is then not demanded.
  try {
    (void)nlohmann::json(text.substr(0, 64)).dump();
  } catch (const nlohmann::json::exception&) {
    utf8 = false;
  }
  if (utf8 && engine::Prefs::GetString("TIME_I") != text.substr(0, 64)) Fail("a saved text did not read back");
  engine::Log::Reset();
  return 0;
}
