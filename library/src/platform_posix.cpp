// The platform layer on POSIX systems: files through file descriptors, the report on the
// standard error stream, the floating-point environment through <fenv.h>.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfenv>
#include <cstring>
#include <initializer_list>

#include "extended.h"
#include "failure.h"
#include "platform.h"

namespace vormalin::platform {

const int kDiskFullCode = ENOSPC;

// The system's refusals in the numbering of the report.
int ErrorNumber(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOMEM:
      return kNotEnoughMemory;
    case EROFS:
      return kWriteProtected;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kDiskWriteError;
    default:
      return kWriteFault;
  }
}

namespace {

// Waits until a descriptor in non-blocking mode accepts more; false if it cannot tell.
bool AwaitWritable(int descriptor) {
  pollfd target = {descriptor, POLLOUT, 0};
  for (;;) {
    if (poll(&target, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

// The file is truncated only once the descriptor is final, so that an open that fails leaves
// an existing file as it was.
int OpenDrawingFile(const char* name, FileHandle* file) {
  int descriptor;
  do {
    descriptor = open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return errno;
  // A caller that closed its standard input, output or error would get that number, and
  // what it later writes to the stream (the report, say) would land in the drawing.
  if (descriptor <= STDERR_FILENO) {
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // No number above the standard streams is free below the descriptor limit: EINVAL.
    const int error = errno == EINVAL ? EMFILE : errno;
    close(descriptor);
    if (moved < 0) return error;
    descriptor = moved;
  }
  // A FIFO or a device has no length to truncate.
  struct stat status;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size != 0 &&
      ftruncate(descriptor, 0) != 0) {
    const int error = errno;
    close(descriptor);
    return error;
  }
  *file = descriptor;
  return 0;
}

// A target left in non-blocking mode (a pipe whose reader is slow) refuses with EAGAIN what
// it cannot take yet: that is no failure, the rest goes once it accepts more.
int Write(FileHandle file, const char* data, uint32_t size, uint32_t* written) {
  const int descriptor = static_cast<int>(file);
  uint32_t done = 0;
  while (done < size) {
    const ssize_t result = write(descriptor, data + done, size - done);
    if (result < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && AwaitWritable(descriptor)) continue;
      *written = done;
      return errno;
    }
    if (result == 0) break;
    done += static_cast<uint32_t>(result);
  }
  *written = done;
  return 0;
}

int Close(FileHandle file) {
  // A close interrupted by a signal has released the descriptor all the same.
  if (close(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
  return 0;
}

FileHandle StandardOutput() { return STDOUT_FILENO; }

bool IsCharacterDevice(FileHandle file) {
  struct stat status;
  return fstat(static_cast<int>(file), &status) == 0 && S_ISCHR(status.st_mode);
}

CodeAddress LocateCode(const void* address) {
  Dl_info info;
  uintptr_t offset = reinterpret_cast<uintptr_t>(address);
  if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
    offset -= reinterpret_cast<uintptr_t>(info.dli_fbase);
  }
  return {static_cast<uint16_t>(1 + (offset >> 16)),
          static_cast<uint16_t>(offset & 0xFFFF)};
}

uintptr_t ThreadToken() {
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
  return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
#else
  return reinterpret_cast<uintptr_t>(pthread_self());
#endif
}

void Pause() { sched_yield(); }

static_assert(sizeof(sigset_t) <= sizeof(HeldSignals::saved));

HeldSignals HoldSignals() {
  sigset_t all;
  sigfillset(&all);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&all, fault);
  HeldSignals held;
  sigset_t saved;
  pthread_sigmask(SIG_BLOCK, &all, &saved);
  std::memcpy(held.saved, &saved, sizeof saved);
  return held;
}

void RestoreSignals(const HeldSignals& held) {
  sigset_t saved;
  std::memcpy(&saved, held.saved, sizeof saved);
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

void ShowErrorAndExit(const char* message, int status) {
  // One report for the process: a second thread that fails meanwhile waits for the end.
  static constinit std::atomic<bool> reported = false;
  if (reported.exchange(true)) {
    for (;;) pause();
  }
  // No message box on a text console: the report goes where its user sees it.
  char line[kMessageSize + 1];
  const size_t length = std::strlen(message);
  std::memcpy(line, message, length);
  line[length] = '\n';
  ssize_t ignored = write(STDERR_FILENO, line, length + 1);
  (void)ignored;
  _exit(status);
}

unsigned UnmaskedFaults() {
#if defined(__GLIBC__)
  const int enabled = fegetexcept();
  if (enabled <= 0) return 0;
  unsigned faults = 0;
  if ((enabled & FE_INVALID) != 0) faults |= kFlagInvalid;
  if ((enabled & FE_DIVBYZERO) != 0) faults |= kFlagDivideByZero;
  if ((enabled & FE_OVERFLOW) != 0) faults |= kFlagOverflow;
  if ((enabled & FE_UNDERFLOW) != 0) faults |= kFlagUnderflow;
  if ((enabled & FE_INEXACT) != 0) faults |= kFlagInexact;
  return faults;
#else
  return 0;  // no way to ask: every fault counts as masked
#endif
}

}  // namespace vormalin::platform
