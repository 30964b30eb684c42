// Real faults of the operating system met through the public interface, each in a child
// process: the exact report on the standard error stream, the exit status, and what reached
// the standard output.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "child_process.h"
#include "dxf_test.h"

namespace {

using vormalin_test::SameText;

// A drawing of some 300 KB, every entity different, so that a block lost or written twice
// shows in the text.
void LargeDrawing(const char* name) {
  DXFOPEN(name);
  DXFHEADER(0, 0, 1000, 1000);
  DXFSTARTTABLES(1);
  DXFADDLAYER("L", 7);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (int i = 0; i < 4000; ++i) DXFADDLINE(i, 0.5 * i, 0, i + 1, i + 2, i + 3, "L");
  DXFCLOSE();
}

using Outcome = vormalin_test::ChildOutcome;
using Reader = vormalin_test::OutputReader;

// The text of the source line that addr2line gives for `address` in this program; empty where
// it cannot tell (no debug information, no addr2line for this target).
std::string SourceLineAt(uintptr_t address) {
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return "";
  program[length] = '\0';
  char command[4200];
  std::snprintf(command, sizeof command, "addr2line -e '%s' 0x%jx 2>/dev/null", program,
                static_cast<uintmax_t>(address));
  FILE* output = popen(command, "r");
  if (output == nullptr) return "";
  char place[4096] = {};
  const bool named = std::fgets(place, sizeof place, output) != nullptr;
  pclose(output);
  std::smatch parts;
  const std::string where = named ? place : "";
  if (!std::regex_search(where, parts, std::regex("^(/[^:]+):([0-9]+)"))) return "";
  std::ifstream source(parts[1].str());
  std::string text;
  for (int number = std::stoi(parts[2].str()); number > 0 && std::getline(source, text);) {
    --number;
  }
  return source ? text : "";
}

// A report of error `number` whose address lies in `procedure` (unless that is null): the
// nearest symbol at or below the address is the procedure's. The test exports its symbols,
// so that the library's objects linked into it have names the loader can tell.

::testing::AssertionResult ReportedIn(const std::string& report, int number,
                                      const void* procedure) {
  std::smatch parts;
  const std::regex form("Runtime error " + std::to_string(number) +
                        " at ([0-9A-F]{4}):([0-9A-F]{4})\\.\n");
  if (!std::regex_match(report, parts, form)) {
    return ::testing::AssertionFailure() << "report \"" << vormalin_test::Visible(report)
                                         << "\" is not error " << number;
  }
  if (procedure == nullptr) return ::testing::AssertionSuccess();
  const uintptr_t section = std::stoul(parts[1].str(), nullptr, 16);
  const uintptr_t offset = std::stoul(parts[2].str(), nullptr, 16);
  Dl_info info;
  if (dladdr(procedure, &info) == 0) return ::testing::AssertionFailure() << "no image";
  const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  const uintptr_t at = (section - 1) * 0x10000 + offset;
  Dl_info place;
  if (dladdr(reinterpret_cast<const void*>(base + at), &place) == 0 ||
      place.dli_saddr != procedure) {
    return ::testing::AssertionFailure()
           << "error address " << std::hex << at << " lies outside the procedure at "
           << reinterpret_cast<uintptr_t>(procedure) - base << " (in "
           << (place.dli_sname != nullptr ? place.dli_sname : "no known symbol") << ")";
  }
  // The source line that addr2line names for the address is the check itself: the end of a
  // record, or the check of DXFOPEN and DXFCLOSE (not the statement after it).
  const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
  const std::string line = SourceLineAt(at + (header->e_type == ET_EXEC ? base : 0));
  if (!line.empty() && line.find(".End();") == std::string::npos &&
      line.find("Check(") == std::string::npos) {
    return ::testing::AssertionFailure() << "addr2line names the line \"" << line << "\"";
  }
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------------------
// The faults, each made in the child before the library meets it.
// ---------------------------------------------------------------------------------------

// Every descriptor below a low RLIMIT_NOFILE is taken: the file cannot be opened.
void TooManyOpenFiles() {
  // The name first: with no descriptor left, even the sanitizers' own checks cannot work.
  const std::string path = vormalin_test::TempPath("emfile.dxf");
  const rlimit limit = {16, 16};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(90);
  while (dup(STDERR_FILENO) >= 0) {
  }
  if (errno != EMFILE) _exit(91);
  DXFOPEN(path.c_str());
}

// A drawing to a closed standard output: the buffer's first write is refused at DXFCLOSE.
void StandardOutputClosed() {
  close(STDOUT_FILENO);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

// Standard output on /dev/full, a character device: the first group written is refused.
void StandardOutputFull() {
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0 || dup2(full, STDOUT_FILENO) < 0) _exit(90);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

// A pipe without a reader, its signal ignored: the write is refused at DXFCLOSE.
void PipeWithoutReader() {
  int ends[2];
  if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) _exit(90);
  close(ends[0]);
  close(ends[1]);
  signal(SIGPIPE, SIG_IGN);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

volatile sig_atomic_t alarms = 0;
void CountAlarm(int) { alarms = alarms + 1; }

// A large drawing into a small pipe that is read slowly, while an interval timer interrupts
// the blocked writes: a handler without SA_RESTART makes each interrupted write fail with
// EINTR, to be retried. Exits with 0 only when signals did arrive while writing.
void InterruptedWrites() {
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 4096);
  struct sigaction action = {};
  action.sa_handler = CountAlarm;
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) _exit(90);
  const itimerval every = {{0, 200}, {0, 200}};
  if (setitimer(ITIMER_REAL, &every, nullptr) != 0) _exit(90);
  LargeDrawing("");
  const itimerval stop = {};
  setitimer(ITIMER_REAL, &stop, nullptr);
  _exit(alarms > 10 ? 0 : 92);
}

// A standard output pipe left in non-blocking mode, 4 KiB, read late: the writes that find it
// full wait until it takes more.
void NonBlockingPipe() {
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 4096);
  if (fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK) != 0) _exit(90);
  LargeDrawing("");
}

struct FaultCase {
  const char* name;
  void (*child)();
  Reader reader;
  int status;
  // Where the report's error address lies; null: a report of the number at any address.
  const void* procedure;
};

template <typename Procedure>
const void* At(Procedure* procedure) {
  return reinterpret_cast<const void*>(procedure);
}

void ExpectOutcome(const FaultCase& c, const std::string& large) {
  SCOPED_TRACE(c.name);
  const Outcome outcome = vormalin_test::RunInChild(c.child, c.reader);
  EXPECT_EQ(outcome.status, c.status);
  if (c.status == 0) {
    EXPECT_EQ(outcome.report, "");
    EXPECT_TRUE(SameText(large, outcome.output));  // nothing lost, nothing twice
    return;
  }
  EXPECT_TRUE(ReportedIn(outcome.report, c.status, c.procedure));
  EXPECT_EQ(outcome.output, "");  // nothing reaches the output after a failure
}

std::string LargeDrawingText() {
  const std::string path = vormalin_test::TempPath("large.dxf");
  LargeDrawing(path.c_str());
  std::string text = vormalin_test::ReadFile(path);
  std::remove(path.c_str());
  return text;
}

TEST(Faults, EachEndsWithItsReportAndStatus) {
  const FaultCase cases[] = {
      {"TooManyOpenFilesIs4", TooManyOpenFiles, Reader::kPrompt, 4, nullptr},
      {"ClosedStandardOutputIs6", StandardOutputClosed, Reader::kPrompt, 6, nullptr},
      {"StandardOutputOnDevFullIs101", StandardOutputFull, Reader::kPrompt, 101, nullptr},
      {"PipeWithoutReaderIs29", PipeWithoutReader, Reader::kPrompt, 29, nullptr},
      {"InterruptedWritesAreRetried", InterruptedWrites, Reader::kSlow, 0, nullptr},
      {"NonBlockingPipeWaitsForItsReader", NonBlockingPipe, Reader::kLate, 0, nullptr},
  };
  const std::string large = LargeDrawingText();
  ASSERT_GT(large.size(), 200000u);
  for (const FaultCase& c : cases) ExpectOutcome(c, large);
}

// The error address names the procedure that the caller called: every writing procedure and
// DXFCLOSE called with no drawing open, each failing with 105, and the check of DXFOPEN. A check
// reads its return address; the report names the byte before it, inside the call, so that a
// check in the last statement of a procedure (whose return address may be the next
// procedure's first byte) and a check made as a tail call (a jump, whose return address lies in
// the calling program) would both show here. The chart helpers fail in the first record they
// write, through the entity writer they call.
TEST(Faults, TheErrorAddressLiesInTheFailingProcedure) {
  const FaultCase cases[] = {
      {"DXFOPEN", TooManyOpenFiles, Reader::kPrompt, 4, At(&DXFOPEN)},
      {"DXFHEADER", [] { DXFHEADER(0, 0, 1, 1); }, Reader::kPrompt, 105, At(&DXFHEADER)},
      {"DXFSTARTTABLES", [] { DXFSTARTTABLES(1); }, Reader::kPrompt, 105, At(&DXFSTARTTABLES)},
      {"DXFADDLAYER", [] { DXFADDLAYER("L", 7); }, Reader::kPrompt, 105, At(&DXFADDLAYER)},
      {"DXFSTARTVIEWTABLE", [] { DXFSTARTVIEWTABLE(1); }, Reader::kPrompt, 105,
       At(&DXFSTARTVIEWTABLE)},
      {"DXFADDVIEW", [] { DXFADDVIEW("V", 1, 2, 3, 4); }, Reader::kPrompt, 105, At(&DXFADDVIEW)},
      {"DXFENDTABLES", [] { DXFENDTABLES(); }, Reader::kPrompt, 105, At(&DXFENDTABLES)},
      {"DXFADDTEXT11", [] { DXFADDTEXT11(1, 2, 3, 4, 5, 1, 2, "T", "L"); }, Reader::kPrompt, 105,
       At(&DXFADDTEXT11)},
      {"DXFADDTEXT10", [] { DXFADDTEXT10(1, 2, 3, 4, 5, "T", "L"); }, Reader::kPrompt, 105,
       At(&DXFADDTEXT10)},
      {"DXFADDPOINT", [] { DXFADDPOINT(1, 2, 3, "L"); }, Reader::kPrompt, 105, At(&DXFADDPOINT)},
      {"DXFADDARC", [] { DXFADDARC(1, 2, 3, 4, 5, 6, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDARC)},
      {"DXFADDSOLID", [] { DXFADDSOLID(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "L"); },
       Reader::kPrompt, 105, At(&DXFADDSOLID)},
      {"DXFADDLINE", [] { DXFADDLINE(1, 2, 3, 4, 5, 6, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDLINE)},
      {"DXFADDPOLY", [] { DXFADDPOLY("L"); }, Reader::kPrompt, 105, At(&DXFADDPOLY)},
      {"DXFADDVERTEX", [] { DXFADDVERTEX(1, 2, 3, 4, 5, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDVERTEX)},
      {"DXFENDPOLY", [] { DXFENDPOLY(); }, Reader::kPrompt, 105, At(&DXFENDPOLY)},
      {"DXFADD3DFACE", [] { DXFADD3DFACE(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "L"); },
       Reader::kPrompt, 105, At(&DXFADD3DFACE)},
      {"DXFADDCIRCLE", [] { DXFADDCIRCLE(1, 2, 3, 4, 5, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDCIRCLE)},
      {"DXFCLOSE", [] { DXFCLOSE(); }, Reader::kPrompt, 105, At(&DXFCLOSE)},
      {"DXFADDBAR", [] { DXFADDBAR(1, 2, 3, 4, "L"); }, Reader::kPrompt, 105, At(&DXFADDSOLID)},
      {"DXFADDXAXIS", [] { DXFADDXAXIS(0, 0, 10, 2, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDLINE)},
      {"DXFADDYAXIS", [] { DXFADDYAXIS(0, 0, 10, 2, "L"); }, Reader::kPrompt, 105,
       At(&DXFADDLINE)},
  };
  for (const FaultCase& c : cases) ExpectOutcome(c, "");
}

// The file of a failed DXFOPEN, made and named by the parent before the child runs.
std::string existing_path;

// Descriptors 0 and 1 closed and the limit at 3: the file opens as descriptor 0, and no
// number above the standard streams is free to move it to.
void NoDescriptorAboveTheStandardStreams() {
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  const rlimit limit = {3, 3};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(90);
  DXFOPEN(existing_path.c_str());
}

// A DXFOPEN that cannot get a descriptor of its own fails with 4, too many open files, and
// leaves an existing file of the name as it was.
TEST(Faults, AnOpenWithNoDescriptorLeftIs4AndKeepsTheExistingFile) {
  existing_path = vormalin_test::TempPath("existing.dxf");
  static constexpr std::string_view kBefore = "0\r\nEOF\r\n";
  std::ofstream(existing_path, std::ios::binary) << kBefore;
  const Outcome outcome =
      vormalin_test::RunInChild(NoDescriptorAboveTheStandardStreams, Reader::kPrompt);
  EXPECT_EQ(outcome.status, 4);
  EXPECT_TRUE(ReportedIn(outcome.report, 4, At(&DXFOPEN)));
  EXPECT_EQ(vormalin_test::ReadFile(existing_path), kBefore);
  std::remove(existing_path.c_str());
}

}  // namespace
