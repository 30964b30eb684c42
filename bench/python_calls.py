#!/usr/bin/python3
"""The Python package's own cost per call: the time of a loop of add_line calls on a Drawing,
less that of the same loop with no call, per call; on an io.BytesIO sink, on a file, and on a
pipe named as the file (a FIFO, which the package writes itself, through its sink, so that a
stalled reader does not hold the interpreter's lock), read by another process.

    VORMALIN_LIBRARY=build/default/library/libvormalin.so PYTHONPATH=python \\
        bench/python_calls.py [--calls N] [--rounds R]

Each figure is the median over the rounds, in nanoseconds per call.
"""

import argparse
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time

import vormalin


def loop(calls, call):
    start = time.perf_counter()
    for i in range(calls):
        call(0, 0, 0, i * 0.37, i * 0.61, 0, "L")
    return time.perf_counter() - start


def nothing(*arguments):
    pass


def per_call(target, calls):
    """Nanoseconds per add_line above the bare loop (which calls a function that does nothing,
    so that the figure is the package's and the library's work alone)."""
    with vormalin.Drawing(target, decimals=3) as drawing:
        spent = loop(calls, drawing.add_line)
    return (spent - loop(calls, nothing)) / calls * 1e9


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--calls", type=int, default=200_000)
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "PIPE.DXF")
        os.mkfifo(fifo)
        targets = {"memory": io.BytesIO, "file": lambda: os.path.join(folder, "FILE.DXF"),
                   "pipe": lambda: fifo}
        figures = {name: [] for name in targets}
        for _ in range(options.rounds):
            for name, target in targets.items():
                reader = None
                if name == "pipe":  # a reader that keeps up
                    reader = subprocess.Popen(["cat", fifo], stdout=subprocess.DEVNULL)
                figures[name].append(per_call(target(), options.calls))
                if reader:
                    reader.wait()
    for name, values in figures.items():
        print(f"{name:6} {statistics.median(values):7.0f} ns per call above the loop "
              f"({options.rounds} rounds of {options.calls})")


if __name__ == "__main__":
    sys.exit(main())
