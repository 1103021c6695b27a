/*
 * Takes an exclusive flock on a file inside a folder and ties it to one movable object that owns
 * the descriptor. Take starts from a default object, whose outcome is Unavailable, and changes
 * that outcome only when flock succeeds or reports another holder. A move leaves -1 behind in the
 * source, so the descriptor is closed once.
 */
#include "platform/engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock FolderLock::Take(const std::string& folder, const std::string& lockName) {
  FolderLock lock;
  lock.path_ = folder;
  // "saves" becomes "saves/"; an empty folder gets no slash, so the name stays relative to the
  // working directory.
  if (!lock.path_.empty() && lock.path_.back() != '/') lock.path_ += '/';
  lock.path_ += lockName;
  // Close-on-exec: a program the game starts must not keep the folder.
  int fd = open(lock.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold the file from an earlier run; a read
  // descriptor locks as well.
  if (fd < 0) fd = open(lock.path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    lock.error_ = std::strerror(errno);
    return lock;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Kept before close, which may overwrite errno.
    int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      lock.outcome_ = Outcome::HeldElsewhere;
    } else {
      lock.error_ = std::strerror(error);
    }
    return lock;
  }
  lock.fd_ = fd;
  lock.outcome_ = Outcome::Held;
  return lock;
}

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::Unavailable)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // Lets go of the lock held so far, whose descriptor would otherwise leak and stay locked.
    Release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = std::exchange(other.outcome_, Outcome::Unavailable);
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
  }
  return *this;
}

void FolderLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // HeldElsewhere outlives a release; a second call finds -1 and changes nothing.
  if (outcome_ == Outcome::Held) outcome_ = Outcome::Unavailable;
}

}  // namespace engine
