#include "platform/docdb/Database.h"

#include <atomic>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/docdb/KeyDerivation.h"
#include "platform/docdb/Sqlite.h"

namespace docdb {
namespace {

std::atomic<size_t> opens{0};

// The salts PrepareKey chose for files not yet made, so that the open that
// makes one uses the key already being derived.
struct ChosenSalts {
  std::mutex mutex;
  std::map<std::string, Salt> byPath;
};
ChosenSalts& Chosen() { static ChosenSalts chosen; return chosen; }

enum class Use { Open, Prepare };

// A file of at least a salt's length keeps its salt; a missing or empty
// one (never written, or truncated back by a rolled-back creation) gets a
// fresh salt, which SQLCipher writes when it creates the first page: the one
// PrepareKey chose for it (one per path until an open takes it), else a new
// one.
Salt SaltFor(const std::string& path, Use use) {
  std::ifstream file(path, std::ios::binary);
  Salt salt{};
  if (file && file.read(reinterpret_cast<char*>(salt.data()), kSaltSize) && file.gcount() == kSaltSize) return salt;
  auto& chosen = Chosen();
  std::lock_guard lock(chosen.mutex);
  if (use == Use::Prepare) {
    auto found = chosen.byPath.find(path);
    return found != chosen.byPath.end() ? found->second : chosen.byPath[path] = RandomSalt();
  }
  if (auto found = chosen.byPath.find(path); found != chosen.byPath.end()) {
    salt = found->second;
    chosen.byPath.erase(found);
    return salt;
  }
  return RandomSalt();
}

}  // namespace

void Database::Closer::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

// A file this connection created and never got a page into (a full disk, a
// failed first write) is no database of anyone's: it goes with the
// connection rather than stay as an empty file.
void Database::RemoveIfNeverWritten() noexcept {
  if (!created_) return;
  created_ = false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0 && !ec &&
      !std::filesystem::exists(path_ + "-journal", ec))
    std::filesystem::remove(path_, ec);
}

Database::Database(const std::string& path, std::string_view password, OpenOptions options)
    : statements_(std::make_unique<detail::StatementCache>()), path_(path) {
  ++opens;
  std::error_code ec;
  created_ = !std::filesystem::exists(path_, ec);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  try {
    if (rc != SQLITE_OK) detail::Fail(raw, rc, path_, "open");
    RequireCipher();
    const std::optional<Salt> salt = ApplyKey(password, options.keyMode);
    sqlite3_busy_timeout(db_.get(), options.busyTimeoutMs);
    // The first read: a wrong key shows here, and a crashed transaction's
    // journal is rolled back here.
    detail::Statement check(db_.get(), "SELECT count(*) FROM sqlite_master", path_);
    check.Step();
    if (salt) KeepKeyForSession(password, *salt);
    Execute("PRAGMA synchronous = FULL");
  } catch (...) {
    Close();
    throw;
  }
}

size_t Database::Opens() { return opens; }

Database::Database(const ConnectionString& connection, OpenOptions options)
    : Database(connection.filename, connection.password, options) {}

Database::~Database() { Close(); }
Database::Database(Database&& other) noexcept
    : db_(std::move(other.db_)),
      statements_(std::move(other.statements_)),
      path_(std::move(other.path_)),
      created_(std::exchange(other.created_, false)) {}
Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::move(other.db_);
    statements_ = std::move(other.statements_);
    path_ = std::move(other.path_);
    created_ = std::exchange(other.created_, false);
  }
  return *this;
}

void Database::Close() noexcept {
  if (!db_) return;
  statements_->Clear();
  db_.reset();
  RemoveIfNeverWritten();
}

void Database::RequireCipher() {
  detail::Statement version(db_.get(), "PRAGMA cipher_version", path_);
  if (!version.Step() || version.ColumnText(0).empty())
    throw Error(ErrorKind::NoEncryption,
                path_ + ": the linked SQLite has no encryption (PRAGMA cipher_version is empty); refusing to open");
}

std::optional<Salt> Database::ApplyKey(std::string_view password, KeyMode mode) {
  int rc = SQLITE_OK;
  if (mode == KeyMode::Passphrase) {
    rc = sqlite3_key(db_.get(), password.data(), static_cast<int>(password.size()));
    if (rc != SQLITE_OK) detail::Fail(db_.get(), rc, path_, "key");
    // Not stored in the file: it must match at every open, and match
    // DeriveKey.
    Execute("PRAGMA kdf_iter = " + std::to_string(kKdfIterations));
    return std::nullopt;
  }
  Salt salt = SaltFor(path_, Use::Open);
  Key key = CachedKey(password, salt);
  std::string keyText = RawKeyText(key, salt);
  rc = sqlite3_key(db_.get(), keyText.data(), static_cast<int>(keyText.size()));
  Wipe(keyText);
  Wipe(key);
  if (rc != SQLITE_OK) detail::Fail(db_.get(), rc, path_, "key");
  return salt;
}

void Database::PrepareKey(const std::string& path, std::string_view password) {
  PrefetchKey(password, SaltFor(path, Use::Prepare));
}

bool Database::IsValidCollectionName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  if (std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  constexpr std::string_view kReserved = "sqlite_";
  if (name.size() >= kReserved.size()) {
    bool reserved = true;
    for (size_t i = 0; i < kReserved.size(); ++i)
      reserved = reserved && std::tolower(static_cast<unsigned char>(name[i])) == kReserved[i];
    if (reserved) return false;
  }
  return true;
}

Collection Database::GetCollection(std::string_view name) {
  if (!IsValidCollectionName(name))
    throw Error(ErrorKind::InvalidArgument, "not a valid collection name: '" + std::string(name) + "'");
  if (!db_) throw Error(ErrorKind::InvalidArgument, path_ + ": database is closed");
  Execute("CREATE TABLE IF NOT EXISTS \"" + std::string(name) + "\" (id INTEGER PRIMARY KEY, doc TEXT NOT NULL)");
  return Collection(*this, std::string(name));
}

bool Database::HasCollection(std::string_view name) {
  if (!db_) throw Error(ErrorKind::InvalidArgument, path_ + ": database is closed");
  detail::Statement find = Prepared("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  find.Bind(1, name);
  return find.Step();
}

void Database::DropAllCollections() {
  if (!db_) throw Error(ErrorKind::InvalidArgument, path_ + ": database is closed");
  std::vector<std::string> names;
  {
    detail::Statement list(db_.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                           path_);
    while (list.Step()) names.push_back(list.ColumnText(0));
  }
  for (const std::string& name : names)
    if (IsValidCollectionName(name)) Execute("DROP TABLE \"" + name + "\"");
}

void Database::Execute(std::string_view sql) {
  if (!db_) throw Error(ErrorKind::InvalidArgument, path_ + ": database is closed");
  detail::Statement statement = Prepared(sql);
  while (statement.Step()) {
  }
}

detail::Statement Database::Prepared(std::string_view sql) {
  // A moved-from connection has no cache (nor connection: the prepare fails).
  if (!statements_) return detail::Statement(db_.get(), sql, path_);
  return detail::Statement(db_.get(), *statements_, sql, path_);
}

}  // namespace docdb
