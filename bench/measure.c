/* Runs one program as a child process and reports what it cost, as the last line of the
   standard output:
     measure: status=X wall_ns=T user_us=U sys_us=S maxrss_kib=M
   The wall time runs from just before the fork to the end of the wait. The peak resident set
   is the child's own: a process that has just forked counts the parent's pages until it
   executes the program, so this launcher is kept small (its own peak is the baseline that
   the runner reports beside the figures).
     bench_measure PROGRAM [ARGUMENTS...] */
#define _DEFAULT_SOURCE
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "clock.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  fflush(stdout);
  const long long start = Nanoseconds();
  const pid_t child = fork();
  if (child < 0) {
    perror("fork");
    return 1;
  }
  if (child == 0) {
    execv(argv[1], argv + 1);
    perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) {
    perror("wait4");
    return 1;
  }
  const long long wall = Nanoseconds() - start;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  printf("measure: status=%d wall_ns=%lld user_us=%lld sys_us=%lld maxrss_kib=%ld\n", code, wall,
         Microseconds(usage.ru_utime), Microseconds(usage.ru_stime), usage.ru_maxrss);
  return 0;
}
