// One profile save and one reload, each a whole open-transaction-close on the
// encrypted file, beside the bare UPDATE of the same row on a connection that
// is already open: what the per-operation open costs on top of the write.
// Goal: a save under 10 ms median and within 3 times the bare update.
// Then how many saves a start and a game ask for, and how many writes they
// make now that saves within a frame are merged (asked = the writes there
// were before).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "automation/GameSession.h"
#include "hubs/DbManager.h"
#include "hubs/GVar.h"
#include "platform/docdb/Database.h"
#include "platform/docdb/KeyDerivation.h"
#include "platform/docdb/Sqlite.h"

namespace {

constexpr const char* kPassword = "bench-password";

struct ProfileDir {
  std::string path;
  ProfileDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bt-profile-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    path += "/";
    DbManager::SetDataDirOverride(path);
    DbManager::SetPasswordOverride(kPassword);
  }
  ~ProfileDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    DbManager::SetDataDirOverride("");
    DbManager::SetPasswordOverride("");
  }
};

void ChangeProfile(int n) {
  DbManager::MyDb.Diamond = n;
  DbManager::MyDb.Score = {100 + n % 50, 100 - n % 50, 100};
}

void BM_SaveData(benchmark::State& state) {
  ProfileDir dir;
  DbManager manager;
  manager.Awake();
  int n = 0;
  for (auto _ : state) {
    ChangeProfile(++n);
    manager.SaveData();
  }
}

void BM_LoadData(benchmark::State& state) {
  ProfileDir dir;
  DbManager manager;
  manager.Awake();
  for (auto _ : state) {
    manager.LoadData();
    benchmark::DoNotOptimize(DbManager::MyDb.Diamond);
  }
}

void BM_BareUpdateOnOpenConnection(benchmark::State& state) {
  ProfileDir dir;
  DbManager manager;
  manager.Awake();
  docdb::Database db(manager.FilePath(), kPassword);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db.Handle(), "UPDATE MyData SET doc = ?1 WHERE id = ?2", -1, &update, nullptr);
  int n = 0;
  for (auto _ : state) {
    ChangeProfile(++n);
    nlohmann::json document = DbManager::MyDb;
    document.erase("Id");
    std::string text = document.dump();
    sqlite3_bind_text(update, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, DbManager::MyDb.Id);
    if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError("update failed");
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
}

// The profile key (64,000 rounds of PBKDF2-HMAC-SHA1), as the store derives
// it, next to OpenSSL's own PBKDF2 of the same password and salt.
void BM_DeriveKey(benchmark::State& state) {
  docdb::Salt salt{};
  for (auto _ : state) benchmark::DoNotOptimize(docdb::DeriveKey(kPassword, salt));
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond);

void BM_OpensslPbkdf2(benchmark::State& state) {
  docdb::Salt salt{};
  docdb::Key key{};
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC_SHA1(kPassword, static_cast<int>(std::strlen(kPassword)), salt.data(), docdb::kSaltSize,
                           docdb::kKdfIterations, docdb::kKeySize, key.data());
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_OpensslPbkdf2)->Unit(benchmark::kMillisecond);

// A fresh profile's start, then whole games played by the automatic player.
void BM_SavesPerStartAndGame(benchmark::State& state) {
  constexpr int kGames = 40;
  for (auto _ : state) {
    ProfileDir dir;
    SessionSetup setup;
    setup.dataDir = dir.path;
    setup.seed = 3;
    setup.autoplay = true;
    setup.logToFile = false;
    size_t asked = DbManager::SavesAsked(), written = DbManager::ProfileWrites();
    GameSession session(setup);
    session.Frames(1);
    state.counters["start_asked"] = static_cast<double>(DbManager::SavesAsked() - asked);
    state.counters["start_written"] = static_cast<double>(DbManager::ProfileWrites() - written);
    asked = DbManager::SavesAsked();
    written = DbManager::ProfileWrites();
    int games = 0;
    bool wasEnd = GVar::IsEnd;
    for (int step = 0; games < kGames && step < kGames * 20000; ++step) {
      session.AdvanceMs(50);
      if (GVar::IsEnd && !wasEnd) ++games;
      wasEnd = GVar::IsEnd;
    }
    state.counters["game_asked"] = static_cast<double>(DbManager::SavesAsked() - asked) / games;
    state.counters["game_written"] = static_cast<double>(DbManager::ProfileWrites() - written) / games;
  }
}
BENCHMARK(BM_SavesPerStartAndGame)->Unit(benchmark::kMillisecond)->Iterations(1);

void Settings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.5);
}

BENCHMARK(BM_SaveData)->Apply(Settings);
BENCHMARK(BM_LoadData)->Apply(Settings);
BENCHMARK(BM_BareUpdateOnOpenConnection)->Apply(Settings);

}  // namespace

BENCHMARK_MAIN();
