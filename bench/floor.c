/* The floor under the library's own output: writes the bytes of SOURCE (a drawing the library
   wrote) to TARGET in 128-byte write(2) calls, the calls that the library's buffer makes, and
   nothing else. SOURCE is read into memory before the timed part begins; the timed part is
   open, the writes, close. Each block is copied into one 128-byte buffer and written from
   there, as the library writes from its buffer: the kernel then copies from memory in the
   cache, where a write straight from the whole drawing would read memory that is not (a drawing
   of 10^7 LINEs is 0.9 GB), and its time would vary with what else runs on the machine.
   Prints one line:
     floor: bytes=B writes=W wall_ns=T user_us=U sys_us=S
   where T, U and S cover the timed part only.
     bench_floor SOURCE TARGET */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "clock.h"

enum { kBlockSize = 128 };

static char* ReadWhole(const char* name, size_t* size) {
  const int fd = open(name, O_RDONLY);
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0) return NULL;
  *size = (size_t)status.st_size;
  char* data = malloc(*size > 0 ? *size : 1);
  size_t done = 0;
  while (data != NULL && done < *size) {
    const ssize_t got = read(fd, data + done, *size - done);
    if (got <= 0) {
      free(data);
      data = NULL;
    } else {
      done += (size_t)got;
    }
  }
  close(fd);
  return data;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
    return 2;
  }
  size_t size = 0;
  char* data = ReadWhole(argv[1], &size);
  if (data == NULL) {
    perror(argv[1]);
    return 1;
  }

  struct rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  const long long start = Nanoseconds();
  const int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    perror(argv[2]);
    return 1;
  }
  long long writes = 0;
  static char block[kBlockSize];
  for (size_t done = 0; done < size;) {
    const size_t part = size - done < kBlockSize ? size - done : kBlockSize;
    memcpy(block, data + done, part);
    const ssize_t put = write(fd, block, part);
    if (put <= 0) {
      perror("write");
      return 1;
    }
    done += (size_t)put;
    ++writes;
  }
  if (close(fd) != 0) {
    perror("close");
    return 1;
  }
  const long long wall = Nanoseconds() - start;
  getrusage(RUSAGE_SELF, &after);

  printf("floor: bytes=%zu writes=%lld wall_ns=%lld user_us=%lld sys_us=%lld\n", size, writes,
         wall, Microseconds(after.ru_utime) - Microseconds(before.ru_utime),
         Microseconds(after.ru_stime) - Microseconds(before.ru_stime));
  free(data);
  return 0;
}
