// The library allocates nothing while it writes: every heap allocation of the process is
// counted while a large drawing is written, and none may happen.
//
// The counting replaces the allocator of this executable: operator new and delete, and malloc,
// calloc, realloc, free and the aligned forms, which pass on to the C library's own allocator.
// Under AddressSanitizer, which brings its own allocator, its allocation hook counts instead.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "dxf_test.h"
#include "given_arguments.h"
#include "procedure_lists.h"

// GCC tells AddressSanitizer and ThreadSanitizer by macros of its own; clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORMALIN_TEST_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define VORMALIN_TEST_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {

std::atomic<bool> armed{false};
std::atomic<long> allocations{0};

void Count() {
  if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

// Counts the allocations that `body` makes.
template <typename Body>
long AllocationsOf(Body body) {
  allocations = 0;
  armed = true;
  body();
  armed = false;
  return allocations.load();
}

}  // namespace

#ifdef VORMALIN_TEST_SANITIZER_ALLOCATOR

// The sanitizer runtime's hook, declared here: GCC installs no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*on_allocation)(const volatile void*, size_t), void (*on_release)(const volatile void*));

namespace {
void OnAllocation(const volatile void*, size_t) { Count(); }
void OnRelease(const volatile void*) {}
[[maybe_unused]] const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
#if defined(__EMSCRIPTEN__)
// Its C library names the aligned allocation of its own allocator so.
void* emscripten_builtin_memalign(size_t alignment, size_t size);
#define __libc_memalign emscripten_builtin_memalign
#else
void* __libc_memalign(size_t alignment, size_t size);
#endif

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  Count();
  return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** block, size_t alignment, size_t size) {
  *block = memalign(alignment, size);
  return *block == nullptr ? ENOMEM : 0;
}
void free(void* block) { __libc_free(block); }
}

// The replaceable operator new and delete, all through malloc and free above.
void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t alignment) {
  void* block = memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { std::free(block); }

#endif

namespace {

// Keeps an allocation from being optimised away.
void* volatile sink = nullptr;

// The counter sees every way of allocating, or a count of zero below would prove nothing.
TEST(Allocations, EachKindIsCounted) {
  EXPECT_EQ(AllocationsOf([] { sink = new int(1); }), 1);
  delete static_cast<int*>(sink);
  EXPECT_EQ(AllocationsOf([] { sink = new char[100]; }), 1);
  delete[] static_cast<char*>(sink);
  EXPECT_EQ(AllocationsOf([] { sink = std::malloc(10); }), 1);
  EXPECT_EQ(AllocationsOf([] { sink = std::realloc(sink, 100000); }), 1);
  std::free(sink);
  EXPECT_EQ(AllocationsOf([] { sink = std::calloc(4, 4); }), 1);
  std::free(sink);
  EXPECT_GE(AllocationsOf([] { sink = std::string(1000, 'x').data(); }), 1);
  EXPECT_GE(AllocationsOf([] {
              char* copy = strdup("copied");
              sink = copy;
              std::free(copy);
            }),
            1);
}

// Every procedure, many thousands of times, to a disk file and to a character device (which
// passes on the buffer after every run of groups).
void LargeDrawing(const char* name) {
  DXFOPEN(name);
  DXFHEADER(-1e6, -1e6, 1e6, 1e6);
  DXFSTARTTABLES(100);
  for (int i = 0; i < 100; ++i) DXFADDLAYER(i % 2 == 0 ? "EVEN" : "ODD\tLAYER", 7);
  DXFSTARTVIEWTABLE(100);
  for (int i = 0; i < 100; ++i) DXFADDVIEW("VIEW\r\n", i, 2.0 * i, -i, 0.1 * i);
  DXFENDTABLES();
  for (int i = 0; i < 2000; ++i) {
    const double x = i * 0.37;
    DXFADDTEXT11(x, -x, 0, 0.25, 45, 1, 2, "centred\r\ntext", "EVEN");
    DXFADDTEXT10(x, x, 0, 0.25, 0, "plain text", "EVEN");
    DXFADDPOINT(x, 1e300 * x, -0.0, "EVEN");
    DXFADDARC(x, 0, 0, 1e-300, 0, 360, "ODD\tLAYER");
    DXFADDSOLID(x, 0, 0, x + 1, 0, 0, x + 1, 1, 0, x, 1, 0, "EVEN");
    DXFADDLINE(x, 0, 0, x + 1e20, 1e35, 1e36, "EVEN");
    DXFADDPOLY("EVEN");
    for (int v = 0; v < 5; ++v) DXFADDVERTEX(x + v, v, 0, 0.5, 0.25, "EVEN");
    DXFENDPOLY();
    DXFADD3DFACE(x, 0, 0, x, 1, 0, x, 1, 1, x, 0, 1, "EVEN");
    DXFADDCIRCLE(x, x, 0, 1 + x, 2, "EVEN");
    DXFADDBAR(x, 0, 1, -x, "BARS");
  }
  DXFADDXAXIS(0, 0, 1000, 1000, "AXES");
  DXFADDYAXIS(0, -1e10, 1e10, 1000, "AXES");
  DXFADDXAXIS(0, 0, 1, 0, "AXES");  // zero divisions: masked, INF and NAN go through as text
  DXFCLOSE();
}

const double kPattern[13] = {1, -0.5, 0, -0.5, 2, -1, 0.25, -0.25, 3, -3, 0, -1e-9, 1};

// Every word beyond the 24, many thousands of times, with the pen set and a long line type
// name.
void LargeDrawingOfTheWords(const char* name) {
  static char long_name[256];
  std::memset(long_name, 'L', 255);
  DXFOPEN(name);
  DXFHEADERUNITS(-1e6, -1e6, 1e6, 1e6, 4);
  DXFSTARTLTYPETABLE(105);
  for (int i = 0; i < 100; ++i) DXFADDLINETYPE("MINE\tTYPE", "a long one", 12, kPattern);
  for (const char* kind : {"DASHED", "HIDDEN", "CENTER", "DOTTED", "DASHDOT"}) {
    DXFADDSTDLINETYPE(kind, 1e-300);
  }
  DXFSTARTLAYERTABLE(100);
  for (int16_t i = 0; i < 100; ++i) {
    DXFADDLAYERLTYPE("LAYER", static_cast<int16_t>(1 + i), "DASHED", static_cast<int16_t>(i % 8));
  }
  DXFSTARTVIEWTABLE(0);
  DXFSTARTBLOCKS();
  DXFSTARTBLOCK("BLOCK\r\n", 1, 2, 3, "0");
  DXFSETPEN(0, "BYBLOCK");
  DXFADDLINE(0, 0, 0, 1, 1, 0, "0");
  DXFENDBLOCK();
  DXFENDBLOCKS();
  for (int i = 0; i < 2000; ++i) {
    const double x = i * 0.37;
    DXFSETPEN(static_cast<int16_t>(i % 258 - 1), i % 2 == 0 ? long_name : nullptr);
    DXFADDINSERT("BLOCK", x, -x, 0, 1, -1, 1e300, 45, "EVEN");
    DXFADDINSERTARRAY("BLOCK", x, x, 0, 2, 2, 2, -90, 3, 4, 1.5, -2.5, "ODD\tLAYER");
    DXFADDPOLYFLAGS(i % 2 == 0 ? 1 : 129, "EVEN");
    for (int v = 0; v < 5; ++v) DXFADDBULGEVERTEX(x + v, v, 0, 0.5, 0.25, 1e-300 * v, "EVEN");
    DXFENDPOLY();
    DXFADDGROUP(1071, "a group\r\nof the caller's");
    DXFADDREALGROUP(40, x * 1e30);
    DXFADDINTGROUP(90, -2147483647 - 1);
    DXFADDBAR(x, 0, 1, -x, "BARS");
  }
  DXFSETPEN(-1, nullptr);
  DXFCLOSE();
}

// Refusals of each kind on a drawing of its own.
void Refusals(DXFDRAWING* d) {
  for (int i = 0; i < 1000; ++i) {
    DXFSETPEN_R(d, 300, "X");
    DXFADDLINETYPE_R(d, "X", "X", 13, kPattern);
    DXFADDSTDLINETYPE_R(d, "SOLID", 1);
    DXFADDLAYERLTYPE_R(d, "X", 0, "X", 0);
    DXFADDGROUP_R(d, 1072, "X");
  }
}

using vormalin_test::CallWithGiven;

DXFDRAWING* own;

// Every writer of the header (procedure_lists.h) on both faces, many times over, the file
// opened and closed outside.
void EveryWriter() {
  for (int i = 0; i < 200; ++i) {
// A writer that refuses the given values (201: a ready-made line type of another name,
// polyline flags of a curve) is called on the drawing of its own alone, where a refusal
// does not end the process.
#define BOTH_FACES(name) \
  if (CallWithGiven(&name##_R, own) != 201) CallWithGiven(&name);
    VORMALIN_WRITERS(BOTH_FACES)
#undef BOTH_FACES
  }
}

TEST(Allocations, NoneWhileEveryWriterWritesOnBothFaces) {
  const std::string path = vormalin_test::TempPath("every.dxf");
  DXFOPEN("/dev/null");
  ASSERT_EQ(DXFOPEN_R(path.c_str(), &own), 0);  // a drawing of its own is allocated here
  EXPECT_EQ(AllocationsOf(EveryWriter), 0);
  DXFCLOSE();
  EXPECT_EQ(DXFCLOSE_R(own), 0);
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_GT(status.st_size, 100'000);
  std::remove(path.c_str());
}

TEST(Allocations, NoneWhileALargeDrawingIsWritten) {
  const std::string path = vormalin_test::TempPath("large.dxf");
  const char* name = path.c_str();
  EXPECT_EQ(AllocationsOf([name] { LargeDrawing(name); }), 0);
  EXPECT_EQ(AllocationsOf([] { LargeDrawing("/dev/null"); }), 0);
  EXPECT_EQ(AllocationsOf([] { LargeDrawingOfTheWords("/dev/null"); }), 0);
  DXFDRAWING* refusing = nullptr;
  ASSERT_EQ(DXFOPEN_R("/dev/null", &refusing), 0);
  EXPECT_EQ(AllocationsOf([refusing] { Refusals(refusing); }), 0);
  EXPECT_EQ(DXFCLOSE_R(refusing), 0);
  // The longest texts: every real with 18 decimals, records longer than a block.
  EXPECT_EQ(AllocationsOf([] {
              DXFSETDECIMALS(18);
              LargeDrawing("/dev/null");
              LargeDrawingOfTheWords("/dev/null");
              DXFSETDECIMALS(1);
            }),
            0);

  struct stat status;
  ASSERT_EQ(stat(name, &status), 0);
  EXPECT_GT(status.st_size, 3'000'000);  // the drawing was written: some 40000 records
  std::remove(name);
}

}  // namespace
