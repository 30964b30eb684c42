// Calls that break the one-at-a-time rule: several threads writing into one drawing, and a
// signal handler that calls in while the program is inside a call. Their text may mix, but
// each run ends normally, and the file holds the callers' text and nothing else: nothing
// lost, nothing twice, no byte from outside it.
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "dxf_test.h"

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
  int found = 0;
  for (size_t at; (at = text.find(handler)) != std::string::npos; ++found) {
    text.erase(at, handler.size());
  }
  EXPECT_EQ(found, calls);
  EXPECT_TRUE(SameText(program, text));
}

}  // namespace
