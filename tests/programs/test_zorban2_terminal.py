"""ZORBAN2 at a real terminal (a pseudo-terminal): every prompt is on the screen before the
answer to it is typed, and the answers typed one by one make the same drawing as through a pipe."""

import os
import pty
import select
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_runs import drawing_model, ScratchDirectory, command, program, read  # noqa: E402

WAIT_SECONDS = 30  # a generous bound for a loaded machine; no speed is measured


class Terminal:
    """A program whose standard streams are one pseudo-terminal."""

    def __init__(self, executable, cwd):
        self.master, slave = pty.openpty()
        self.process = subprocess.Popen(command(executable), cwd=cwd, stdin=slave, stdout=slave,
                                        stderr=slave, close_fds=True)
        os.close(slave)
        self.screen = b""
        self.seen = 0  # the end of the text last waited for

    def wait_for(self, text):
        """Reads the screen until `text` has appeared after the text last waited for."""
        while text not in self.screen[self.seen:]:
            ready, _, _ = select.select([self.master], [], [], WAIT_SECONDS)
            if not ready:
                raise AssertionError(f"{text!r} did not appear; screen: {self.screen[self.seen:]!r}")
            self.screen += os.read(self.master, 4096)
        self.seen = self.screen.index(text, self.seen) + len(text)

    def type(self, text):
        os.write(self.master, text)

    def finish(self):
        try:
            while True:
                ready, _, _ = select.select([self.master], [], [], WAIT_SECONDS)
                if not ready:
                    break
                self.screen += os.read(self.master, 4096)
        except OSError:  # the terminal is closed once the program has ended
            pass
        os.close(self.master)
        return self.process.wait(WAIT_SECONDS)


class AtATerminal(unittest.TestCase):

    def test_each_prompt_is_shown_before_its_answer_is_typed(self):
        with ScratchDirectory() as cwd:
            terminal = Terminal(program("ZORBAN2"), cwd)
            terminal.wait_for(b"Testing VORMALIN DLL. Creating DXF file: ZORBAN2.DXF\r\n")
            for n in range(10):
                # Nothing has been typed for point n yet: its prompt must already be there.
                terminal.wait_for(f"Enter the Y value for point number {n} ".encode())
                terminal.type(b"\n" if n == 4 else b"")  # an empty line first, once
                terminal.type(f"{n + 1}\n".encode())
            terminal.wait_for(b"Test Complete. DXF file closed.\r\n"
                              b"Use Corel Draw, Micrografx Designer etc to view.\r\n")
            self.assertEqual(0, terminal.finish())
            self.assertEqual(10, terminal.screen.count(b"Enter the Y value"))
            self.assertEqual(drawing_model.zorban2([float(i) for i in range(1, 11)]),
                             read(os.path.join(cwd, "ZORBAN2.DXF")))

    def test_a_bad_answer_is_reported_on_the_terminal(self):
        with ScratchDirectory() as cwd:
            terminal = Terminal(program("ZORBAN2"), cwd)
            terminal.wait_for(b"Enter the Y value for point number 0 ")
            terminal.type(b"2,5\n")
            terminal.wait_for(b"Runtime error 106 at ")
            self.assertEqual(106, terminal.finish())
            self.assertNotIn(b"point number 1", terminal.screen)
