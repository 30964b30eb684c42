/* The floor under the library's own output: writes the bytes of SOURCE (a drawing the library
   wrote) to TARGET in write(2) calls of BLOCK bytes (default 128), the calls that the
   library's buffer makes, and nothing else. SOURCE is read into memory before the timed part
   begins; the timed part is open, the writes, close. Each block is copied into one buffer of
   BLOCK bytes and written from there, as the library writes from its buffer: the kernel then
   copies from memory in the cache, where a write straight from the whole drawing would read
   memory that is not (a drawing of 10^7 LINEs is 0.9 GB), and its time would vary with what
   else runs on the machine. With TARGET "-" the floor of a memory sink: each block is only
   copied into that buffer (memcpy), and the timed part is the copies.
   Prints one line:
     floor: bytes=B writes=W wall_ns=T user_us=U sys_us=S
   where W counts the blocks, and T, U and S cover the timed part only.
     bench_floor SOURCE TARGET|- [BLOCK] */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "clock.h"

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
  const long block_size = argc == 4 ? strtol(argv[3], NULL, 10) : 128;
  if (argc < 3 || argc > 4 || block_size < 1 || block_size > (1L << 24)) {
    fprintf(stderr, "usage: %s SOURCE TARGET|- [BLOCK]\n", argv[0]);
    return 2;
  }
  const int to_memory = strcmp(argv[2], "-") == 0;
  char* block = malloc((size_t)block_size);
  size_t size = 0;
  char* data = ReadWhole(argv[1], &size);
  if (data == NULL || block == NULL) {
    perror(argv[1]);
    return 1;
  }

  struct rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  const long long start = Nanoseconds();
  const int fd = to_memory ? -1 : open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 && !to_memory) {
    perror(argv[2]);
    return 1;
  }
  long long writes = 0;
  for (size_t done = 0; done < size;) {
    const size_t part = size - done < (size_t)block_size ? size - done : (size_t)block_size;
    memcpy(block, data + done, part);
    const ssize_t put = to_memory ? (ssize_t)part : write(fd, block, part);
    if (put <= 0) {
      perror("write");
      return 1;
    }
    __asm__ volatile("" : : "r"(block) : "memory"); /* the copy stays, though none reads it */
    done += (size_t)put;
    ++writes;
  }
  if (!to_memory && close(fd) != 0) {
    perror("close");
    return 1;
  }
  const long long wall = Nanoseconds() - start;
  getrusage(RUSAGE_SELF, &after);

  printf("floor: bytes=%zu writes=%lld wall_ns=%lld user_us=%lld sys_us=%lld\n", size, writes,
         wall, Microseconds(after.ru_utime) - Microseconds(before.ru_utime),
         Microseconds(after.ru_stime) - Microseconds(before.ru_stime));
  free(data);
  free(block);
  return 0;
}
