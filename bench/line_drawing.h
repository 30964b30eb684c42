/* The LINE drawing that every writer in the benchmark writes: a header with the drawing's
   extents, one layer, then N lines on that layer, line i (from 0) running from
   (a i, b i, 0) to (a i + c, b i + d, 0). Two sets of coordinates:
     binary   a, b, c, d = 0.5, 0.25, 1, 2: exact binary fractions (multiples of 2^-8 below
              2^33), which a Double holds exactly;
     decimal  a, b, c, d = 0.37, 0.61, 1.13, 2.71: ordinary decimal coordinates, which no
              Double holds exactly.
   Each program takes the output file, N and the coordinates on its command line:
     bench_lines_... FILE N binary|decimal */
#ifndef BENCH_LINE_DRAWING_H
#define BENCH_LINE_DRAWING_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define kLineLayer "LINES"
#define kLineLayerColor 7

struct LineDrawing {
  long n;
  double a, b, c, d;
};

static inline double LineStartX(const struct LineDrawing* drawing, long i) {
  return drawing->a * (double)i;
}
static inline double LineStartY(const struct LineDrawing* drawing, long i) {
  return drawing->b * (double)i;
}
static inline double LineEndX(const struct LineDrawing* drawing, long i) {
  return drawing->a * (double)i + drawing->c;
}
static inline double LineEndY(const struct LineDrawing* drawing, long i) {
  return drawing->b * (double)i + drawing->d;
}

/* The extents of the whole drawing: the first start point to the last end point. */
static inline double LineMaxX(const struct LineDrawing* drawing) {
  return LineEndX(drawing, drawing->n > 0 ? drawing->n - 1 : 0);
}
static inline double LineMaxY(const struct LineDrawing* drawing) {
  return LineEndY(drawing, drawing->n > 0 ? drawing->n - 1 : 0);
}

/* Reads a count from argv[2]; ends the program with the usage when there is none. */
static inline long CountArgument(int argc, char** argv, int expected, const char* usage) {
  char* end = NULL;
  const long n = argc == expected ? strtol(argv[2], &end, 10) : -1;
  if (argc != expected || end == argv[2] || *end != '\0' || n < 0) {
    fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    exit(2);
  }
  return n;
}

/* Reads "FILE N binary|decimal" from the command line; ends the program on anything else. */
static inline struct LineDrawing LineArguments(int argc, char** argv) {
  static const char kUsage[] = "FILE N binary|decimal";
  struct LineDrawing drawing = {CountArgument(argc, argv, 4, kUsage), 0.5, 0.25, 1.0, 2.0};
  if (strcmp(argv[3], "decimal") == 0) {
    drawing.a = 0.37;
    drawing.b = 0.61;
    drawing.c = 1.13;
    drawing.d = 2.71;
  } else if (strcmp(argv[3], "binary") != 0) {
    fprintf(stderr, "usage: %s %s\n", argv[0], kUsage);
    exit(2);
  }
  return drawing;
}

#endif
