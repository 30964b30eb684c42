// The output file: framing, buffering, targets, and the failure report with its exit status.
#include <sys/stat.h>
#ifdef _WIN32
#include <float.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "child_process.h"
#include "dxf_test.h"
#include "extended.h"
#include "failure.h"
#include "output_file.h"

namespace {

using vormalin_test::Crlf;
using vormalin_test::ReadFile;
using vormalin_test::SameText;
using vormalin_test::TempPath;

constexpr char kClosing[] = "0\r\nENDSEC\r\n0\r\nEOF\r\n";

// One group as a record of its own.
void Group(int code, const char* value) {
  vormalin::Record record(vormalin::GlobalDrawing());
  record.String(code, value);
  record.End();
}

off_t FileSize(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

#ifdef _WIN32
// Windows unmasks faults through the run-time library's control word, with pending flags
// cleared first.
unsigned ControlMask(int excepts) {
  unsigned mask = 0;
  if ((excepts & FE_INVALID) != 0) mask |= _EM_INVALID;
  if ((excepts & FE_DIVBYZERO) != 0) mask |= _EM_ZERODIVIDE;
  if ((excepts & FE_OVERFLOW) != 0) mask |= _EM_OVERFLOW;
  if ((excepts & FE_UNDERFLOW) != 0) mask |= _EM_UNDERFLOW;
  if ((excepts & FE_INEXACT) != 0) mask |= _EM_INEXACT;
  return mask;
}
int feenableexcept(int excepts) {
  _clearfp();
  _controlfp(_controlfp(0, 0) & ~ControlMask(excepts), _MCW_EM);
  return 0;
}
int fedisableexcept(int excepts) {
  _controlfp(_controlfp(0, 0) | ControlMask(excepts), _MCW_EM);
  return 0;
}
#endif

// Skips the rest of a test on Windows, with the reason.
#ifdef _WIN32
#define POSIX_ONLY(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define POSIX_ONLY(reason) static_cast<void>(0)
#endif

#ifdef _WIN32
// No handle holds the file: it opens with no sharing at all.
bool NoHandleHolds(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}
#else
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}
#endif

TEST(Framing, OpenThenCloseWritesTheClosingGroupsOnly) {
  const std::string text = vormalin_test::Drawing([] {});
  EXPECT_TRUE(SameText(kClosing, text));
}

TEST(Framing, GroupsAreCodeAndValueLinesEndedByCrLf) {
  const std::string text = vormalin_test::Written([] {
    vormalin::Record record(vormalin::GlobalDrawing());
    record.Literal(0, "SECTION");
    record.String(1, nullptr);
    record.String(1, "");
    record.String(999, "a b\tc");
    record.Integer(70, -32768);
    record.Fixed(10, 0.25);
    record.Whole(10, vormalin::FromDouble(-0.4));
    record.Scientific(40, vormalin::FromDouble(0.25));
    record.End();
  });
  EXPECT_TRUE(SameText(Crlf({"0", "SECTION", "1", "", "1", "", "999", "a b^Ic", "70", "-32768",
                             "10", "0.3", "10", "-0", "40", " 2.50000000000000E-0001"}),
                       text));
}

TEST(Framing, AnExistingFileIsTruncated) {
  const std::string path = TempPath("existing.dxf");
  {
    FILE* old = std::fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs(std::string(1000, 'x').c_str(), old);
    std::fclose(old);
  }
  DXFOPEN(path.c_str());
  DXFCLOSE();
  EXPECT_TRUE(SameText(kClosing, ReadFile(path)));
  std::remove(path.c_str());
}

TEST(Framing, ANameLongerThan79CharactersIsOpenedWhole) {
  const std::string path = TempPath(std::string(120, 'n') + ".dxf");
  DXFOPEN(path.c_str());
  DXFCLOSE();
  EXPECT_TRUE(SameText(kClosing, ReadFile(path)));
  std::remove(path.c_str());
}

// Text reaches a disk file in blocks of 128 bytes, and the rest at DXFCLOSE.
TEST(Buffering, ADiskFileReceivesWholeBlocks) {
  const std::string path = TempPath("blocks.dxf");
  DXFOPEN(path.c_str());
  EXPECT_EQ(FileSize(path), 0);
  for (int i = 0; i < 12; ++i) Group(0, "LINE");  // 12 x 9 = 108 bytes
  EXPECT_EQ(FileSize(path), 0);
  for (int i = 0; i < 12; ++i) Group(0, "LINE");  // 216 bytes
  EXPECT_EQ(FileSize(path), 128);
  DXFCLOSE();
  EXPECT_EQ(FileSize(path), 216 + 19);
  std::remove(path.c_str());
}

// A drawing still open is passed on and closed, without its closing groups, by the next DXFOPEN.
TEST(Framing, OpeningAgainFinishesTheEarlierFile) {
  const std::string first = TempPath("first.dxf");
  const std::string second = TempPath("second.dxf");
#ifndef _WIN32
  const int descriptors = OpenDescriptors();
#endif
  DXFOPEN(first.c_str());
  Group(0, "POINT");
  DXFOPEN(second.c_str());
  DXFCLOSE();
#ifdef _WIN32
  EXPECT_TRUE(NoHandleHolds(first));
  EXPECT_TRUE(NoHandleHolds(second));
#else
  EXPECT_EQ(OpenDescriptors(), descriptors);
#endif
  EXPECT_TRUE(SameText("0\r\nPOINT\r\n", ReadFile(first)));
  EXPECT_TRUE(SameText(kClosing, ReadFile(second)));
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST(Framing, WepWritesNothingAndReturnsOne) {
  const std::string path = TempPath("wep.dxf");
  DXFOPEN(path.c_str());
  Group(0, "POINT");
  EXPECT_EQ(WEP(0), 1);
  DXFCLOSE();
  EXPECT_TRUE(SameText(std::string("0\r\nPOINT\r\n") + kClosing, ReadFile(path)));
  std::remove(path.c_str());
}

// An empty name writes to standard output, which DXFCLOSE leaves open.
TEST(StandardOutput, EmptyNameWritesThroughAPipeAndLeavesItOpen) {
  POSIX_ONLY("no fork; platforms.probe_runs runs a caller with its standard output on a pipe");
#ifndef _WIN32
  const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([] {
    DXFOPEN("");
    Group(0, "POINT");
    DXFCLOSE();
    const char after[] = "still open";
    _exit(write(STDOUT_FILENO, after, sizeof after - 1) == sizeof after - 1 ? 0 : 1);
  });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(
      SameText(std::string("0\r\nPOINT\r\n") + kClosing + "still open", outcome.output));
#endif
}

// A caller that closed one of its standard streams: the drawing gets a descriptor above them,
// not inherited by a program the caller runs, and what the caller later writes to the stream
// (the report of a failure, here) does not reach the drawing.
TEST(StandardOutput, TheDrawingNeverTakesTheNumberOfAClosedStandardStream) {
  POSIX_ONLY("the standard streams are handles of their own there, never reused for a file");
#ifndef _WIN32
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE(stream);
    const std::string path = TempPath("after-closed-stream.dxf");
    const int status = vormalin_test::RunInChild([stream, &path] {
      close(stream);
      DXFOPEN(path.c_str());
      Group(0, "POINT");
      if (fcntl(stream, F_GETFD) != -1) _exit(90);  // the stream's number stays closed
      // The drawing's own descriptor: found by its name, above 2, closed on exec.
      const std::string drawing = std::filesystem::canonical(path).string();
      int found = -1;
      for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == drawing) {
          found = std::stoi(entry.path().filename().string());
        }
      }
      if (found <= STDERR_FILENO || (fcntl(found, F_GETFD) & FD_CLOEXEC) == 0) _exit(91);
      DXFCLOSE();
      DXFCLOSE();  // fails with 105; the report goes to the standard error stream, if any
    }).status;
    EXPECT_EQ(status, 105);
    EXPECT_TRUE(SameText(std::string("0\r\nPOINT\r\n") + kClosing, ReadFile(path)));
    std::remove(path.c_str());
  }
#endif
}

TEST(Report, MessageFormat) {
  struct Case {
    int number;
    uint16_t section;
    uint16_t offset;
    const char* expected;
  };
  const Case cases[] = {
      {105, 1, 0x2A3C, "Runtime error 105 at 0001:2A3C."},
      {3, 0, 0, "Runtime error 3 at 0000:0000."},
      {200, 0xFFFF, 0xFFFF, "Runtime error 200 at FFFF:FFFF."},
      {101, 0x12, 0xB, "Runtime error 101 at 0012:000B."},
  };
  for (const Case& c : cases) {
    char message[vormalin::kMessageSize];
    const int length = vormalin::FormatRuntimeError(c.number, c.section, c.offset, message);
    EXPECT_EQ(std::string(message, static_cast<size_t>(length)), c.expected);
    EXPECT_STREQ(message, c.expected);
  }
}

// The standard error stream of a report of `number` at `place`. On Windows the report is a
// message box and the stream stays empty; the box's text is checked by platforms.probe_runs
// through wine's relay trace.
std::string ReportPattern(int number, const std::string& place = "[0-9A-F]{4}:[0-9A-F]{4}") {
#ifdef _WIN32
  (void)number;
  (void)place;
  return "^$";
#else
  return "^Runtime error " + std::to_string(number) + " at " + place + "\\.\n$";
#endif
}

// The report of an arithmetic fault, which has no place of its own.
std::string FaultPattern(int number) { return ReportPattern(number, "FFFF:FFFF"); }

using FailureDeathTest = ::testing::Test;

TEST(FailureDeathTest, WritingWithoutAnOpenDrawingIs105) {
  EXPECT_EXIT(DXFCLOSE(), ::testing::ExitedWithCode(105), ReportPattern(105));
  EXPECT_EXIT(Group(0, "LINE"), ::testing::ExitedWithCode(105),
              ReportPattern(105));
  EXPECT_EXIT(
      {
        const std::string path = TempPath("closed.dxf");
        DXFOPEN(path.c_str());
        DXFCLOSE();
        std::remove(path.c_str());
        DXFCLOSE();
      },
      ::testing::ExitedWithCode(105), ReportPattern(105));
}

TEST(FailureDeathTest, CreationFailuresCarryTheSystemsNumber) {
  EXPECT_EXIT(DXFOPEN("/nonexistent-directory/drawing.dxf"), ::testing::ExitedWithCode(3),
              ReportPattern(3));
  EXPECT_EXIT(DXFOPEN(TempPath(std::string(5000, 'n')).c_str()), ::testing::ExitedWithCode(3),
              ReportPattern(3));
  EXPECT_EXIT(DXFOPEN("/tmp"), ::testing::ExitedWithCode(5), ReportPattern(5));
}

TEST(FailureDeathTest, AReadOnlyFileIs5) {
  POSIX_ONLY("wine keeps the read-only attribute as a file mode, which the superuser passes");
#ifndef _WIN32
  const std::string path = TempPath("read-only.dxf");
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EXIT(
      {
        // File modes do not bind the superuser: open as an ordinary user.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(99);
        DXFOPEN(path.c_str());
      },
      ::testing::ExitedWithCode(5), ReportPattern(5));
  std::remove(path.c_str());
#endif
}

// A full disk takes fewer bytes than offered: 101, and what was written before stays.
TEST(FailureDeathTest, AFullDiskIs101) {
  POSIX_ONLY("no small file system to mount");
#ifndef _WIN32
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the superuser";
  const std::string mount_point = TempPath("full");
  std::filesystem::create_directory(mount_point);
  if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=8k") != 0) {
    std::filesystem::remove(mount_point);
    GTEST_SKIP() << "this system lets no tmpfs be mounted here";
  }
  // Records of several groups, each longer than the last, so that the block refused ends
  // inside a record.
  auto lines = [](int count) {
    for (int i = 0; i < count; ++i) DXFADDLINE(0.37 * i, 0.61 * i, 0, 1.13, 2.71, 0, "LINES");
  };
  const std::string whole = vormalin_test::Written([&] { lines(1000); });
  const std::string path = mount_point + "/drawing.dxf";
  EXPECT_EXIT(
      {
        DXFOPEN(path.c_str());
        lines(1000);
      },
      ::testing::ExitedWithCode(101), ReportPattern(101));
  const std::string written = ReadFile(path);
  EXPECT_GE(written.size(), 4096u);
  EXPECT_EQ(written.size() % 128, 0u);
  EXPECT_EQ(written, whole.substr(0, written.size()));
  umount(mount_point.c_str());
  std::filesystem::remove(mount_point);
#endif
}

TEST(FailureDeathTest, ArithmeticFaultsReportOnlyWhenUnmasked) {
  struct Case {
    unsigned flags;
    int except;
    int number;
  };
  const Case cases[] = {
      {vormalin::kFlagDivideByZero, FE_DIVBYZERO, 200},
      {vormalin::kFlagOverflow | vormalin::kFlagInexact, FE_OVERFLOW, 205},
      {vormalin::kFlagUnderflow, FE_UNDERFLOW, 206},
      {vormalin::kFlagInvalid, FE_INVALID, 207},
#ifndef _WIN32  // there an unmasked inexact result traps in the system's message box first
      {vormalin::kFlagInexact, FE_INEXACT, 207},
#endif
  };
  if (feenableexcept(FE_DIVBYZERO) == -1) GTEST_SKIP() << "this processor traps no faults";
  fedisableexcept(FE_ALL_EXCEPT);
  for (const Case& c : cases) {
    vormalin::CheckArithmetic(c.flags);  // masked: passes
    EXPECT_EXIT(
        {
          feenableexcept(c.except);
          vormalin::CheckArithmetic(c.flags);
          _exit(0);
        },
        ::testing::ExitedWithCode(c.number), FaultPattern(c.number));
  }
  // A fault the caller has unmasked, but that the library's arithmetic did not raise, passes.
  EXPECT_EXIT(
      {
        feenableexcept(FE_DIVBYZERO);
        vormalin::CheckArithmetic(vormalin::kFlagInexact);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
