#pragma once
// An advisory lock that one process at a time holds on a folder: flock on a
// lock file inside it, held while the FolderLock lives and let go by the
// kernel when the process ends however it ends (a crash leaves no stale
// lock). Two processes that both take the lock on one folder never both
// get it; a process that does not ask is not stopped.
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Outcome {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process holds it
    Unavailable,    // no lock file can be made there (not a folder, read-only...)
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting, to lock `folder` through the file
  // `lockName` in it (created when missing, never removed: removing it would
  // let a third process lock a new file while the second still holds the old).
  static FolderLock Take(const std::string& folder, const std::string& lockName);

  Outcome Result() const { return outcome_; }
  bool Held() const { return outcome_ == Outcome::Held; }
  // Why the lock is Unavailable.
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }
  void Release();

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
  std::string path_;
  std::string error_;
};

}  // namespace engine
