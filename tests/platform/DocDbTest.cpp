/*
 * Drives the encrypted document store through real files: a password opens a database, which hands
 * out collections that insert, find, update and count documents. Each test has its own temporary
 * folder, and many close a connection at the end of an inner block and open the file again, so
 * that the answers come from disk. Expected errors are compared by kind rather than by text. The
 * count of key derivations runs on through the whole process, so tests compare its value before
 * and after. The last tests check the derived key against known results, damaged files and the
 * parsing of connection strings.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>

#include "platform/docdb/Database.h"
#include "platform/docdb/KeyDerivation.h"
#include "platform/docdb/Sqlite.h"
#include "platform/docdb/Transaction.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

using docdb::Database;
using docdb::Document;
using docdb::ErrorKind;
using docdb::KeyMode;
using profile_test::ReadBytes;

// Shares the word "horse" with the wrong password used below, so one search of an error message
// finds either of them.
constexpr const char* kPassword = "correct horse";

class DocDb : public ::testing::Test {
 protected:
  profile_test::TempDir dir;
  // Initialised from dir, so it must stay declared after it. The file itself does not exist until
  // a test opens it.
  std::string file = dir.File("store.db");
};

// Runs the action and returns the kind of the docdb::Error it throws; other exceptions pass
// through and fail the test.
ErrorKind KindOfFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const docdb::Error& e) {
    return e.Kind();
  }
  // Recorded as a failure because the value returned next, Other, is also a kind that a test may
  // expect.
  ADD_FAILURE() << "no docdb::Error thrown";
  return ErrorKind::Other;
}

TEST_F(DocDb, TheLinkedSqliteIsSqlcipher) {
  Database db(file, kPassword);
  docdb::detail::Statement version(db.Handle(), "PRAGMA cipher_version", file);
  ASSERT_TRUE(version.Step());
  EXPECT_FALSE(version.ColumnText(0).empty());
}

TEST_F(DocDb, InsertAssignsIdsAndFindOneMatchesAField) {
  Database db(file, kPassword);
  auto cards = db.GetCollection("Cards");
  EXPECT_EQ(cards.Insert(Document{{"Name", "ace"}, {"Rank", 1}}), 1);
  // The Id passed in is replaced: the document is stored under 2, the next number, and not under
  // 99.
  EXPECT_EQ(cards.Insert(Document{{"Name", "two"}, {"Rank", 2}, {"Id", 99}}), 2);

  auto two = cards.FindOne("Rank", 2);
  ASSERT_TRUE(two);
  EXPECT_EQ((*two)["Id"], 2);
  EXPECT_EQ((*two)["Name"], "two");
  // A value nobody has and a field nobody has both give an empty result, not an error.
  EXPECT_FALSE(cards.FindOne("Rank", 3));
  EXPECT_FALSE(cards.FindOne("Missing", 1));
  EXPECT_EQ(cards.Count(), 2);
}

TEST_F(DocDb, UpdateReplacesTheDocumentWithItsId) {
  Database db(file, kPassword);
  auto cards = db.GetCollection("Cards");
  int64_t id = cards.Insert(Document{{"Name", "ace"}, {"Rank", 1}});

  EXPECT_TRUE(cards.Update(Document{{"Id", id}, {"Name", "ace"}, {"Rank", 14}}));
  EXPECT_EQ(cards.FindOne("Name", "ace")->at("Rank"), 14);
  // An unknown id changes nothing and adds nothing, as the final count of 1 shows; a document with
  // no Id at all is an error.
  EXPECT_FALSE(cards.Update(Document{{"Id", id + 1}, {"Name", "ghost"}}));
  EXPECT_EQ(KindOfFailure([&] { cards.Update(Document{{"Name", "no id"}}); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(cards.Count(), 1);
}

TEST_F(DocDb, DocumentsSurviveClosingAndReopening) {
  {
    Database db(file, kPassword);
    db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
  }
  Database db(file, kPassword);
  EXPECT_EQ(db.GetCollection("Cards").FindOne("Name", "ace")->at("Id"), 1);
}

TEST_F(DocDb, TransactionRollsBackUnlessCommitted) {
  Database db(file, kPassword);
  auto cards = db.GetCollection("Cards");
  {
    // Leaves its block without Commit, so the insert is undone. The collection was fetched before
    // the transaction and still takes part in it.
    docdb::Transaction transaction(db);
    cards.Insert(Document{{"Name", "dropped"}});
  }
  EXPECT_EQ(cards.Count(), 0);
  {
    docdb::Transaction transaction(db);
    cards.Insert(Document{{"Name", "kept"}});
    transaction.Commit();
  }
  EXPECT_EQ(cards.Count(), 1);
  EXPECT_TRUE(cards.FindOne("Name", "kept"));
}

// A connection keeps its statements for the next use: each must start again
// from its first row, belong to its own collection, and follow tables that
// another connection dropped and made again.
TEST_F(DocDb, KeptStatementsAnswerAsNewOnes) {
  Database db(file, kPassword);
  auto cards = db.GetCollection("Cards");
  auto seats = db.GetCollection("Seats");
  cards.Insert(Document{{"Name", "ace"}, {"Rank", 1}});
  cards.Insert(Document{{"Name", "two"}, {"Rank", 2}});
  seats.Insert(Document{{"Name", "north"}, {"Rank", 1}});
  // The second round repeats the same lookups after the first has left them part way; a statement
  // that was not reset would go on past the matching row.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // FindOne stops at its first match, part way through the rows.
    EXPECT_EQ(cards.FindOne("Rank", 1)->at("Name"), "ace");
    EXPECT_EQ(seats.FindOne("Rank", 1)->at("Name"), "north");
  }
  {
    // Opened while db is still open, so the tables change behind the back of the statements that
    // db has kept.
    Database other(file, kPassword);
    other.DropAllCollections();
    other.GetCollection("Cards").Insert(Document{{"Name", "queen"}, {"Rank", 12}});
  }
  // The new table has the same name but other rows: finding "ace" here would mean an answer from
  // the dropped one.
  EXPECT_EQ(cards.FindOne("Rank", 12)->at("Name"), "queen");
  EXPECT_FALSE(cards.FindOne("Rank", 1));
  EXPECT_EQ(cards.Count(), 1);
  EXPECT_FALSE(db.HasCollection("Seats"));
  // The seats handle outlives its table, and counting through it throws instead of returning 0.
  EXPECT_EQ(KindOfFailure([&] { seats.Count(); }), ErrorKind::Other);
}

TEST_F(DocDb, CollectionNamesMustBeIdentifiers) {
  struct Case { const char* name; bool valid; };
  // Names beginning with sqlite_ are reserved by SQLite in upper or lower case, a double quote
  // would end a quoted table name, and the last entry holds a letter outside ASCII.
  const Case cases[] = {
      {"MyData", true},     {"_x9", true},          {"", false},         {"9lives", false},
      {"my data", false},   {"a\"; DROP", false},   {"sqlite_master", false}, {"SQLITE_x", false},
      {"t-1", false},       {"caf\xC3\xA9", false},
  };
  Database db(file, kPassword);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Database::IsValidCollectionName(c.name), c.valid);
    if (!c.valid) {
      EXPECT_EQ(KindOfFailure([&] { db.GetCollection(c.name); }), ErrorKind::InvalidArgument);
    }
  }
}

TEST_F(DocDb, WrongPasswordIsRefusedAndTheFileIsLeftAlone) {
  {
    Database db(file, kPassword);
    db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
  }
  std::string before = ReadBytes(file);
  // Both ways of opening must refuse in the same manner, although they hand the password over
  // differently.
  for (KeyMode mode : {KeyMode::DerivedKey, KeyMode::Passphrase}) {
    try {
      Database db(file, "wrong horse", {mode});
      FAIL() << "opened with the wrong password";
    } catch (const docdb::Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::NotADatabase);
      EXPECT_TRUE(e.Unreadable());
      EXPECT_NE(std::string(e.what()).find("password is wrong"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("horse"), std::string::npos) << "the message names the password";
    }
  }
  // Compared byte by byte: the refused opens must not have written to the file.
  EXPECT_EQ(ReadBytes(file), before);
  Database db(file, kPassword);
  EXPECT_TRUE(db.GetCollection("Cards").FindOne("Name", "ace"));
}

// The fast open computes SQLCipher's own key: a file made either way opens
// the other way.
TEST_F(DocDb, RawKeyAndPassphraseOpensAgree) {
  struct Case { KeyMode create; KeyMode reopen; };
  for (Case c : {Case{KeyMode::DerivedKey, KeyMode::Passphrase}, Case{KeyMode::Passphrase, KeyMode::DerivedKey}}) {
    // The file has to be made afresh, or the second case would reopen the one created in the first
    // mode.
    std::filesystem::remove(file);
    {
      Database db(file, kPassword, {c.create});
      db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
    }
    Database db(file, kPassword, {c.reopen});
    EXPECT_TRUE(db.GetCollection("Cards").FindOne("Name", "ace")) << "created " << static_cast<int>(c.create);
  }
}

TEST_F(DocDb, KeyIsDerivedOncePerPasswordAndSalt) {
  // Five opens of one file share a password and a salt, so the count rises by 1; the second file
  // brings a new salt and raises it to 2.
  size_t before = docdb::KeyDerivationCount();
  for (int i = 0; i < 5; ++i) {
    Database db(file, kPassword);
    db.GetCollection("Cards").Insert(Document{{"Round", i}});
  }
  EXPECT_EQ(docdb::KeyDerivationCount() - before, 1u);
  Database other(dir.File("other.db"), kPassword);
  EXPECT_EQ(docdb::KeyDerivationCount() - before, 2u) << "another file has another salt";
}

// A start prepares the key while it does other work: the open that follows,
// of a new file or of an existing one, uses that derivation and runs none of
// its own, and the file made is readable by a plain passphrase open.
TEST_F(DocDb, APreparedKeyIsTheOneTheNextOpenUses) {
  // The order matters: the first pass creates the file and the second finds it. The key derived in
  // the first pass still serves the second, hence 1 and then 0. Preparing twice in a row must not
  // derive twice.
  for (bool exists : {false, true}) {
    size_t before = docdb::KeyDerivationCount();
    Database::PrepareKey(file, kPassword);
    Database::PrepareKey(file, kPassword);
    {
      Database db(file, kPassword);
      db.GetCollection("Cards").Insert(Document{{"Name", exists ? "king" : "ace"}});
    }
    EXPECT_EQ(docdb::KeyDerivationCount() - before, exists ? 0u : 1u) << (exists ? "existing" : "new") << " file";
    Database plain(file, kPassword, {KeyMode::Passphrase});
    EXPECT_TRUE(plain.GetCollection("Cards").FindOne("Name", "ace"));
  }
  std::filesystem::remove(file);
  Database::PrepareKey(file, kPassword);
  docdb::ClearKeyCache();  // while the derivation may still be under way
  // Whether or not the prepared key was lost, the open must still end in a usable database.
  Database db(file, kPassword);
  EXPECT_NO_THROW(db.GetCollection("Cards"));
}

TEST_F(DocDb, DerivedKeyIsSqlcipherPbkdf2) {
  // PBKDF2-HMAC-SHA1, 64000 rounds, checked against an independent run of
  // Python's hashlib.pbkdf2_hmac('sha1', b'password', bytes(range(16)), 64000, 32).
  docdb::Salt salt{};
  for (int i = 0; i < docdb::kSaltSize; ++i) salt[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
  docdb::Key key = docdb::DeriveKey("password", salt);
  std::string keyText = docdb::RawKeyText(key, salt);
  // The text has two characters before the key, then 64 hex digits for its 32 bytes, then 32
  // digits for the 16 bytes of salt.
  EXPECT_EQ(keyText.substr(2, 64), "f1508388605eedaf015da99f216e1362ac620f3711962ee7f536a1dc26c15639");
  EXPECT_EQ(keyText.substr(66, 32), "000102030405060708090a0b0c0d0e0f");
}

// The same key as OpenSSL's own PBKDF2, for passwords short and long (a
// password longer than SHA-1's block is hashed first) and for other salts,
// both with the processor's SHA instructions and without.
TEST_F(DocDb, DerivedKeyMatchesOpensslPbkdf2) {
  // SHA-1 works on blocks of 64 bytes, so lengths 64 and 65 stand on either side of the point
  // where the password is hashed first. The last one has bytes above 127, which are negative where
  // char is signed.
  const std::string passwords[] = {"", "p", "password", std::string(64, 'x'), std::string(65, 'y'),
                                   std::string(200, '\xe9')};
  int n = 0;
  for (const std::string& password : passwords) {
    docdb::Salt salt{};
    // The address difference is the byte's index, so the second salt (n = 1) begins 37, 48, 59;
    // larger values wrap at 256.
    for (auto& b : salt) b = static_cast<unsigned char>(n * 37 + 11 * (&b - salt.data()));
    ++n;
    docdb::Key expected{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                     docdb::kSaltSize, docdb::kKdfIterations, docdb::kKeySize, expected.data()),
              1);
    EXPECT_EQ(docdb::DeriveKey(password, salt), expected) << password.size() << "-byte password";
    EXPECT_EQ(docdb::DeriveKeyBlockByBlock(password, salt), expected) << password.size() << "-byte password";
  }
}

TEST_F(DocDb, DamagedPagesAreReportedAsUnreadable) {
  {
    Database db(file, kPassword);
    // Long enough to need more than one 1024-byte page, so that the file has data pages to damage.
    db.GetCollection("Cards").Insert(Document{{"Name", std::string(3000, 'x')}});
  }
  struct Case { const char* what; size_t offset; ErrorKind kind; };
  // Damage to the first page shows when the key is tried and looks the same as a wrong password.
  // Offset 2348 lies beyond the first two 1024-byte pages, so the open can succeed and the error
  // comes from reading.
  const Case cases[] = {
      {"first page", 100, ErrorKind::NotADatabase},
      {"a data page", 1024 * 2 + 300, ErrorKind::Damaged},
  };
  std::string original = ReadBytes(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the undamaged bytes, so the damage does not add up.
    std::string bytes = original;
    ASSERT_LT(c.offset, bytes.size());
    // An exclusive or with a value other than zero is sure to change the byte.
    bytes[c.offset] = static_cast<char>(bytes[c.offset] ^ 0x5A);
    profile_test::WriteBytes(file, bytes);
    // Opening and reading are both inside the action, because the two cases may fail at different
    // steps.
    ErrorKind kind = KindOfFailure([&] {
      Database db(file, kPassword);
      db.GetCollection("Cards").FindAll();
    });
    EXPECT_EQ(kind, c.kind);
  }
}

TEST_F(DocDb, ConnectionStringNamesFileAndPassword) {
  struct Case { const char* text; const char* filename; const char* password; };
  // Key names match in upper or lower case. The password takes the rest of the text, so
  // "semi;colon=" keeps its semicolon and equals sign, and a missing password is empty.
  const Case cases[] = {
      {"filename=/data/MyDB.db;password=qa3", "/data/MyDB.db", "qa3"},
      {"Filename=a.db;Password=semi;colon=", "a.db", "semi;colon="},
      {"filename=a.db", "a.db", ""},
  };
  for (const Case& c : cases) {
    auto parsed = docdb::ConnectionString::Parse(c.text);
    EXPECT_EQ(parsed.filename, c.filename);
    EXPECT_EQ(parsed.password, c.password);
  }
  // In order: no filename, an unknown key, no equals sign, and nothing at all.
  for (const char* bad : {"password=only", "filename=a.db;user=me", "nonsense", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(KindOfFailure([&] { docdb::ConnectionString::Parse(bad); }), ErrorKind::InvalidArgument);
  }
}

}  // namespace
