/*
 * Keeps each document as JSON text in a row of the table named after the collection, with its Id
 * apart in the id column. Writes pass through Encode, which drops the Id from the text; reads pass
 * through ParseStored, which puts it back from the row.
 */
#include "platform/docdb/Collection.h"

#include "platform/docdb/Database.h"
#include "platform/docdb/Sqlite.h"

namespace docdb {
namespace {

constexpr const char* kIdField = "Id";

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Player-typed text may not be valid UTF-8; store a replacement character
// rather than refuse the whole document.
std::string Encode(const Document& document) {
  Document stored = document;
  stored.erase(kIdField);
  return stored.dump(-1, ' ', false, Document::error_handler_t::replace);
}

Document ParseStored(const std::string& collection, int64_t id, const std::string& text) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so it
  // ends in the same BadDocument error as valid JSON of another type.
  Document document = Document::parse(text, nullptr, false);
  if (!document.is_object())
    throw Error(ErrorKind::BadDocument, "collection " + collection + ": document " + std::to_string(id) + " is not a JSON object");
  document[kIdField] = id;
  return document;
}

}  // namespace

std::optional<Document> Collection::FindOne(std::string_view field, const Document& value) const {
  detail::Statement select = database_->Prepared("SELECT id, doc FROM " + Quoted(name_) + " ORDER BY id");
  while (select.Step()) {
    Document document = ParseStored(name_, select.ColumnInt(0), select.ColumnText(1));
    auto found = document.find(field);
    // Documents without the field are passed over. ParseStored has already set Id, so a search by
    // Id works too. A bad document met before the match makes the whole search throw.
    if (found != document.end() && *found == value) return document;
  }
  return std::nullopt;
}

std::vector<Document> Collection::FindAll() const {
  detail::Statement select = database_->Prepared("SELECT id, doc FROM " + Quoted(name_) + " ORDER BY id");
  std::vector<Document> documents;
  while (select.Step()) documents.push_back(ParseStored(name_, select.ColumnInt(0), select.ColumnText(1)));
  return documents;
}

int64_t Collection::Count() const {
  detail::Statement count = database_->Prepared("SELECT count(*) FROM " + Quoted(name_));
  count.Step();
  return count.ColumnInt(0);
}

int64_t Collection::Insert(const Document& document) {
  if (!document.is_object()) throw Error(ErrorKind::InvalidArgument, "collection " + name_ + ": a document must be an object");
  detail::Statement insert = database_->Prepared("INSERT INTO " + Quoted(name_) + " (doc) VALUES (?1)");
  insert.Bind(1, Encode(document));
  insert.Step();
  // SQLite keeps this value per connection, so it must be read before another insert runs on the
  // same one.
  return sqlite3_last_insert_rowid(database_->Handle());
}

bool Collection::Update(const Document& document) {
  auto id = document.find(kIdField);
  if (!document.is_object() || id == document.end() || !id->is_number_integer())
    throw Error(ErrorKind::InvalidArgument, "collection " + name_ + ": an update needs the document's integer Id");
  detail::Statement update = database_->Prepared("UPDATE " + Quoted(name_) + " SET doc = ?1 WHERE id = ?2");
  update.Bind(1, Encode(document));
  update.Bind(2, id->get<int64_t>());
  update.Step();
  // SQLite counts a matched row even when its text stays the same, so an update without changes
  // still returns true.
  return sqlite3_changes(database_->Handle()) == 1;
}

}  // namespace docdb
