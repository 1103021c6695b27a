#pragma once
// The card face textures by card name (Cards.h): a map in name order. A face
// is looked up for every card dealt, so each card name ("00".."3F") also has
// a slot that remembers where its entry is, and finding it is no search. The
// slots change only with the map, through this class.
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hubs/NameOrder.h"
#include "platform/engine/Texture.h"

class CardFaces {
 public:
  using Map = std::map<std::string, engine::TexturePtr, NameOrder>;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  CardFaces() = default;
  // The slots point into this map: a copy would point into the original.
  CardFaces(const CardFaces&) = delete;
  CardFaces& operator=(const CardFaces&) = delete;

  // The face of `name`, an empty one added when missing.
  engine::TexturePtr& operator[](std::string_view name) {
    const int slot = SlotOf(name);
    if (slot >= 0 && Filled(slot)) return slots_[static_cast<size_t>(slot)]->second;
    const iterator entry = map_.try_emplace(std::string(name)).first;
    if (slot >= 0) Fill(slot, entry);
    return entry->second;
  }
  iterator find(std::string_view name) {
    const int slot = SlotOf(name);
    if (slot >= 0) return Filled(slot) ? slots_[static_cast<size_t>(slot)] : map_.end();
    return map_.find(name);
  }
  const_iterator find(std::string_view name) const { return const_cast<CardFaces*>(this)->find(name); }
  const engine::TexturePtr& at(std::string_view name) const {
    const const_iterator found = find(name);
    if (found == map_.end()) throw std::out_of_range("no card face named " + std::string(name));
    return found->second;
  }

  void clear() {
    map_.clear();
    filled_ = 0;
  }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }

 private:
  // Two upper-case hexadecimal digits, the first 0 to 3: the card's id.
  static int SlotOf(std::string_view name) {
    if (name.size() != 2 || name[0] < '0' || name[0] > '3') return -1;
    const char low = name[1];
    const int digit = low >= '0' && low <= '9' ? low - '0' : low >= 'A' && low <= 'F' ? low - 'A' + 10 : -1;
    return digit < 0 ? -1 : (name[0] - '0') * 16 + digit;
  }
  bool Filled(int slot) const { return (filled_ >> slot) & 1u; }
  void Fill(int slot, iterator entry) {
    slots_[static_cast<size_t>(slot)] = entry;
    filled_ |= uint64_t{1} << slot;
  }

  Map map_;
  std::array<iterator, 64> slots_{};
  uint64_t filled_ = 0;  // bit n: slots_[n] holds the entry of card n
};
