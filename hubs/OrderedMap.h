#pragma once
// A map that enumerates its keys in the order they were first inserted. The
// computer players break ties by this order, so a hash or sorted map would
// change their play. Few keys (at most 13 ranks): a vector is fastest.
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  V* Find(const K& key) {
    for (auto& e : entries_) if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (auto& e : entries_) if (e.first == key) return &e.second;
    return nullptr;
  }
  // Inserts the key at the end when absent.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  void Add(const K& key, V value) { entries_.emplace_back(key, std::move(value)); }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) { entries_.erase(it); return true; }
    return false;
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
 private:
  std::vector<Entry> entries_;
};
