/* The two clocks of the measurements: the monotonic wall clock and the processor times of
   getrusage, both as whole numbers. */
#ifndef BENCH_CLOCK_H
#define BENCH_CLOCK_H

#include <sys/time.h>
#include <time.h>

static inline long long Nanoseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static inline long long Microseconds(struct timeval t) {
  return (long long)t.tv_sec * 1000000LL + t.tv_usec;
}

#endif
