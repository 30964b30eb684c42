// Calls that break the one-at-a-time rule: several threads writing into one drawing, and a
// signal handler that calls in while the program is inside a call. Their text may mix, but
// each run ends normally, and the file holds the callers' text and nothing else: nothing
// lost, nothing twice, no byte from outside it. At the edges of a drawing's life (a close or
// an open while others write) the outcome is one rule, and no other file gets drawing text.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "dxf_test.h"
#include "output_file.h"

namespace {

using vormalin_test::ReadFile;
using vormalin_test::SameText;
using vormalin_test::TempPath;

// The records of writer `k`: every kind of group, strings of several lengths, values that
// differ from record to record.
void WriterRecords(int k, int count) {
  const std::string layer = "LAYER" + std::to_string(k);
  const std::string text(static_cast<size_t>(3 + 7 * k), static_cast<char>('a' + k));
  for (int i = 0; i < count; ++i) {
    switch (i % 4) {
      case 0:
        DXFADDLINE(0.37 * i, 0.61 * k, 0, 0.37 * i + 1.13, 2.71, 0, layer.c_str());
        break;
      case 1:
        DXFADDTEXT11(i, k, 0, 0.25, 0, 1, 2, text.c_str(), layer.c_str());
        break;
      case 2:
        DXFADDCIRCLE(k, i, 0, 0.5 * i, 0, layer.c_str());
        break;
      default:
        DXFADDLAYER(layer.c_str(), static_cast<int16_t>(i));
        break;
    }
  }
}

constexpr int kWriters = 4;
constexpr int kRecordsEach = 5000;

std::array<size_t, 256> ByteCounts(const std::string& text) {
  std::array<size_t, 256> counts = {};
  for (char c : text) ++counts[static_cast<unsigned char>(c)];
  return counts;
}

// Four threads at once into a disk file. Their groups interleave; every byte of the file is
// one of theirs, each as often as they wrote it: the counts of every byte value match those of
// the same records written one thread after the other.
TEST(OverlappingCalls, ThreadsWritingAtOnceLoseAndAddNothing) {
  const std::string one_by_one = vormalin_test::Drawing([] {
    for (int k = 0; k < kWriters; ++k) WriterRecords(k, kRecordsEach);
  });
  const std::string path = TempPath("threads.dxf");
  const int status = vormalin_test::RunInChild([&path] {
    DXFOPEN(path.c_str());
    std::vector<std::thread> writers;
    for (int k = 0; k < kWriters; ++k) writers.emplace_back(WriterRecords, k, kRecordsEach);
    for (std::thread& writer : writers) writer.join();
    DXFCLOSE();
  }).status;
  EXPECT_EQ(status, 0);
  const std::string together = ReadFile(path);
  std::remove(path.c_str());
  EXPECT_EQ(together.size(), one_by_one.size());
  EXPECT_TRUE(ByteCounts(together) == ByteCounts(one_by_one));
}

volatile sig_atomic_t handler_records = 0;

// The record a handler writes, distinct from every record of the program it interrupts.
void HandlerRecord() { DXFADDPOINT(7, 8, 9, "HANDLER"); }

void WriteFromHandler(int) {
  HandlerRecord();
  handler_records = handler_records + 1;
}

void ProgramRecords() {
  DXFHEADER(0, 0, 100, 100);
  for (int k = 0; k < 2; ++k) WriterRecords(k, 3 * kRecordsEach);
}

// A handler that writes a record whenever a fast interval timer fires, while the program
// writes its own. A handler runs to its end before the program goes on, so its record stays
// whole: without the handler's records the file is exactly the program's drawing.
TEST(OverlappingCalls, ASignalHandlerCallingInKeepsEveryRecordWhole) {
  const std::string program = vormalin_test::Drawing(ProgramRecords);
  const std::string handler = vormalin_test::Written(HandlerRecord);
  const std::string path = TempPath("handler.dxf");
  const std::string counted = TempPath("handler.count");
  const int status = vormalin_test::RunInChild([&] {
    struct sigaction action = {};
    action.sa_handler = WriteFromHandler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGALRM, &action, nullptr) != 0) _exit(90);
    DXFOPEN(path.c_str());
    const itimerval every = {{0, 50}, {0, 50}};
    if (setitimer(ITIMER_REAL, &every, nullptr) != 0) _exit(91);
    ProgramRecords();
    const itimerval stop = {};
    setitimer(ITIMER_REAL, &stop, nullptr);
    DXFCLOSE();
    FILE* count = std::fopen(counted.c_str(), "w");
    if (count == nullptr) _exit(92);
    std::fprintf(count, "%d", static_cast<int>(handler_records));
    std::fclose(count);
  }).status;
  EXPECT_EQ(status, 0);
  std::string text = ReadFile(path);
  const int calls = std::stoi("0" + ReadFile(counted));
  std::remove(path.c_str());
  std::remove(counted.c_str());
  EXPECT_GT(calls, 10) << "too few signals arrived while the program wrote";
  // Each record of the handler taken out; the search goes on from where a record that the
  // removal made whole again would begin (not from the start, which took minutes under
  // ThreadSanitizer).
  int found = 0;
  for (size_t at = 0; (at = text.find(handler, at)) != std::string::npos; ++found) {
    text.erase(at, handler.size());
    at = at >= handler.size() ? at - handler.size() + 1 : 0;
  }
  EXPECT_EQ(found, calls);
  EXPECT_TRUE(SameText(program, text));
}

// ---------------------------------------------------------------------------------------
// The edges of a drawing's life: each race run again and again, on two CPUs, for a bounded
// time, and every run's exit status and files tallied.
// ---------------------------------------------------------------------------------------

// Keeps the calling process on two CPUs: its threads run at once, and also take turns.
void OnTwoCpus() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  int taken = 0;
  for (size_t cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  }
  sched_setaffinity(0, sizeof two, &two);
}

struct Tally {
  int runs = 0;
  std::map<int, int> statuses;  // exit status -> runs
  int wrong = 0;                // runs that left a file as it must not be

  std::string Shown() const {
    std::ostringstream shown;
    shown << runs << " runs, exit status";
    for (const auto& [status, count] : statuses) shown << " " << status << " x" << count;
    shown << ", " << wrong << " with a wrong file";
    return shown.str();
  }
  // Every run ended with `status` and left its files right.
  bool AllEndedWith(int status) const {
    return wrong == 0 && statuses == std::map<int, int>{{status, runs}};
  }
};

constexpr int kFewestRuns = 20;
// What a run must reach on a machine so loaded that 30 seconds pass first: fewer runs would
// hardly have tried the race.
constexpr int kEnoughRuns = 5;

// Runs `run` (given the number of the run) in a child again and again, for two seconds or
// 2000 runs, but at least kFewestRuns times unless 30 seconds pass (a loaded machine, a
// sanitizer); `check`, in the parent after each run, tells whether it left its files right.
template <typename Run, typename Check>
Tally Repeated(Run run, Check check) {
  const auto start = std::chrono::steady_clock::now();
  const auto going = [&start](int runs) {
    const auto spent = std::chrono::steady_clock::now() - start;
    return runs < 2000 && spent < std::chrono::seconds(runs < kFewestRuns ? 30 : 2);
  };
  Tally tally;
  for (; going(tally.runs); ++tally.runs) {
    ++tally.statuses[vormalin_test::RunInChild([&] { run(tally.runs); }).status];
    if (!check()) ++tally.wrong;
  }
  return tally;
}

// Writes until a call ends the process: short records, and long texts whose parts keep a call
// inside the library for a while.
[[noreturn]] void WriteUntilTheEnd(int k) {
  const std::string text(6000, static_cast<char>('a' + k));
  for (;;) {
    WriterRecords(k, 4);
    DXFADDTEXT10(1, 2, 0, 0.5, 0, text.c_str(), "LONG");
  }
}

// Opens `path` on two CPUs and starts two writers on it, which write for a time that varies
// from run to run (0 to 400 microseconds) before this returns.
void OpenForTwoWriters(const std::string& path, int run) {
  OnTwoCpus();
  DXFOPEN(path.c_str());
  std::thread(WriteUntilTheEnd, 0).detach();
  std::thread(WriteUntilTheEnd, 1).detach();
  usleep(static_cast<useconds_t>(run * 37 % 400));
}

// DXFCLOSE while two threads write, then at once the program's own open(), which gets the
// number that the drawing's file had. The first call after the close ends the process with
// 105; a call that was inside has its text dropped, so the program's file holds only what the
// program wrote (or nothing, when the writers ended the process before the write).
TEST(OverlappingCalls, AfterTheCloseNoTextReachesTheNextFileOpened) {
  static constexpr std::string_view kOwn = "the program's own text\n";
  const std::string path = TempPath("closed.dxf");
  const std::string own = TempPath("own.txt");
  int opened = 0;
  const Tally tally = Repeated(
      [&](int run) {
        OpenForTwoWriters(path, run);
        DXFCLOSE();
        const int file = open(own.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || write(file, kOwn.data(), kOwn.size()) < 0) _exit(90);
        for (;;) pause();
      },
      [&] {
        const std::string text = ReadFile(own);
        opened += access(own.c_str(), F_OK) == 0 ? 1 : 0;
        std::remove(own.c_str());
        std::remove(path.c_str());
        return kOwn.starts_with(text);
      });
  EXPECT_TRUE(tally.AllEndedWith(105)) << tally.Shown();
  EXPECT_GT(opened, tally.runs / 10) << "the program's file was opened in " << opened << " runs";
  EXPECT_GE(tally.runs, kEnoughRuns);
}

// DXFOPEN over a drawing that two threads write: the old drawing is passed on and closed and
// the new one opened with no moment in between at which a call finds no drawing open. A call
// that began in the old drawing has its text there or dropped; no call fails.
TEST(OverlappingCalls, DXFOPENOverADrawingBeingWrittenEndsNormally) {
  const std::string first = TempPath("first.dxf");
  const std::string second = TempPath("second.dxf");
  const Tally tally = Repeated(
      [&](int run) {
        OpenForTwoWriters(first, run);
        DXFOPEN(second.c_str());
        usleep(200);
        _exit(0);
      },
      [&] {
        std::remove(first.c_str());
        std::remove(second.c_str());
        return true;
      });
  EXPECT_TRUE(tally.AllEndedWith(0)) << tally.Shown();
  EXPECT_GE(tally.runs, kEnoughRuns);
}

// Overlaps that begin after the HEADER was written: four threads at once, or a handler called
// by a fast timer while the program writes.
void FourThreads() {
  std::vector<std::thread> writers;
  for (int k = 0; k < 4; ++k) writers.emplace_back(WriterRecords, k, 40);
  for (std::thread& writer : writers) writer.join();
}

// The one overlap whose order is not kept is left out (docs/behaviour.md): while the program passes a
// block of the buffer on, from its decision to pass it until the write request returns, a
// handler's record can reach the file ahead of that block.
void WriteFromHandlerUnlessPassing(int) {
  if (!vormalin::GlobalDrawing().passing.load(std::memory_order_relaxed)) HandlerRecord();
}

void HandlerOnATimer() {
  struct sigaction action = {};
  action.sa_handler = WriteFromHandlerUnlessPassing;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) _exit(90);
  const itimerval every = {{0, 50}, {0, 50}};
  if (setitimer(ITIMER_REAL, &every, nullptr) != 0) _exit(91);
  WriterRecords(0, 400);
  const itimerval stop = {};
  setitimer(ITIMER_REAL, &stop, nullptr);
}

// Text that was complete before an overlap began keeps its place: the HEADER section that the
// program wrote before `overlap` began is the first text of the file in every run.
void ExpectTheHeaderFirst(void (*overlap)()) {
  const std::string header = vormalin_test::Written([] { DXFHEADER(0, 0, 100, 100); });
  const std::string path = TempPath("first_header.dxf");
  const Tally tally = Repeated(
      [&](int) {
        OnTwoCpus();
        DXFOPEN(path.c_str());
        DXFHEADER(0, 0, 100, 100);
        overlap();
        DXFCLOSE();
      },
      [&] {
        const std::string text = ReadFile(path);
        std::remove(path.c_str());
        return text.starts_with(header);
      });
  EXPECT_TRUE(tally.AllEndedWith(0)) << tally.Shown();
  EXPECT_GE(tally.runs, kEnoughRuns);
}

TEST(OverlappingCalls, TextWrittenBeforeThreadsStartStaysFirst) {
  ExpectTheHeaderFirst(FourThreads);
}

TEST(OverlappingCalls, TextWrittenBeforeASignalStaysFirst) {
  ExpectTheHeaderFirst(HandlerOnATimer);
}

// Eight threads that call at once with no drawing open each fail with 105, but the process
// ends once, with one report.
TEST(OverlappingCalls, ThreadsFailingAtOnceGiveOneReport) {
  const std::string report = TempPath("report.txt");
  const Tally tally = Repeated(
      [&](int) {
        const int file = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(90);
        std::atomic<bool> go = false;
        std::vector<std::thread> callers;
        for (int k = 0; k < 8; ++k) {
          callers.emplace_back([&go] {
            while (!go.load()) {
            }
            DXFADDPOINT(1, 2, 3, "L");
          });
        }
        go.store(true);
        for (std::thread& caller : callers) caller.join();
      },
      [&] {
        const std::string text = ReadFile(report);
        std::remove(report.c_str());
        return text.starts_with("Runtime error 105 at ") &&
               std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
      });
  EXPECT_TRUE(tally.AllEndedWith(105)) << tally.Shown();
  EXPECT_GE(tally.runs, kEnoughRuns);
}

}  // namespace
