/* N threads writing N drawings of their own at once: the decimal LINE drawing of
   line_drawing.h, each thread on its own handle, to a memory sink or to a file of its own.
   Prints, for 1, 2, 4 and 8 threads, the median wall time of ROUNDS interleaved rounds and the
   throughput relative to one thread (N would be perfect scaling):
     bench_threads_vormalin LINES ROUNDS memory|file FOLDER */
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "clock.h"
#include "line_drawing.h"
#include "line_drawing_handle.h"
#include "vormalin.h"

enum { kMaxThreads = 8, kMaxRounds = 64 };
static const int kThreadCounts[] = {1, 2, 4, 8};
enum { kCounts = sizeof kThreadCounts / sizeof kThreadCounts[0] };

struct Job {
  _Alignas(128) struct LineDrawing lines; /* on lines of its own: no false sharing */
  const char* path; /* NULL: the memory sink */
  char block[128];  /* where the memory sink copies each block */
  long long bytes;
  int result;
};

/* Takes the block as a caller that keeps it in memory would: one copy. */
static int32_t VORMALIN_CALL ToMemory(void* context, const char* data, int32_t size) {
  struct Job* job = (struct Job*)context;
  memcpy(job->block, data, (size_t)size);
  job->bytes += size;
  return 0;
}

static void* Write(void* argument) {
  struct Job* job = (struct Job*)argument;
  const struct LineDrawing* lines = &job->lines;
  DXFDRAWING* d = NULL;
  int r = job->path != NULL ? DXFOPEN_R(job->path, &d) : DXFOPENSINK_R(ToMemory, job, &d);
  job->result = r | WriteLinesAndClose(d, lines);
  return NULL;
}

/* One round with `threads` threads; its wall time in nanoseconds. */
static long long Round(int threads, long n, const char* target, const char* folder) {
  static struct Job jobs[kMaxThreads];
  static char paths[kMaxThreads][4096];
  pthread_t ids[kMaxThreads];
  for (int t = 0; t < threads; ++t) {
    struct Job* job = &jobs[t];
    memset(job, 0, sizeof *job);
    job->lines = (struct LineDrawing){n, 0.37, 0.61, 1.13, 2.71};
    if (strcmp(target, "file") == 0) {
      snprintf(paths[t], sizeof paths[t], "%s/threads-%d.dxf", folder, t);
      job->path = paths[t];
    }
  }
  const long long start = Nanoseconds();
  for (int t = 0; t < threads; ++t) pthread_create(&ids[t], NULL, Write, &jobs[t]);
  for (int t = 0; t < threads; ++t) pthread_join(ids[t], NULL);
  const long long elapsed = Nanoseconds() - start;
  for (int t = 0; t < threads; ++t) {
    if (jobs[t].result != 0) {
      fprintf(stderr, "thread %d failed with %d\n", t, jobs[t].result);
      exit(1);
    }
  }
  return elapsed;
}

static int Compare(const void* a, const void* b) {
  const long long x = *(const long long*)a, y = *(const long long*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  const long n = argc == 5 ? strtol(argv[1], NULL, 10) : 0;
  const int rounds = argc == 5 ? atoi(argv[2]) : 0;
  if (n <= 0 || rounds <= 0 || rounds > kMaxRounds ||
      (strcmp(argv[3], "memory") != 0 && strcmp(argv[3], "file") != 0)) {
    fprintf(stderr, "usage: %s LINES ROUNDS memory|file FOLDER\n", argv[0]);
    return 2;
  }
  static long long times[kCounts][kMaxRounds];
  for (int r = 0; r < rounds; ++r) {
    for (int c = 0; c < kCounts; ++c) times[c][r] = Round(kThreadCounts[c], n, argv[3], argv[4]);
  }
  printf("| threads | drawings of %ld LINEs to %s | median wall | throughput / 1 thread |\n", n,
         argv[3]);
  printf("|---:|---|---:|---:|\n");
  double one = 0;
  for (int c = 0; c < kCounts; ++c) {
    qsort(times[c], (size_t)rounds, sizeof times[c][0], Compare);
    const double median = (double)times[c][rounds / 2] / 1e9;
    if (c == 0) one = median;
    printf("| %d | %d | %.3f s | %.2fx |\n", kThreadCounts[c], kThreadCounts[c], median,
           kThreadCounts[c] * one / median);
  }
  return 0;
}
