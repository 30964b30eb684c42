// The one runner of a piece of a test in a child process (POSIX): a failure ends the process
// that meets it, so such a piece runs where the test program survives it, and its exit status,
// standard output and standard error are what the test checks.
#pragma once

#ifndef _WIN32
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vormalin_test {

// What a child process left behind.
struct ChildOutcome {
  int status = -1;  // the exit status, or -1 when it did not end by exiting (or never ran)
  std::string output;
  std::string report;
};

// How the output pipe is read: at once; in small bites with pauses, so that the child's writes
// block; or from a quarter of a second after the start on, so that a full pipe waits.
enum class OutputReader { kPrompt, kSlow, kLate };

namespace child_process_detail {

// Appends what `descriptor` holds now to `text`; false at its end.
inline bool ReadSome(int descriptor, std::string& text, size_t block) {
  char buffer[4096];
  const ssize_t n = read(descriptor, buffer, block < sizeof buffer ? block : sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  text.append(buffer, static_cast<size_t>(n));
  return true;
}

}  // namespace child_process_detail

// Runs `body` in a child whose standard output and standard error are pipes read here; the
// child ends with status 0 when `body` returns.
template <typename Body>
ChildOutcome RunInChild(Body&& body, OutputReader reader = OutputReader::kPrompt) {
  int out[2];
  int err[2];
  if (pipe(out) != 0) return {};
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int descriptor : {out[0], out[1], err[0], err[1]}) close(descriptor);
    body();
    _exit(0);
  }
  close(out[1]);
  close(err[1]);
  ChildOutcome outcome;
  if (child < 0) {
    close(out[0]);
    close(err[0]);
    return outcome;
  }
  if (reader == OutputReader::kLate) usleep(250000);
  pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&outcome.output, &outcome.report};
  for (int open_ends = 2; open_ends > 0;) {
    if (poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      const bool slow = reader == OutputReader::kSlow && i == 0;
      if (!child_process_detail::ReadSome(ends[i].fd, *texts[i], slow ? 256 : 4096)) {
        close(ends[i].fd);
        ends[i].fd = -1;
        --open_ends;
      }
      if (slow) usleep(100);
    }
  }
  for (const pollfd& end : ends) {
    if (end.fd >= 0) close(end.fd);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace vormalin_test
#endif
