#pragma once
// One collection of a Database. Documents are JSON objects; a document's
// "Id" is its row's integer key, assigned on insert and never stored inside
// the text. Typed records map through nlohmann's to_json / from_json; a
// stored document that does not map fails with ErrorKind::BadDocument.
// A Collection refers to its Database and is used while that one lives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/docdb/Error.h"

namespace docdb {

class Database;
using Document = nlohmann::json;

class Collection {
 public:
  const std::string& Name() const { return name_; }

  // The first document (lowest Id) whose `field` equals `value`. A scan:
  // the collections of this store hold a handful of documents.
  std::optional<Document> FindOne(std::string_view field, const Document& value) const;
  std::vector<Document> FindAll() const;
  int64_t Count() const;
  // Stores `document` (an object; any "Id" in it is ignored) and returns
  // the Id it was given.
  int64_t Insert(const Document& document);
  // Replaces the document whose Id is `document["Id"]`; false when there is
  // none.
  bool Update(const Document& document);

  template <class T>
  std::optional<T> FindOne(std::string_view field, const Document& value) const {
    std::optional<Document> found = FindOne(field, value);
    if (!found) return std::nullopt;
    return Decode<T>(*found);
  }
  // Inserts `record` and sets its `Id` to the one assigned.
  template <class T>
  int64_t Insert(T& record) {
    int64_t id = Insert(Document(record));
    if constexpr (requires { record.Id; }) record.Id = static_cast<decltype(record.Id)>(id);
    return id;
  }
  template <class T>
  bool Update(const T& record) { return Update(Document(record)); }

  template <class T>
  T Decode(const Document& document) const {
    try {
      return document.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw Error(ErrorKind::BadDocument, "collection " + name_ + ": a document does not map to its record: " + e.what());
    }
  }

 private:
  friend class Database;
  Collection(Database& database, std::string name) : database_(&database), name_(std::move(name)) {}

  Database* database_;
  std::string name_;
};

}  // namespace docdb
