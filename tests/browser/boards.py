"""Master lists for the page's browser test and timings, and the page Catalox writes of them.

A board is written in a directory of its own: its KRB11.CNF and LIST.LST, code page 437
with CR LF, and catalox writes LIST.HTM there. Each file is kept as the page should show it:
its subject, name and description (continuation lines joined), so that a test knows which
rows a search leaves.
"""
import datetime
import os
import random
import subprocess
from dataclasses import dataclass, field


@dataclass
class File:
    subject: int
    name: str
    description: str  # as the page shows it
    line: str         # the file line


@dataclass
class Board:
    headings: tuple = ("The Test Board", "Files for the browser")
    lines: list = field(default_factory=list)
    files: list = field(default_factory=list)
    subjects: int = 0

    def subject(self, name):
        self.subjects += 1
        self.lines.append(name)

    def file(self, name, size, date, first, *continuations):
        """A file line and its continuation lines, each written from column 33."""
        line = file_line(name, size, date, first)
        self.lines.append(line)
        self.lines.extend(" " * 32 + c for c in continuations)
        self.files.append(File(self.subjects, name, joined(first, continuations), line))

    def close(self):
        self.lines.append("")

    def write(self, directory, catalox):
        """Writes the board and runs catalox LIST.LST /H there; the page's path."""
        os.makedirs(directory, exist_ok=True)
        with open(os.path.join(directory, "KRB11.CNF"), "wb") as cnf:
            cnf.write(("\r\n".join([*self.headings, "*.LST", "LIST.LST", "30", "0"]) + "\r\n").encode("cp437"))
        with open(os.path.join(directory, "LIST.LST"), "wb") as out:
            out.write(("\r\n".join(self.lines) + "\r\n").encode("cp437"))
        run = subprocess.run([catalox, "LIST.LST", "/H"], cwd=directory, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError("catalox LIST.LST /H ended with %d:\n%s%s" % (run.returncode, run.stdout, run.stderr))
        return os.path.join(directory, "LIST.HTM")


def today():
    """Today's date as the list writes it, MM/DD/YY: a file of this date is a recent upload."""
    return datetime.date.today().strftime("%m/%d/%y")


def file_line(name, size, date, description):
    return name.ljust(12) + size.rjust(9) + "  " + date + " " + description


def joined(first, continuations):
    """The description as the page shows it: the continuation lines' texts, without their
    blanks and a leading | or + marker, joined to the first line by one blank each."""
    text = first.rstrip(" ")
    for line in continuations:
        piece = line.strip(" ")
        if piece[:1] in ("|", "+"):
            piece = piece[1:].strip(" ")
        if piece:
            text = text + " " + piece if text else piece
    return text


WORDS = ("archive board door utility game modem driver editor viewer source shell menu protocol "
         "network text graphics sound update patch demo toolkit library fonts printer disk backup "
         "scanner compiler basic pascal chess puzzle trivia weather radio finance recipes").split()


def generated(subjects, files_per_subject, seed=1993, planted=True):
    """A board of generated subjects and files. With `planted`, some files carry the words
    zebra and quartz (in the first line or a continuation line), one in fifty is uploaded
    today, one is UNIQUE42.ZIP, one
    is described in code page 437's e acute, one subject has no files, a description has a
    200-character word and a subject name fills its 33 characters without a blank."""
    rnd = random.Random(seed)
    board = Board(headings=("The Generated Board of Very Many Files " + "X" * 60, "Second heading"))
    for s in range(1, subjects + 1):
        board.subject("S" * 33 if planted and s == 2 else "Subject %d %s" % (s, rnd.choice(WORDS)))
        if planted and s == 3:
            board.close()  # a subject of no files
            continue
        for f in range(files_per_subject):
            name = "F%02d%05d.ZIP" % (s % 100, f)
            size = "OFFLINE" if rnd.random() < 0.05 else str(rnd.randint(1000, 9999999))
            date = "%02d/%02d/%02d" % (rnd.randint(1, 12), rnd.randint(1, 28), rnd.randint(80, 99))
            if f % 50 == 9 and size != "OFFLINE":
                date = today()  # a recent upload
            first = " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(3, 8)))
            more = []
            if rnd.random() < 0.1:
                more.append(rnd.choice("|+") + " " + " ".join(rnd.choice(WORDS) for _ in range(4)))
            if planted and f % 37 == 5 and s % 4 == 1:
                if f % 2:
                    first += " Zebra"
                else:
                    more.append("| with a zebra inside")
                if f % 3 == 0:
                    first += " QUARTZ"
            if planted and s == 5 and f == 7:
                name = "UNIQUE42.ZIP"
            if planted and s == 6 and f == 1:
                first = "the caf\u00e9 edition"
            if planted and s == 7 and f == 2:
                first = "long " + "=" * 200
            board.file(name, size, date, first, *more)
        board.close()
    return board
