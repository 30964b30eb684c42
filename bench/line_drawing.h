/* The LINE drawing that every writer in the benchmark writes: a header with the drawing's
   extents, one layer, then N lines on that layer, line i (from 0) running from
   (0.5 i, 0.25 i, 0) to (0.5 i + 1, 0.25 i + 2, 0). Each program takes the output file and N
   on its command line:  bench_lines_... FILE N */
#ifndef BENCH_LINE_DRAWING_H
#define BENCH_LINE_DRAWING_H

#include <stdio.h>
#include <stdlib.h>

#define kLineLayer "LINES"
#define kLineLayerColor 7

static inline double LineStartX(long i) { return 0.5 * (double)i; }
static inline double LineStartY(long i) { return 0.25 * (double)i; }
static inline double LineEndX(long i) { return 0.5 * (double)i + 1.0; }
static inline double LineEndY(long i) { return 0.25 * (double)i + 2.0; }

/* The extents of the whole drawing: the first start point to the last end point. */
static inline double LineMaxX(long n) { return LineEndX(n > 0 ? n - 1 : 0); }
static inline double LineMaxY(long n) { return LineEndY(n > 0 ? n - 1 : 0); }

/* Reads "FILE N" from the command line; ends the program on anything else. */
static inline long LineArguments(int argc, char** argv, const char* usage_count_name) {
  char* end = NULL;
  long n = argc == 3 ? strtol(argv[2], &end, 10) : -1;
  if (argc != 3 || end == argv[2] || *end != '\0' || n < 0) {
    fprintf(stderr, "usage: %s FILE %s\n", argv[0], usage_count_name);
    exit(2);
  }
  return n;
}

#endif
