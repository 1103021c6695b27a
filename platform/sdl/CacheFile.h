#pragma once
// The pieces of a cache file kept in the XDG cache folder: fields written in
// order and summed as they go, a 64-bit checksum after the last one, the
// whole file written beside the old one and renamed into place. A reader
// maps the file read-only and takes the fields back in the same order; a
// checksum that does not match finds a damaged or cut-short file. The game
// never changes a file it has mapped: a new one replaces it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace engine::cache {

// A quick 64-bit checksum in four lanes (about 10 bytes a cycle): each step
// is a bijection of the lane, so one changed word always changes the lane.
class Checksum {
 public:
  void Add(const void* data, size_t size);
  uint64_t Value() const;

 private:
  uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  uint64_t length_ = 0;
};

// The checksum of one block of bytes.
uint64_t ChecksumOf(const void* data, size_t size);

// A whole file mapped read-only.
class Mapping {
 public:
  // Whether every page is mapped at once (a file read whole) or each as it
  // is first read (a file read in parts).
  enum class Pages { AtOnce, AsRead };
  // Null when the file is missing, empty or cannot be mapped.
  static std::shared_ptr<const Mapping> Open(const std::string& path, Pages pages = Pages::AtOnce);
  ~Mapping();
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  const unsigned char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  Mapping(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  size_t size_;
};

// Reads the fields in the order they were written, summing them the same way.
class Reader {
 public:
  explicit Reader(const Mapping& file) : at_(file.Data()), end_(file.Data() + file.Size()) {}
  // The next `size` bytes, summed; null when the file ends first.
  const unsigned char* Take(size_t size);
  // The same, left out of the file's checksum: a block with a checksum of
  // its own, checked when it is used.
  const unsigned char* TakeApart(size_t size);
  bool Bytes(void* out, size_t size);
  bool U32(uint32_t& v) { return Bytes(&v, sizeof v); }
  bool U64(uint64_t& v) { return Bytes(&v, sizeof v); }
  bool Text(std::string& text, uint32_t maxSize);
  // The stored checksum matches, and nothing follows it.
  bool Finish();

 private:
  const unsigned char* at_;
  const unsigned char* end_;
  Checksum sum_;
};

class Writer {
 public:
  explicit Writer(std::FILE* file) : file_(file) {}
  void Bytes(const void* data, size_t size);
  // Bytes left out of the file's checksum (Reader::TakeApart).
  void BytesApart(const void* data, size_t size);
  void U32(uint32_t v) { Bytes(&v, sizeof v); }
  void U64(uint64_t v) { Bytes(&v, sizeof v); }
  void Text(const std::string& text);
  // Writes the checksum; false when any write failed.
  bool Finish();

 private:
  std::FILE* file_;
  Checksum sum_;
  bool ok_ = true;
};

// Writes `path` whole through `write` (which ends with Finish and says
// whether it succeeded), into a file of its own first: several copies of the
// game may write at once. False, and the old file untouched, on failure.
bool WriteWhole(const std::string& path, const std::function<bool(Writer&)>& write);

// The path with the file's size and time, to name a file a cache depends on.
std::string FileIdentity(const std::string& path);
// This program's file so named: a rebuilt program reads no cache of the one
// before.
std::string ProgramIdentity();

}  // namespace engine::cache
