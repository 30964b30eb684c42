"""The manual pages: each renders without a single message from mandoc's lint (style notes
included) or from groff with every warning on; vormalin(3) names every procedure of the header
in its NAME line and its synopsis, with the header's parameters, and gives the header's ordinal
of each; its ERRORS name every error number of the library's report (library/src/failure.h),
those below 100 that it does not name among "other numbers below 100", and zorban2(1) names
ZORBAN2's own; the programs' pages name their files; every title line carries the version and
the date of its release in CHANGELOG.md.

Usage: script_test.py man_pages.py -- MAN_FOLDER [MANDOC GROFF]
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
import header  # noqa: E402
import script_test  # noqa: E402

FOLDER, *TOOLS = script_test.arguments()
MANDOC, GROFF = TOOLS or ["mandoc", "groff"]

PAGES = {"vormalin.3": None, "zorban1.1": "ZORBAN1.DXF", "zorban2.1": "ZORBAN2.DXF"}
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FAILURE_H = os.path.join(SOURCE, "library", "src", "failure.h")
CHANGELOG = os.path.join(SOURCE, "CHANGELOG.md")
# The error that ZORBAN2's number reader reports, not the library.
PROGRAM_ERROR = "kInvalidNumericFormat"


def error_numbers(path=FAILURE_H):
    """The numbers of the report, by name: kPathNotFound = 3, ..."""
    with open(path, encoding="ascii") as source:
        enum = re.search(r"enum RuntimeErrorNumber[^{]*\{(.*?)\};", source.read(), re.S).group(1)
    return {name: int(number) for name, number in re.findall(r"(k\w+)\s*=\s*(\d+)", enum)}


def messages(command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return (result.stdout + result.stderr).strip() or (
        f"status {result.returncode}" if result.returncode else "")


def rendered(path, mandoc):
    return subprocess.run([mandoc, "-T", "ascii", path], capture_output=True, text=True,
                          check=True, timeout=60).stdout


def plain(text):
    """Rendered text without overstrikes (bold, underline) and with lines joined."""
    return " ".join(re.sub(r".\x08", "", text).split())


def check_library_page(path, mandoc):
    text = plain(rendered(path, mandoc))
    name_line = text.split("NAME", 1)[1].split("LIBRARY", 1)[0]
    synopsis = text.split("SYNOPSIS", 1)[1].split("DESCRIPTION", 1)[0]
    problems = []
    for procedure in header.procedures():
        if not re.search(r"\b%s\b" % procedure.name, name_line):
            problems.append(f"{procedure.name} is not in NAME")
        declared = re.search(r"\b%s\(([^)]*)\)" % procedure.name, synopsis)
        names = [name for _, name in procedure.parameters]
        if not declared:
            problems.append(f"{procedure.name} is not in SYNOPSIS")
        else:
            shown = re.findall(r"(\w+)\s*(?:,|$)", declared.group(1))
            shown = [] if shown == ["void"] else shown
            if shown != names:
                problems.append(f"{procedure.name}: SYNOPSIS {shown}, header {names}")
        if f"{procedure.name}() (ordinal {procedure.ordinal})" not in text:
            problems.append(f"{procedure.name} is not described with ordinal {procedure.ordinal}")
    errors = text.split("ERRORS", 1)[1].split("CAVEATS", 1)[0]
    numbers = error_numbers()
    for name, number in numbers.items():
        named = re.search(r"\b%d\b" % number, errors)
        if name != PROGRAM_ERROR and not named and not (
                number < 100 and "other numbers below 100" in errors):
            problems.append(f"runtime error {number} ({name}) is not in ERRORS")
    return problems


def check_program_page(path, mandoc):
    number = error_numbers()[PROGRAM_ERROR]
    if not re.search(r"\berror %d\b" % number, plain(rendered(path, mandoc))):
        return [f"{os.path.basename(path)} does not name its runtime error {number}"]
    return []


def test_every_page_renders_without_a_message_and_names_its_drawing():
    problems = []
    for page, drawing in PAGES.items():
        path = os.path.join(FOLDER, page)
        for command in ([MANDOC, "-T", "lint", path], [GROFF, "-man", "-ww", "-z", path]):
            said = messages(command)
            if said:
                problems.append(f"{' '.join(command)}:\n{said}")
        if drawing and drawing not in plain(rendered(path, MANDOC)):
            problems.append(f"{page} does not name {drawing}")
    assert not problems, "\n".join(problems)


def test_every_title_carries_the_release_and_its_date():
    with open(CHANGELOG, encoding="utf-8") as changelog:
        released = dict(re.findall(r"^## \[([0-9.]+)\] - (\d{4}-\d\d-\d\d)$", changelog.read(),
                                   re.M))
    problems = []
    for page in PAGES:
        with open(os.path.join(FOLDER, page), encoding="ascii") as source:
            title = source.readline()
        found = re.match(r'\.TH \S+ [13] (\S+) "VORMALIN ([0-9.]+)" ', title)
        if not found:
            problems.append(f"{page}: title line {title!r}")
        elif found.group(2) in released and found.group(1) != released[found.group(2)]:
            problems.append(f"{page} is dated {found.group(1)}, version {found.group(2)} was "
                            f"released on {released[found.group(2)]}")
    assert not problems, "\n".join(problems)


def test_the_library_page_matches_the_header_and_the_report():
    problems = check_library_page(os.path.join(FOLDER, "vormalin.3"), MANDOC)
    assert not problems, "\n".join(problems)


def test_the_bar_chart_page_names_its_own_error():
    problems = check_program_page(os.path.join(FOLDER, "zorban2.1"), MANDOC)
    assert not problems, "\n".join(problems)
