// Calls that break the one-at-a-time rule: several threads writing into one drawing, and a
// signal handler that calls in while the program is inside a call. Their text may mix, but
// each run ends normally, and the file holds the callers' text and nothing else: nothing
// lost, nothing twice, no byte from outside it. At the edges of a drawing's life (a close or
// an open while others write) the outcome is one rule, and no other file gets drawing text.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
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

// The records of `text` (each from a group 0 up to the next), joined in their order by the
// layer that they name, under group 8, or under group 2 for a LAYER; "" for none. Pairs of
// lines are taken as a group's code and value from the start on.
std::map<std::string, std::string> RecordsByLayer(const std::string& text) {
  std::map<std::string, std::string> joined;
  std::string record;
  std::string layer;
  const auto close_record = [&] {
    joined[layer] += record;
    record.clear();
    layer.clear();
  };
  for (size_t at = 0; at < text.size();) {
    const size_t code_end = text.find("\r\n", at);
    const size_t value_end =
        code_end == std::string::npos ? code_end : text.find("\r\n", code_end + 2);
    if (value_end == std::string::npos) {
      record += text.substr(at);
      break;
    }
    const std::string code = text.substr(at, code_end - at);
    const std::string value = text.substr(code_end + 2, value_end - code_end - 2);
    if (code == "0") close_record();
    const bool names_layer = code == "8" || (code == "2" && record.starts_with("0\r\nLAYER\r\n"));
    if (layer.empty() && names_layer) layer = value;
    record += text.substr(at, value_end + 2 - at);
    at = value_end + 2;
  }
  close_record();
  return joined;
}

// Four threads at once into a disk file. Their records interleave; every byte of the file is
// one of theirs, each as often as they wrote it: the counts of every byte value match those of
// the same records written one thread after the other. Each record is whole, and each
// thread's records are in its order: taken by their layer, they are what that thread alone
// writes.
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
  const std::map<std::string, std::string> by_layer = RecordsByLayer(together);
  EXPECT_EQ(by_layer.size(), static_cast<size_t>(kWriters) + 1);  // the closing groups: ""
  for (int k = 0; k < kWriters; ++k) {
    const std::string alone = vormalin_test::Written([k] { WriterRecords(k, kRecordsEach); });
    const auto found = by_layer.find("LAYER" + std::to_string(k));
    EXPECT_TRUE(found != by_layer.end() && SameText(alone, found->second)) << "writer " << k;
  }
}

// The record a handler writes, distinct from every record of the program it interrupts.
void HandlerRecord() { DXFADDPOINT(7, 8, 9, "HANDLER"); }

void ProgramRecords() {
  DXFHEADER(0, 0, 100, 100);
  for (int k = 0; k < 2; ++k) WriterRecords(k, 3 * kRecordsEach);
}

// Sets `handler` on SIGALRM and a timer that fires every `interval` microseconds.
void OnATimer(void (*handler)(int), int interval) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) _exit(90);
  const itimerval every = {{0, interval}, {0, interval}};
  if (setitimer(ITIMER_REAL, &every, nullptr) != 0) _exit(91);
}

void StopTheTimer() {
  const itimerval stop = {};
  setitimer(ITIMER_REAL, &stop, nullptr);
}

void WriteFromHandler(int) { HandlerRecord(); }

// A handler that writes a record whenever a fast interval timer fires, while the program
// writes its own. One that fires between two calls of the program is written like any call;
// one that fires while the program is inside a call is refused, which ends the process with
// "Runtime error 33". Either way every record stays whole, and without the handler's records
// the file is the program's drawing, or the start of it, ending at a block.
TEST(OverlappingCalls, ASignalHandlerCallingInKeepsEveryRecordWhole) {
  const std::string program = vormalin_test::Drawing(ProgramRecords);
  const std::string handler = vormalin_test::Written(HandlerRecord);
  const std::string path = TempPath("handler.dxf");
  int found = 0;
  int refused = 0;
  for (int run = 0; run < 10; ++run) {
    const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([&] {
      DXFOPEN(path.c_str());
      OnATimer(WriteFromHandler, 50 + 170 * run);
      ProgramRecords();
      StopTheTimer();
      DXFCLOSE();
    });
    std::string text = ReadFile(path);
    const size_t size = text.size();
    std::remove(path.c_str());
    for (size_t at = 0; (at = text.find(handler, at)) != std::string::npos; ++found) {
      text.erase(at, handler.size());
      at = at >= handler.size() ? at - handler.size() + 1 : 0;
    }
    if (outcome.status == 0) {
      EXPECT_TRUE(SameText(program, text)) << "run " << run;
    } else {
      ++refused;
      EXPECT_EQ(outcome.status, 33) << "run " << run;
      EXPECT_TRUE(outcome.report.starts_with("Runtime error 33 at ")) << outcome.report;
      EXPECT_EQ(size % vormalin::kBufferSize, 0u) << "run " << run;
      // The last block may end inside a handler's record.
      for (size_t k = handler.size() - 1; k > 0 && !program.starts_with(text); --k) {
        if (text.ends_with(handler.substr(0, k))) text.resize(text.size() - k);
      }
      EXPECT_TRUE(program.starts_with(text)) << "run " << run;
    }
  }
  EXPECT_GT(found + refused, 5) << "too few signals arrived while the program wrote";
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

void HandlerOnATimer() {
  OnATimer(WriteFromHandler, 50);
  WriterRecords(0, 400);
  StopTheTimer();
}

// Text that was complete before an overlap began keeps its place: the HEADER section that the
// program wrote before `overlap` began is the first text of the file in every run, whether the
// run ended with 0 or with a handler's call refused (33).
void ExpectTheHeaderFirst(void (*overlap)(), std::set<int> statuses) {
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
        // A run that a refusal ended has its blocks passed on so far only.
        return text.size() >= header.size() ? text.starts_with(header)
                                            : header.starts_with(text);
      });
  EXPECT_EQ(tally.wrong, 0) << tally.Shown();
  for (const auto& [status, count] : tally.statuses) {
    EXPECT_TRUE(statuses.contains(status)) << tally.Shown();
  }
  EXPECT_GE(tally.runs, kEnoughRuns);
}

TEST(OverlappingCalls, TextWrittenBeforeThreadsStartStaysFirst) {
  ExpectTheHeaderFirst(FourThreads, {0});
}

TEST(OverlappingCalls, TextWrittenBeforeASignalStaysFirst) {
  ExpectTheHeaderFirst(HandlerOnATimer, {0, 33});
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

// ---------------------------------------------------------------------------------------
// A thread held in the middle of a call: writing to a FIFO that nobody reads.
// ---------------------------------------------------------------------------------------

// Opens the global drawing on a FIFO whose reader never reads (its read end stays open in
// this process) and starts a thread that writes to it until its write blocks for good, inside
// a call, holding the drawing's buffer. Returns once the thread is blocked.
void HoldTheDrawingInAWrite(const std::string& fifo) {
  std::remove(fifo.c_str());
  if (mkfifo(fifo.c_str(), 0600) != 0) _exit(80);
  if (open(fifo.c_str(), O_RDONLY | O_NONBLOCK) < 0) _exit(81);
  DXFOPEN(fifo.c_str());
  static std::atomic<long> written = 0;
  std::thread([] {
    for (;;) {
      DXFADDLINE(1, 2, 3, 4, 5, 6, "HELD");
      written.fetch_add(1);
    }
  }).detach();
  // A pipe takes 64 KiB: far fewer LINEs than this many polls of the count.
  long seen = -1;
  for (int still = 0; still < 200; usleep(1000)) {
    const long now = written.load();
    still = now == seen ? still + 1 : 0;
    seen = now;
  }
}

// Fork while another thread is inside a call: the child's calls neither hang nor wait for the
// thread, which it does not have. The child ends by exiting; a hang fails by the timeout.
TEST(OverlappingCalls, AChildOfForkNeverWaitsForAThreadOfItsParent) {
  const std::string fifo = TempPath("held.fifo");
  const std::string own = TempPath("child.dxf");
  const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([&] {
    HoldTheDrawingInAWrite(fifo);
    const pid_t child = fork();
    if (child == 0) {
      DXFOPEN(own.c_str());
      DXFADDLINE(9, 9, 9, 9, 9, 9, "CHILD");
      DXFCLOSE();
      _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) _exit(82);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 83);
  });
  const std::string drawn = ReadFile(own);
  std::remove(fifo.c_str());
  std::remove(own.c_str());
  EXPECT_EQ(outcome.status, 0) << outcome.report;
  EXPECT_TRUE(SameText(vormalin_test::Drawing([] { DXFADDLINE(9, 9, 9, 9, 9, 9, "CHILD"); }),
                       drawn));
}

// The same for a drawing of the caller's own, held by a sink that never returns.
TEST(OverlappingCalls, AChildOfForkUsesAHandleThatAThreadOfItsParentHeld) {
  const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([] {
    static std::atomic<bool> in_sink = false;
    DXFDRAWING* drawing = nullptr;
    DXFOPENSINK_R(
        [](void*, const char*, int32_t) -> int32_t {
          in_sink.store(true);
          for (;;) pause();
        },
        nullptr, &drawing);
    std::thread([drawing] {
      for (;;) DXFADDLINE_R(drawing, 1, 2, 3, 4, 5, 6, "HELD");
    }).detach();
    while (!in_sink.load()) usleep(100);
    const pid_t child = fork();
    if (child == 0) {
      // The buffer is taken over empty; this child's sink is the same function: it does not
      // return, so the child writes less than a block and closes with the last partial one.
      const int line = DXFADDPOINT_R(drawing, 9, 9, 9, "CHILD");
      _exit(line == 0 ? 0 : 84);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) _exit(85);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 86);
  });
  EXPECT_EQ(outcome.status, 0) << outcome.report;
}

// A call that waits for the buffer while its holder is blocked sleeps: the waiting threads
// are seen asleep ('S' in /proc) all at once, which threads that spin or yield never are.
TEST(OverlappingCalls, CallsWaitingForABlockedHolderSleep) {
  const std::string fifo = TempPath("waiters.fifo");
  const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([&] {
    HoldTheDrawingInAWrite(fifo);
    std::vector<pid_t> waiters;
    std::mutex numbered;
    for (int k = 0; k < 4; ++k) {
      std::thread([&] {
        {
          std::lock_guard lock(numbered);
          waiters.push_back(static_cast<pid_t>(syscall(SYS_gettid)));
        }
        DXFADDPOINT(1, 2, 3, "WAITER");
      }).detach();
    }
    for (int poll = 0; poll < 5000; ++poll) {
      usleep(1000);
      std::lock_guard lock(numbered);
      if (waiters.size() < 4) continue;
      bool asleep = true;
      for (pid_t waiter : waiters) {
        std::string stat = ReadFile("/proc/self/task/" + std::to_string(waiter) + "/stat");
        const size_t name_end = stat.rfind(')');
        asleep = asleep && name_end != std::string::npos && stat.size() > name_end + 2 &&
                 stat[name_end + 2] == 'S';
      }
      if (asleep) _exit(0);
    }
    _exit(87);
  });
  std::remove(fifo.c_str());
  EXPECT_EQ(outcome.status, 0) << "the waiting threads were never all seen asleep";
}

// A failing call in a signal handler that interrupts the report of its own thread (standard
// error is a full pipe, so the report's write blocks) ends the process with its status.
TEST(OverlappingCalls, AFailureInAHandlerDuringTheReportEndsTheProcess) {
  const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild(
      [] {
        const int flags = fcntl(STDERR_FILENO, F_GETFL);
        fcntl(STDERR_FILENO, F_SETFL, flags | O_NONBLOCK);
        static const char fill[4096] = {};
        while (write(STDERR_FILENO, fill, sizeof fill) > 0) {
        }
        fcntl(STDERR_FILENO, F_SETFL, flags);
        OnATimer([](int) { DXFADDPOINT(1, 2, 3, "HANDLER"); }, 20000);
        DXFADDLINE(1, 2, 3, 4, 5, 6, "MAIN");  // no drawing open: the report of 105 waits
      },
      vormalin_test::OutputReader::kLate);
  EXPECT_EQ(outcome.status, 105);
}

// The reference of the handler's close and open: the program's records without a handler.
void LongRecords(int count) {
  DXFHEADER(0, 0, 1, 1);
  const std::string pad(3000, 'p');
  for (int i = 0; i < count; ++i) {
    DXFADDTEXT10(i, 0, 0, 1, 0, pad.substr(0, static_cast<size_t>(i * 1237 % 3000)).c_str(),
                 ("M" + std::to_string(i)).c_str());
  }
}

// Where each record of LongRecords begins in `reference`, and where its closing groups begin;
// first the drawing's start, where a handler that interrupts the HEADER ends the closed file.
std::vector<size_t> RecordStarts(const std::string& reference) {
  std::vector<size_t> starts = {0};
  for (size_t at = 0; (at = reference.find("0\r\nTEXT\r\n8\r\nM", at)) != std::string::npos;
       ++at) {
    starts.push_back(at);
  }
  starts.push_back(reference.rfind("0\r\nENDSEC\r\n0\r\nEOF"));
  return starts;
}

const char* second_path = nullptr;
void CloseAndOpenFromHandler(int) {
  static volatile sig_atomic_t fired = 0;
  if (fired != 0) return;
  fired = 1;
  DXFCLOSE();
  DXFOPEN(second_path);
  DXFADDPOINT(7, 7, 7, "MARKER");
}

// A handler's DXFCLOSE and DXFOPEN while the program is inside a long record: the closed file
// is the program's text up to a record's end, then its end-of-file marker, and nothing after
// it; the next file begins with the handler's record, and then the program's records from one
// whole record on. The interrupted record is in neither.
TEST(OverlappingCalls, AHandlersCloseAndOpenDropTheInterruptedRecord) {
  constexpr int kRecords = 600;
  const std::string reference = vormalin_test::Drawing([] { LongRecords(kRecords); });
  const std::vector<size_t> starts = RecordStarts(reference);
  const std::string marker = vormalin_test::Written([] { DXFADDPOINT(7, 7, 7, "MARKER"); });
  const std::string first = TempPath("sigmid_a.dxf");
  const std::string second = TempPath("sigmid_b.dxf");
  second_path = second.c_str();
  constexpr std::string_view kEnd = "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  int wrong = 0;
  int fired = 0;
  int runs = 0;
  for (; runs < 40; ++runs) {
    const int status = vormalin_test::RunInChild([&] {
      DXFOPEN(first.c_str());
      OnATimer(CloseAndOpenFromHandler, 100 + runs * 97);
      LongRecords(kRecords);
      StopTheTimer();
      DXFCLOSE();
    }).status;
    const std::string a = ReadFile(first);
    const std::string b = ReadFile(second);
    std::remove(first.c_str());
    std::remove(second.c_str());
    if (status != 0) {
      ++wrong;
      ADD_FAILURE() << "run " << runs << " ended with " << status;
      continue;
    }
    if (b.empty()) continue;  // the timer fired after the program's end
    ++fired;
    const bool a_right = a.ends_with(kEnd) &&
                         std::binary_search(starts.begin(), starts.end(),
                                            a.size() - kEnd.size()) &&
                         reference.starts_with(std::string_view(a).substr(0, a.size() - kEnd.size()));
    const std::string_view rest = std::string_view(b).substr(marker.size());
    const bool b_right = b.starts_with(marker) && reference.ends_with(rest) &&
                         std::binary_search(starts.begin(), starts.end(),
                                            reference.size() - rest.size());
    if (!a_right || !b_right) {
      ++wrong;
      ADD_FAILURE() << "run " << runs << ": closed file right " << a_right << " (" << a.size()
                    << " bytes), next file right " << b_right << " (" << b.size() << " bytes)";
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(fired, runs / 4) << "the handler fired in " << fired << " of " << runs << " runs";
}

// The same on standard output, redirected to a disk file: the handler's close and open either
// finish the drawing or, while a block is on its way to the file, are refused with 33. Either
// way standard output stays the program's, on its file: a run that goes on checks it (74 if
// not, as when it was closed and the program's next file took its number).
TEST(OverlappingCalls, AHandlersCloseLeavesStandardOutputOpen) {
  const std::string out = TempPath("sigmid_out.dxf");
  const std::string second = TempPath("sigmid_b.dxf");
  const std::string own = TempPath("own.txt");
  second_path = second.c_str();
  std::map<int, int> statuses;
  for (int run = 0; run < 10; ++run) {
    ++statuses[vormalin_test::RunInChild([&] {
                 const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                 struct stat redirected;
                 if (file < 0 || dup2(file, STDOUT_FILENO) < 0 || close(file) != 0 ||
                     fstat(STDOUT_FILENO, &redirected) != 0) {
                   _exit(90);
                 }
                 DXFOPEN("");
                 OnATimer(CloseAndOpenFromHandler, 300 + run * 397);
                 LongRecords(600);
                 StopTheTimer();
                 DXFCLOSE();
                 struct stat now;
                 const int next = open(own.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                 if (fstat(STDOUT_FILENO, &now) != 0 || now.st_ino != redirected.st_ino ||
                     next == STDOUT_FILENO) {
                   _exit(74);
                 }
               }).status];
    for (const std::string& path : {out, second, own}) std::remove(path.c_str());
  }
  std::ostringstream shown;
  for (const auto& [status, count] : statuses) shown << " " << status << " x" << count;
  EXPECT_EQ(statuses.count(74), 0u) << "exit statuses" << shown.str();
  for (const auto& [status, count] : statuses) {
    EXPECT_TRUE(status == 0 || status == 33) << "exit statuses" << shown.str();
  }
}

// A handler's record that fires while the program writes records one after another goes after
// every record complete when it fired (the handler's layer names how many), or the handler's
// call is refused with 33 (the program was inside a call).
std::atomic<int> records_done = -1;
void RecordWithTheCount(int) {
  const std::string layer = "H" + std::to_string(records_done.load());
  DXFADDLINE(-1, -2, -3, -4, -5, -6, layer.c_str());
}

TEST(OverlappingCalls, AHandlersRecordNeverOvertakesCompleteText) {
  const std::string path = TempPath("order.dxf");
  int checked = 0;
  // Ten runs, and more (up to 40) until a handler's record was written between two calls:
  // under an emulator the calls take most of the time, and most handlers are refused.
  for (int run = 0; run < 40 && (run < 10 || checked == 0); ++run) {
    const vormalin_test::ChildOutcome outcome = vormalin_test::RunInChild([&] {
      DXFOPEN(path.c_str());
      DXFHEADER(0, 0, 1, 1);
      records_done.store(0);
      OnATimer(RecordWithTheCount, 200 + 37 * run);
      // Between two calls, time outside the library, where most signals land.
      for (int i = 0; i < 4000; ++i) {
        DXFADDLINE(i, 1, 2, 3, 4, 5, ("M" + std::to_string(i)).c_str());
        records_done.store(i + 1);
        std::atomic<int> pause = 0;
        while (pause.fetch_add(1, std::memory_order_relaxed) < 5000) {
        }
      }
      StopTheTimer();
      DXFCLOSE();
    });
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 33) << outcome.status;
    const std::string text = ReadFile(path);
    std::remove(path.c_str());
    // Every handler record: the program's records before it in the file are at least the
    // number it names.
    int before = 0;
    for (size_t at = text.find("0\r\nLINE\r\n8\r\n"); at != std::string::npos;
         at = text.find("0\r\nLINE\r\n8\r\n", at + 1)) {
      const size_t name = at + 12;
      if (text.compare(name, 1, "M") == 0) {
        ++before;
      } else if (text.compare(name, 1, "H") == 0) {
        const int done = std::atoi(text.c_str() + name + 1);
        EXPECT_GE(before, done) << "run " << run << ": a handler's record at " << at;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0) << "no handler's record was written";
}

}  // namespace
