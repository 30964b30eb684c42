#!/usr/bin/python3
"""N Python threads, each writing a drawing of its own through the package's Drawing, at once:
the throughput of N threads relative to one, in one run. A single call lets go of the
interpreter's lock only where the library's work outweighs handing the lock over: a call of a
long text on a file (LONG_TEXT in the compiled module). Every other single call keeps it, so
threads take turns; a batch lets go of it while it writes, taking it back for each block that
goes to a file object's write().

    VORMALIN_LIBRARY=build/bench/library/libvormalin.so PYTHONPATH=build/bench/python \\
        bench/python_threads.py [--calls N] [--rounds R]

Workloads, each to files (in a temporary folder) and to io.BytesIO sinks (batches also to
memory: a file object whose write() keeps the block it is given, with none of io.BytesIO's
growing, which takes the interpreter's lock):
  lines: add_line calls, the commonest call, with three decimals;
  texts: add_text10 calls of a 4000-character text, much library work per call (on a file,
  run beside the other threads);
  batches: 10 times as many LINEs as `lines`, in add_lines calls of the same numpy array of
  100 000 of its rows (so that a drawing takes about a second).
With --peer (bench_python_peer's library), the C library's own threads for comparison: the
same batches' LINEs written by DXFADDLINE_R in C loops (bench/python_peer.c, through ctypes,
which lets go of the interpreter's lock), 64 KiB blocks, to files and to memory.
Each figure is the median over the rounds of: N x (calls per drawing) / wall time, divided
by the same for one thread.
"""

import argparse
import ctypes
import io
import os
import statistics
import tempfile
import threading
import time

import numpy

import vormalin

THREADS = (1, 2, 4, 8)
TEXT = "x" * 4000
BATCH = 100_000


def lines(drawing, calls):
    for i in range(calls):
        drawing.add_line(i * 0.37, i * 0.61, 0, i * 0.37 + 1.13, i * 0.61 + 2.71, 0, "L")


def texts(drawing, calls):
    for i in range(calls // 40):
        drawing.add_text10(i * 0.37, i * 0.61, 0, 0.5, 0, TEXT, "T")


def line_rows():
    i = numpy.arange(BATCH, dtype=numpy.float64)
    zero = numpy.zeros(BATCH)
    return numpy.stack([i * 0.37, i * 0.61, zero, i * 0.37 + 1.13, i * 0.61 + 2.71, zero], axis=1)


ROWS = line_rows()  # made once: the threads' own Python work is the batch calls alone


def batches(drawing, calls):
    for _ in range(0, calls * 10, BATCH):
        drawing.add_lines(ROWS, "L")


WORKLOADS = {"lines": lines, "texts": texts, "batches": batches}


class Memory:
    """Keeps the last block, as a caller that writes to memory of its own would."""

    def __init__(self):
        self.last = b""

    def write(self, block):
        self.last = block
        return len(block)


PEER = None  # the C peer's PeerLines, with --peer


def c_batches(target, calls):
    """The batches' LINEs from C: target a path, or None for memory."""
    rows = ROWS.ctypes.data_as(ctypes.POINTER(ctypes.c_double))
    if PEER(target, rows, BATCH, calls * 10 // BATCH, vormalin.BLOCK_SIZE, 1):
        raise RuntimeError("the C peer failed")


def run(threads, workload, calls, folder):
    """Wall time of `threads` threads, each writing its own drawing (a file in folder, a
    BytesIO for None, a Memory for "memory"), started together."""
    start = threading.Barrier(threads + 1)

    def write(k):
        if workload == "C":
            start.wait()
            c_batches(None if folder == "memory" else os.path.join(folder, f"T{k}.DXF").encode(),
                      calls)
            return
        target = (Memory() if folder == "memory" else
                  os.path.join(folder, f"T{k}.DXF") if folder else io.BytesIO())
        with vormalin.Drawing(target, decimals=3) as drawing:
            start.wait()
            WORKLOADS[workload](drawing, calls)

    workers = [threading.Thread(target=write, args=(k,)) for k in range(threads)]
    for worker in workers:
        worker.start()
    start.wait()
    began = time.perf_counter()
    for worker in workers:
        worker.join()
    return time.perf_counter() - began


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--calls", type=int, default=200_000, help="calls per drawing")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--workloads", nargs="+", choices=list(WORKLOADS), default=list(WORKLOADS))
    parser.add_argument("--peer", help="bench_python_peer's library: the C library's threads too")
    options = parser.parse_args()
    global PEER
    workloads = list(options.workloads)
    if options.peer:
        PEER = ctypes.CDLL(options.peer).PeerLines
        PEER.restype = ctypes.c_int32
        PEER.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_double), ctypes.c_int64,
                         ctypes.c_int32, ctypes.c_int32, ctypes.c_int16]
        workloads.append("C")
    print(f"{os.cpu_count()} processors, load average {os.getloadavg()}; {options.calls} calls "
          f"per drawing (texts: 1/40 of them, batches: 10 times their LINEs); medians of "
          f"{options.rounds} rounds")
    print(f"{'workload':18}" + "".join(f"{f'{n} threads':>12}" for n in THREADS))
    with tempfile.TemporaryDirectory() as folder:
        for workload in workloads:
            targets = [("files", folder), ("BytesIO", None)]
            if workload == "batches":
                targets.append(("memory", "memory"))
            if workload == "C":
                targets = [("files", folder), ("memory", "memory")]
            for target, where in targets:
                times = {n: statistics.median(run(n, workload, options.calls, where)
                                              for _ in range(options.rounds))
                         for n in THREADS}
                ratios = [n * times[1] / times[n] for n in THREADS]
                print(f"{workload + ' to ' + target:18}"
                      + "".join(f"{ratio:11.2f}x" for ratio in ratios)
                      + f"   (1 thread {times[1]:.2f} s)")
    print(f"load average at the end {os.getloadavg()}")


if __name__ == "__main__":
    main()
