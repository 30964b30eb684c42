// Drawings of their own: the _R twins on handles, sinks, threads, and every failure returned
// in the same process with the file an exact prefix of the drawing.
#ifndef _WIN32
#include <fcntl.h>
#include <fenv.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "dxf_test.h"
#include "procedure_lists.h"
#include "sample_drawing.h"
#include "vormalin.h"

extern "C" {
void SampleDrawingTablesOnHandle(void);
void SampleDrawingEntitiesOnHandle(void);
extern thread_local DXFDRAWING* on_handle_drawing;
}

namespace {

using vormalin_test::ReadFile;
using vormalin_test::SameText;
using vormalin_test::TempPath;

// ZORBAN1.DXF as the sample program must write it, made independently of the library.
std::string ExpectedSample() { return ReadFile(VORMALIN_TEST_ZORBAN1_DXF); }

// A sink into a string, that fails (with `code`) from block `fail_at` on, counted from 0.
struct Memory {
  std::string bytes;
  int blocks = 0;
  int fail_at = -1;
  int32_t code = 0;
  bool called_after_failure = false;
};

int32_t VORMALIN_CALL ToMemory(void* context, const char* data, int32_t size) {
  auto& memory = *static_cast<Memory*>(context);
  if (memory.fail_at >= 0 && memory.blocks > memory.fail_at) memory.called_after_failure = true;
  if (memory.blocks++ == memory.fail_at) return memory.code;
  memory.bytes.append(data, static_cast<size_t>(size));
  return 0;
}

// The sample on a drawing of its own: the two parts, with `between` run between them.
std::string SampleOnSink(const std::function<void()>& between = [] {}) {
  Memory memory;
  EXPECT_EQ(DXFOPENSINK_R(ToMemory, &memory, &on_handle_drawing), 0);
  SampleDrawingTablesOnHandle();
  between();
  SampleDrawingEntitiesOnHandle();
  EXPECT_EQ(DXFCLOSE_R(on_handle_drawing), 0);
  return memory.bytes;
}

TEST(Handles, TheSampleOnASinkIsTheSampleFile) {
  EXPECT_TRUE(SameText(ExpectedSample(), SampleOnSink()));
}

// Two drawings written call by call in turn, in one thread, the second with 4 decimals: each
// is the file it would be alone, and the process-wide setting reaches neither.
TEST(Handles, InterleavedDrawingsAreEachTheirOwn) {
  const std::string with_four = vormalin_test::Drawing([] {
    DXFSETDECIMALS(4);
    SampleDrawingTables();
    SampleDrawingEntities();
  });
  DXFSETDECIMALS(7);  // a new drawing starts with 1, whatever the process's setting
  Memory first, second;
  DXFDRAWING *a = nullptr, *b = nullptr;
  ASSERT_EQ(DXFOPENSINK_R(ToMemory, &first, &a), 0);
  ASSERT_EQ(DXFOPENSINK_R(ToMemory, &second, &b), 0);
  ASSERT_EQ(DXFSETDECIMALS_R(b, 4), 0);
  on_handle_drawing = a;
  SampleDrawingTablesOnHandle();
  on_handle_drawing = b;
  SampleDrawingTablesOnHandle();
  on_handle_drawing = a;
  SampleDrawingEntitiesOnHandle();
  on_handle_drawing = b;
  SampleDrawingEntitiesOnHandle();
  DXFSETDECIMALS(1);
  EXPECT_EQ(DXFCLOSE_R(a), 0);
  EXPECT_EQ(DXFCLOSE_R(b), 0);
  EXPECT_TRUE(SameText(ExpectedSample(), first.bytes));
  EXPECT_TRUE(SameText(with_four, second.bytes));
}

// Eight threads, each with a drawing of its own on its own sink, all at once.
TEST(Handles, EightThreadsWriteEightDrawingsAtOnce) {
  constexpr int kThreads = 8;
  std::vector<std::string> drawings(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&drawings, t] {
      for (int round = 0; round < 20; ++round) drawings[static_cast<size_t>(t)] = SampleOnSink();
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string expected = ExpectedSample();
  for (const std::string& drawing : drawings) EXPECT_TRUE(SameText(expected, drawing));
}

// The sink sees the blocks of a disk file: 128 bytes each, the last one shorter, together the
// bytes of the same calls on the global drawing.
struct Blocks {
  std::string bytes;
  std::vector<int32_t> sizes;
};

int32_t VORMALIN_CALL ToBlocks(void* context, const char* data, int32_t size) {
  auto& blocks = *static_cast<Blocks*>(context);
  blocks.bytes.append(data, static_cast<size_t>(size));
  blocks.sizes.push_back(size);
  return 0;
}

TEST(Handles, TheSinkGetsTheBlocksOfADiskFile) {
  const std::string expected = vormalin_test::Drawing([] {
    for (int i = 0; i < 10; ++i) DXFADDPOINT(i, i, i, "L");
  });
  Blocks blocks;
  DXFDRAWING* drawing = nullptr;
  ASSERT_EQ(DXFOPENSINK_R(ToBlocks, &blocks, &drawing), 0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(DXFADDPOINT_R(drawing, i, i, i, "L"), 0);
  ASSERT_EQ(DXFCLOSE_R(drawing), 0);
  EXPECT_TRUE(SameText(expected, blocks.bytes));
  ASSERT_EQ(blocks.sizes.size(), (expected.size() + 127) / 128);
  for (size_t i = 0; i + 1 < blocks.sizes.size(); ++i) EXPECT_EQ(blocks.sizes[i], 128) << i;
}

// Every block size writes the sample file byte for byte, on a sink (which gets blocks of that
// size, the last one shorter) and on a file; a sink that refuses its third block has exactly
// the first two. The size is chosen at once after the open, and only then.
TEST(Handles, EveryBlockSizeWritesTheSameBytes) {
  const std::string expected = ExpectedSample();
  for (int32_t size : {1, 7, 127, 128, 129, 1000, 4096, 65536, 1 << 24}) {
    SCOPED_TRACE("block size " + std::to_string(size));
    Blocks blocks;
    ASSERT_EQ(DXFOPENSINK_R(ToBlocks, &blocks, &on_handle_drawing), 0);
    ASSERT_EQ(DXFSETBLOCKSIZE_R(on_handle_drawing, size), 0);
    SampleDrawingTablesOnHandle();
    EXPECT_EQ(DXFSETBLOCKSIZE_R(on_handle_drawing, 64), 106) << "after a write";
    SampleDrawingEntitiesOnHandle();
    ASSERT_EQ(DXFCLOSE_R(on_handle_drawing), 0);
    EXPECT_TRUE(SameText(expected, blocks.bytes));
    const size_t block = static_cast<size_t>(size);
    ASSERT_EQ(blocks.sizes.size(), (expected.size() + block - 1) / block);
    for (size_t i = 0; i + 1 < blocks.sizes.size(); ++i) ASSERT_EQ(blocks.sizes[i], size) << i;

#ifndef _WIN32
    const std::string path = TempPath("blocks.dxf");
    ASSERT_EQ(DXFOPEN_R(path.c_str(), &on_handle_drawing), 0);
    ASSERT_EQ(DXFSETBLOCKSIZE_R(on_handle_drawing, size), 0);
    SampleDrawingTablesOnHandle();
    SampleDrawingEntitiesOnHandle();
    ASSERT_EQ(DXFCLOSE_R(on_handle_drawing), 0);
    EXPECT_TRUE(SameText(expected, ReadFile(path)));
    std::remove(path.c_str());
#endif

    Memory memory;
    memory.fail_at = 2;
    memory.code = 77;
    ASSERT_EQ(DXFOPENSINK_R(ToMemory, &memory, &on_handle_drawing), 0);
    ASSERT_EQ(DXFSETBLOCKSIZE_R(on_handle_drawing, size), 0);
    SampleDrawingTablesOnHandle();
    SampleDrawingEntitiesOnHandle();
    const int32_t closed = DXFCLOSE_R(on_handle_drawing);
    if (block * 2 < expected.size()) {
      EXPECT_EQ(closed, 29);
      EXPECT_EQ(memory.bytes, expected.substr(0, 2 * block));
      EXPECT_FALSE(memory.called_after_failure);
    } else {
      EXPECT_EQ(closed, 0);
      EXPECT_EQ(memory.bytes, expected);
    }
  }
  DXFDRAWING* drawing = nullptr;
  Memory memory;
  ASSERT_EQ(DXFOPENSINK_R(ToMemory, &memory, &drawing), 0);
  EXPECT_EQ(DXFSETBLOCKSIZE_R(drawing, 0), 106);
  EXPECT_EQ(DXFSETBLOCKSIZE_R(drawing, (1 << 24) + 1), 106);
  EXPECT_EQ(DXFSETBLOCKSIZE_R(nullptr, 128), 105);
  EXPECT_EQ(DXFCLOSE_R(drawing), 0);
}

// "Runtime error N at SSSS:OOOO." of the drawing's first failure.
::testing::AssertionResult Reports(const DXFDRAWING* drawing, int number) {
  char text[40];
  const int32_t length = DXFREPORT_R(drawing, text, sizeof text);
  const std::regex form("Runtime error " + std::to_string(number) +
                        " at [0-9A-F]{4}:[0-9A-F]{4}\\.");
  if (length != static_cast<int32_t>(std::strlen(text)) || !std::regex_match(text, form)) {
    return ::testing::AssertionFailure() << "report \"" << text << "\"";
  }
  return ::testing::AssertionSuccess();
}

// A sink that refuses its third block: 29 with the sink's result as the system code, the
// sink's bytes exactly the first two blocks, and the sink never called again.
TEST(HandleFailures, ASinkThatFailsIs29WithItsResult) {
  Memory memory;
  memory.fail_at = 2;
  memory.code = 1234;
  ASSERT_EQ(DXFOPENSINK_R(ToMemory, &memory, &on_handle_drawing), 0);
  SampleDrawingTablesOnHandle();
  SampleDrawingEntitiesOnHandle();
  EXPECT_EQ(DXFENDPOLY_R(on_handle_drawing), 29);
  EXPECT_EQ(DXFSYSERROR_R(on_handle_drawing), 1234);
  EXPECT_TRUE(Reports(on_handle_drawing, 29));
  EXPECT_EQ(DXFCLOSE_R(on_handle_drawing), 29);
  EXPECT_EQ(memory.bytes, ExpectedSample().substr(0, 256));
  EXPECT_FALSE(memory.called_after_failure);
}

#ifndef _WIN32
// ---------------------------------------------------------------------------------------
// Failures of files and of the arithmetic: returned, sticky, and the file an exact prefix
// of the drawing.
// ---------------------------------------------------------------------------------------

struct OpenCase {
  const char* what;
  std::string name;
  int number;
  int system_code;
};

TEST(HandleFailures, AnOpenThatFailsIsReturnedWithTheSystemsCode) {
  const std::string folder = TempPath("folder");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const OpenCase cases[] = {
      {"no such folder", TempPath("missing") + "/PLAN.DXF", 3, ENOENT},
      {"a folder as the name", folder, 5, EISDIR},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    DXFDRAWING* drawing = nullptr;
    EXPECT_EQ(DXFOPEN_R(c.name.c_str(), &drawing), c.number);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(DXFSYSERROR_R(drawing), c.system_code);
    EXPECT_TRUE(Reports(drawing, c.number));
    EXPECT_EQ(DXFADDLINE_R(drawing, 0, 0, 0, 1, 1, 0, "L"), c.number);  // sticky
    EXPECT_EQ(DXFCLOSE_R(drawing), c.number);
  }
  rmdir(folder.c_str());
}

// A procedure of the handle API called with null for every pointer (the handle, the place of
// a new one, the texts) and 1 for every number.
template <typename T>
T NullOrOne() {
  if constexpr (std::is_pointer_v<T>) {
    return nullptr;
  } else {
    return T{1};
  }
}
template <typename... A>
int32_t CallWithNulls(int32_t(VORMALIN_CALL* procedure)(A...)) {
  return procedure(NullOrOne<A>()...);
}

// Every procedure of the handle API on a null handle: 105; the system code, of which there is
// none, 0; the report, 105's (its length, for a text of one byte).
TEST(HandleFailures, EveryCallOnANullHandleIs105) {
  const struct {
    const char* name;
    int32_t result;
  } cases[] = {
#define RESULT_OF(name) {#name, CallWithNulls(&name)},
      VORMALIN_HANDLE_PROCEDURES(RESULT_OF)
#undef RESULT_OF
  };
  const std::string report = "Runtime error 105 at FFFF:FFFF.";
  for (const auto& c : cases) {
    const int32_t expected = std::strcmp(c.name, "DXFSYSERROR_R") == 0 ? 0
                             : std::strcmp(c.name, "DXFREPORT_R") == 0
                                 ? static_cast<int32_t>(report.size())
                                 : 105;
    EXPECT_EQ(c.result, expected) << c.name;
  }
  char text[40] = "x";
  EXPECT_EQ(DXFREPORT_R(nullptr, text, sizeof text), static_cast<int32_t>(report.size()));
  EXPECT_EQ(text, report);
}

// With every descriptor taken, the open fails with 4 and leaves an existing file as it was.
TEST(HandleFailures, TooManyOpenFilesIs4AndKeepsTheFile) {
  const std::string path = TempPath("kept.dxf");
  { std::ofstream(path) << "kept"; }
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::vector<int> taken;
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  DXFDRAWING* drawing = nullptr;
  const int result = DXFOPEN_R(path.c_str(), &drawing);
  const int code = DXFSYSERROR_R(drawing);
  DXFCLOSE_R(drawing);
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(code, EMFILE);
  EXPECT_EQ(ReadFile(path), "kept");
  std::remove(path.c_str());
}

// A drawing larger than the limit on file sizes: 101 from the write that reaches it, the file
// exactly the drawing's first blocks, nothing written afterwards.
TEST(HandleFailures, AFullDiskIs101AndTheFileAPrefix) {
  const std::string path = TempPath("full.dxf");
  constexpr rlim_t kLimit = 128 * 7;
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = kLimit;
  DXFDRAWING* drawing = nullptr;
  ASSERT_EQ(DXFOPEN_R(path.c_str(), &drawing), 0);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  on_handle_drawing = drawing;
  SampleDrawingTablesOnHandle();
  SampleDrawingEntitiesOnHandle();
  const int result = DXFADDPOINT_R(drawing, 1, 2, 3, "L");
  const int code = DXFSYSERROR_R(drawing);
  const bool reported = Reports(drawing, 101);
  const int closed = DXFCLOSE_R(drawing);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(result, 101);
  EXPECT_EQ(code, EFBIG);
  EXPECT_TRUE(reported);
  EXPECT_EQ(closed, 101);
  EXPECT_EQ(ReadFile(path), ExpectedSample().substr(0, kLimit));
  std::remove(path.c_str());
}

// A pipe whose reader is gone, with SIGPIPE ignored as a server does: 29, EPIPE.
TEST(HandleFailures, APipeWithoutReaderIs29) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  signal(SIGPIPE, SIG_IGN);
  const std::string name = "/dev/fd/" + std::to_string(ends[1]);
  DXFDRAWING* drawing = nullptr;
  ASSERT_EQ(DXFOPEN_R(name.c_str(), &drawing), 0);
  int result = 0;
  for (int i = 0; i < 100 && result == 0; ++i) result = DXFADDLINE_R(drawing, i, 0, 0, 1, 1, 0, "L");
  EXPECT_EQ(result, 29);
  EXPECT_EQ(DXFSYSERROR_R(drawing), EPIPE);
  EXPECT_EQ(DXFCLOSE_R(drawing), 29);
  close(ends[1]);
  signal(SIGPIPE, SIG_DFL);
}

// An unmasked fault in a chart helper: nothing written for that call, the drawing still
// usable, the caller's floating-point environment as it was. The number is the first faulting
// step's, the one the global drawing ends the process with (an axis of 0 divisions divides by
// zero first, whatever else is unmasked), and the report tells it.
TEST(HandleFailures, AnUnmaskedFaultOfAChartHelperIsReturned) {
  const std::string expected = vormalin_test::Drawing([] { DXFADDPOINT(1, 2, 3, "L"); });
  for (const int mask : {FE_DIVBYZERO, FE_DIVBYZERO | FE_INVALID, FE_ALL_EXCEPT}) {
    SCOPED_TRACE(mask);
    Memory memory;
    DXFDRAWING* drawing = nullptr;
    ASSERT_EQ(DXFOPENSINK_R(ToMemory, &memory, &drawing), 0);
    feclearexcept(FE_ALL_EXCEPT);
    if (feenableexcept(mask) == -1) {
      DXFCLOSE_R(drawing);
      GTEST_SKIP() << "this target's floating-point unit cannot unmask a fault";
    }
    fenv_t before;
    fegetenv(&before);
    const int xaxis = DXFADDXAXIS_R(drawing, 0, 0, 10, 0, "AXES");
    const int yaxis = DXFADDYAXIS_R(drawing, 0, 0, 10, 0, "AXES");
    fenv_t after;
    fegetenv(&after);
    const int enabled = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(xaxis, 200);
    EXPECT_EQ(yaxis, 200);
    EXPECT_EQ(enabled, mask);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    char report[40];
    EXPECT_EQ(DXFREPORT_R(drawing, report, sizeof report), 31);
    EXPECT_STREQ(report, "Runtime error 200 at FFFF:FFFF.");
    EXPECT_EQ(DXFSYSERROR_R(drawing), 0);
    EXPECT_EQ(DXFADDPOINT_R(drawing, 1, 2, 3, "L"), 0);
    EXPECT_EQ(DXFCLOSE_R(drawing), 0);
    EXPECT_TRUE(SameText(expected, memory.bytes));

    // The global drawing ends the process with the same number.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);  // the report
      DXFOPEN("/dev/null");
      feenableexcept(mask);
      DXFADDXAXIS(0, 0, 10, 0, "AXES");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 200) << status;
  }
}

#endif  // the failures of the POSIX file system and floating-point environment

}  // namespace
