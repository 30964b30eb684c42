// The platform layer on POSIX systems: files through file descriptors, the report on the
// standard error stream, the floating-point environment through <fenv.h>.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#endif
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
[[gnu::noinline]] int WriteRest(int descriptor, const char* data, uint32_t size, ssize_t result,
                                uint32_t* written) {
  uint32_t done = 0;
  for (;; result = write(descriptor, data + done, size - done)) {
    if (result < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && AwaitWritable(descriptor)) continue;
      *written = done;
      return errno;
    }
    if (result == 0) break;
    done += static_cast<uint32_t>(result);
    if (done >= size) break;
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

namespace {

// Counted up in the child of every fork, before fork returns there.
constinit std::atomic<uint32_t> forks = 0;
constinit std::atomic<uint32_t> threads_numbered = 0;
// Initial-exec: a signal handler may read it, and a thread's first read allocates nothing.
[[gnu::tls_model("initial-exec")]] constinit thread_local uint32_t thread_number = 0;

// The child's one thread makes its tag again, with the new count of forks.
void CountFork() {
  forks.fetch_add(1, std::memory_order_relaxed);
  caller_tag = 0;
}

[[gnu::constructor]] void WatchForks() { pthread_atfork(nullptr, nullptr, CountFork); }

}  // namespace

[[gnu::tls_model("initial-exec")]] constinit thread_local uint64_t caller_tag = 0;

uint32_t Forks() { return forks.load(std::memory_order_relaxed); }

uint64_t NewCallerTag() {
  uint32_t number = thread_number;
  if (number == 0) {
    do {
      number = threads_numbered.fetch_add(1, std::memory_order_relaxed) + 1;
    } while (number == 0);
    thread_number = number;
  }
  const uint64_t tag = static_cast<uint64_t>(Forks()) << 32 | number;
  caller_tag = tag;
  return tag;
}

void WaitWhile(const std::atomic<uint32_t>& word, uint32_t value) {
#if defined(__linux__)
  // The futex compares the word with `value` in the kernel: a wake that comes first is seen.
  syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
#elif defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // One thread: no other can hold the buffer, so no wait is ever to be had.
  (void)word;
  (void)value;
#else
  word.wait(value, std::memory_order_relaxed);
#endif
}

void WakeAll(std::atomic<uint32_t>& word) {
#if defined(__linux__)
  syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
#elif defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)word;
#else
  word.notify_all();
#endif
}

bool Position(FileHandle file, int64_t* position) {
#if defined(__EMSCRIPTEN__)
  // The module imports no seek of its host: no position, as on a pipe.
  (void)file;
  (void)position;
  return false;
#else
  const off_t at = lseek(static_cast<int>(file), 0, SEEK_CUR);
  if (at < 0) return false;
  *position = at;
  return true;
#endif
}

FileHandle Duplicate(FileHandle file) {
  const int duplicate = fcntl(static_cast<int>(file), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  return duplicate < 0 ? kNoFile : duplicate;
}

bool PointAtNothing(FileHandle file) {
  int nothing;
  do {
    nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  } while (nothing < 0 && errno == EINTR);
  if (nothing < 0) return false;
  int moved;
  do {
    moved = dup2(nothing, static_cast<int>(file));
  } while (moved < 0 && errno == EINTR);
  close(nothing);
  if (moved < 0) return false;
  fcntl(moved, F_SETFD, FD_CLOEXEC);
  return true;
}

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
  static constinit std::atomic<uint64_t> reporter = 0;
  const uint64_t self = CallerTag();
  uint64_t other = 0;
  while (!reporter.compare_exchange_strong(other, self)) {
    if (ThreadOf(other) == ThreadOf(self)) _exit(status);  // interrupted its own report
    if (ForkOf(other) == ForkOf(self)) {
      for (;;) pause();  // the reporting thread ends the process
    }
    // The report was begun by a thread of the parent, which this child does not have.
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
