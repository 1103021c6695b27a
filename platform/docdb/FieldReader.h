#pragma once
// Reads a stored document into a record field by field, so one field of the
// wrong type, a missing one or a short array costs that field alone and
// never the whole record. The record comes in holding its defaults; a field
// (or an array element) that is readable replaces its default, any other
// keeps it and its name is noted. Numbers must be whole and fit the field's
// type; 5.0 reads as 5, "5" and 5.5 do not.
//
//   docdb::FieldReader reader(document);
//   reader.Read("Diamond", record.Diamond);
//   if (!reader.RepairedFields().empty()) ...  // keep the original aside
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace docdb {

class FieldReader {
 public:
  explicit FieldReader(const nlohmann::json& document) : document_(document) {}

  template <class T>
  void Read(std::string_view field, T& value) {
    auto found = document_.is_object() ? document_.find(field) : document_.end();
    if (found == document_.end() || !ReadValue(*found, value)) NoteRepaired(field);
  }

  // For a field the caller has put back in range after reading it.
  void NoteRepaired(std::string_view field) {
    for (const std::string& name : repaired_)
      if (name == field) return;
    repaired_.emplace_back(field);
  }
  const std::vector<std::string>& RepairedFields() const { return repaired_; }
  // "Diamond, Score": the repaired fields for a log line.
  std::string RepairedList() const {
    std::string list;
    for (const std::string& name : repaired_) list += (list.empty() ? "" : ", ") + name;
    return list;
  }

 private:
  template <class Int>
  static bool ReadWhole(const nlohmann::json& stored, Int& value) {
    if (stored.is_number_integer()) {
      if (stored.is_number_unsigned()) {
        auto number = stored.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
        value = static_cast<Int>(number);
        return true;
      }
      auto number = stored.get<int64_t>();
      if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max()) return false;
      value = static_cast<Int>(number);
      return true;
    }
    if (stored.is_number_float()) {
      double number = stored.get<double>();
      // The bounds as doubles: the upper one exclusive, since INT64_MAX
      // itself is not a double.
      if (!std::isfinite(number) || number != std::floor(number) ||
          number < static_cast<double>(std::numeric_limits<Int>::min()) ||
          number >= -static_cast<double>(std::numeric_limits<Int>::min()))
        return false;
      value = static_cast<Int>(number);
      return true;
    }
    return false;
  }
  static bool ReadValue(const nlohmann::json& stored, int& value) { return ReadWhole(stored, value); }
  static bool ReadValue(const nlohmann::json& stored, int64_t& value) { return ReadWhole(stored, value); }
  static bool ReadValue(const nlohmann::json& stored, bool& value) {
    if (!stored.is_boolean()) return false;
    value = stored.get<bool>();
    return true;
  }
  static bool ReadValue(const nlohmann::json& stored, std::string& value) {
    if (!stored.is_string()) return false;
    value = stored.get<std::string>();
    return true;
  }
  // Element by element: the readable ones are taken even when others, or
  // the length, are wrong.
  template <class T, size_t N>
  static bool ReadValue(const nlohmann::json& stored, std::array<T, N>& values) {
    if (!stored.is_array()) return false;
    bool whole = stored.size() == N;
    for (size_t i = 0; i < N && i < stored.size(); ++i) whole = ReadValue(stored[i], values[i]) && whole;
    return whole;
  }

  const nlohmann::json& document_;
  std::vector<std::string> repaired_;
};

}  // namespace docdb
