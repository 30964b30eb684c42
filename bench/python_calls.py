#!/usr/bin/python3
"""The Python package's own cost per call, and its batches against the C library.

Per call: the time of a loop of add_line calls on a Drawing (64 KiB blocks, the package's
default), less that of the same loop calling a Python function that does nothing, per call;
on memory (a file object whose write() keeps the bytes object it is given), on a file, and on
a pipe named as the file (a FIFO, which the package writes itself, through its sink, so that a
stalled reader does not hold the interpreter's lock), read by another process.

Batches: add_lines of a numpy array of LINEs (the decimal drawing of line_drawing.h: line i
from (0.37 i, 0.61 i, 0) to (0.37 i + 1.13, 0.61 i + 2.71, 0)) against the same rows written
by DXFADDLINE_R in a C loop (bench/python_peer.c, the build's bench_python_peer, loaded with
ctypes), on the same targets, block size and decimals; the bytes checked equal.

    VORMALIN_LIBRARY=build/bench/library/libvormalin.so PYTHONPATH=build/bench/python \\
        bench/python_calls.py [--calls N] [--rows N] [--rounds R] [--peer PATH]

Rounds are interleaved; each figure is the median over the rounds (min-max beside it).
"""

import argparse
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy

import vormalin

BLOCK = vormalin.BLOCK_SIZE


class Memory:
    """A file object that keeps the block it is given, as a caller writing to memory would
    (the package made it a bytes object: one copy)."""

    def __init__(self):
        self.last, self.bytes = b"", 0

    def write(self, block):
        self.last = block
        self.bytes += len(block)
        return len(block)


def loop(calls, call):
    start = time.perf_counter()
    for i in range(calls):
        call(0, 0, 0, i * 0.37, i * 0.61, 0, "L")
    return time.perf_counter() - start


def nothing(*arguments):
    pass


def per_call(target, calls, decimals):
    """Nanoseconds per add_line above the bare loop (which calls a function that does nothing,
    so that the figure is the package's and the library's work alone)."""
    with vormalin.Drawing(target, decimals=decimals) as drawing:
        spent = loop(calls, drawing.add_line)
    return (spent - loop(calls, nothing)) / calls * 1e9


def line_rows(n):
    i = numpy.arange(n, dtype=numpy.float64)
    zero = numpy.zeros(n)
    return numpy.ascontiguousarray(numpy.stack(
        [0.37 * i, 0.61 * i, zero, 0.37 * i + 1.13, 0.61 * i + 2.71, zero], axis=1))


def batch(target, rows, decimals):
    start = time.perf_counter()
    with vormalin.Drawing(target, decimals=decimals) as drawing:
        drawing.add_lines(rows, "L")
    return time.perf_counter() - start


def peer(library, path, rows, decimals):
    start = time.perf_counter()
    result = library.PeerLines(path, rows.ctypes.data_as(ctypes.POINTER(ctypes.c_double)),
                               len(rows), 1, BLOCK, decimals)
    spent = time.perf_counter() - start
    if result:
        raise RuntimeError(f"the C peer failed with {result}")
    return spent


def summary(values, scale=1.0, unit=""):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):8.0f}{unit} ({min(values):.0f}-{max(values):.0f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--calls", type=int, default=200_000)
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--peer", default=os.environ.get("VORMALIN_BENCH_PEER"),
                        help="bench_python_peer's library (default: VORMALIN_BENCH_PEER)")
    options = parser.parse_args()
    print(f"load average at the start: {os.getloadavg()}")
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "PIPE.DXF")
        os.mkfifo(fifo)
        file = os.path.join(folder, "FILE.DXF")
        targets = {"memory": Memory, "file": lambda: file, "pipe": lambda: fifo}
        figures = {(name, decimals): [] for decimals in (1, 3) for name in targets}
        for _ in range(options.rounds):
            for (name, decimals), values in figures.items():
                reader = None
                if name == "pipe":  # a reader that keeps up
                    reader = subprocess.Popen(["cat", fifo], stdout=subprocess.DEVNULL)
                values.append(per_call(targets[name](), options.calls, decimals))
                if reader:
                    reader.wait()
        times = {}
        if not options.peer:
            print("no --peer: the batches are not compared with the C library")
        else:
            library = ctypes.CDLL(options.peer)
            library.PeerLines.restype = ctypes.c_int32
            library.PeerLines.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_double),
                                          ctypes.c_int64, ctypes.c_int32, ctypes.c_int32,
                                          ctypes.c_int16]
            rows = line_rows(options.rows)
            for decimals in (1, 3):  # the same bytes from both
                with vormalin.Drawing(file, decimals=decimals) as drawing:
                    drawing.add_lines(rows, "L")
                with open(file, "rb") as f:
                    written = f.read()
                peer(library, file.encode(), rows, decimals)
                with open(file, "rb") as f:
                    if f.read() != written:
                        raise RuntimeError("the batch and the C loop wrote other bytes")
            ours, theirs = os.path.join(folder, "BATCH.DXF"), os.path.join(folder, "C.DXF")
            for k in range(options.rounds):
                for decimals in (1, 3):
                    for name in ("memory", "file"):
                        runs = [(("batch"), lambda: batch(Memory() if name == "memory" else ours,
                                                          rows, decimals)),
                                ("C", lambda: peer(library, None if name == "memory"
                                                   else theirs.encode(), rows, decimals))]
                        for who, run in runs[::1 if k % 2 else -1]:  # in turn first
                            times.setdefault((name, decimals, who), []).append(run())
            print(f"Batch against the C library ({options.rows} LINEs, ns per LINE; ratio of "
                  f"medians, min-max of the rounds' ratios):")
            for decimals in (1, 3):
                for name in ("memory", "file"):
                    ours, theirs = times[(name, decimals, "batch")], times[(name, decimals, "C")]
                    ratios = [a / b for a, b in zip(ours, theirs)]
                    per_line = 1e9 / options.rows
                    print(f"  {name:6} {decimals} decimal{'s' if decimals > 1 else ' '} batch "
                          f"{summary(ours, per_line)}  C {summary(theirs, per_line)}"
                          f"  {statistics.median(ours) / statistics.median(theirs):.3f}x "
                          f"({min(ratios):.3f}-{max(ratios):.3f})")
    print(f"Per call, ns above the bare loop ({options.rounds} rounds of {options.calls} "
          f"add_line, 64 KiB blocks), and less the C library's own time per LINE:")
    for (name, decimals), values in figures.items():
        library_time = times.get((name, decimals, "C"))
        own = ""
        if library_time:
            alone = statistics.median(values) - statistics.median(library_time) * 1e9 / options.rows
            own = f"  package alone {alone:5.0f}"
        print(f"  {name:6} {decimals} decimal{'s' if decimals > 1 else ' '} "
              f"{summary(values)}{own}")
    print(f"load average at the end: {os.getloadavg()}")


if __name__ == "__main__":
    sys.exit(main())
