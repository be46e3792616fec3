#!/usr/bin/python3
"""The catalogue document against its JSON Schema (docs/catalogue.schema.json), checked by
Debian's python3-jsonschema.

    document_schema_test.py CATALOX SOURCE_DIR

The example board's document as the tests keep it and as catalox writes it today, and the
document of a list with every kind of line, all validate; documents with one fault each are
refused, so the schema is no check that passes anything. Ends with 77 (skipped) when
jsonschema is missing.
"""
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def catalogue(catalox, directory, lines=None):
    """catalox LIST /J in the directory (after writing the list's lines, if given)."""
    if lines is not None:
        with open(os.path.join(directory, "KRB11.CNF"), "wb") as cnf:
            cnf.write(b"Edge <Board> & \"Co\"\r\ncaf\x82\r\n*.LST\r\nMASTER.LST\r\n30\r\n0\r\n")
        with open(os.path.join(directory, "MASTER.LST"), "wb") as out:
            out.write(b"\r\n".join(lines) + b"\r\n")
    subprocess.run([catalox, "MASTER.LST", "/J"], cwd=directory, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True)
    with open(os.path.join(directory, "MASTER.JSON"), encoding="utf-8") as doc:
        return json.load(doc)


def file_line(name, size, date, description):
    return name.ljust(12).encode() + size.rjust(9).encode() + b"  " + date.encode() + b" " + description


def edge_lines():
    import datetime
    today = datetime.date.today().strftime("%m/%d/%y")
    under = b" " * 32
    return [
        file_line("LOOSE.ZIP", "10", today, b"A recent file above the first header"),
        b"Closed",
        file_line("A.ZIP", "1234567", today, b"Recent, with <markup> & \"quotes\" \x1b[31m caf\x82"),
        under + b"| its second line",
        under + b"+ and a third",
        file_line("GONE.ZIP", "OFFLINE", today, b"Off line, dated today: not recent"),
        file_line("BAD.ZIP", "5", "13/45/99", b"A date that is no date"),
        b"",
        b"Empty and closed",
        b"",
        b"Header after header",
        b"Open at the end",
        file_line("LAST.ZIP", "7", "01/15/90", b"No blank line closes this subject"),
        b"     5 Files, 1234589 Bytes In Database",
    ]


def faults(example):
    """Copies of the example's document, each with one fault, and what the fault is."""
    def changed(what, change):
        doc = copy.deepcopy(example)
        change(doc)
        return what, doc
    first = lambda d: d["subjects"][0]["files"][0]  # noqa: E731
    return [
        changed("no format", lambda d: d.pop("format")),
        changed("another format", lambda d: d.update(format="catalox")),
        changed("version 2", lambda d: d.update(version=2)),
        changed("a compiled date without its time", lambda d: d.update(compiled="2026-12-22")),
        changed("a compiled time without its offset", lambda d: d.update(compiled="2026-12-22T10:00:00")),
        changed("one heading", lambda d: d.update(headings=["x"])),
        changed("a member the layout lacks", lambda d: d.update(extra=1)),
        changed("a negative total", lambda d: d["totals"].update(files=-1)),
        changed("a subject numbered 0", lambda d: d["subjects"][0].update(number=0)),
        changed("a figure as text", lambda d: d["subjects"][0].update(bytes="1,553,515")),
        changed("an off-line file with a size", lambda d: first(d).update(offline=True)),
        changed("an on-line file without one", lambda d: first(d).update(size=None)),
        changed("a description's lines that are one line", lambda d: first(d).update(lines=["x"])),
        changed("a date as the list writes it", lambda d: first(d).update(date="03/14/93")),
        changed("an upload without its subject", lambda d: d["recentUploads"][0].pop("subject")),
        changed("an upload in subject 0", lambda d: d["recentUploads"][0].update(subject=0)),
    ]


def main():
    catalox, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    try:
        import jsonschema
    except ImportError:
        print("skipped: jsonschema is not installed for this python (Debian's python3-jsonschema)")
        return SKIP
    with open(os.path.join(source, "docs", "catalogue.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema, format_checker=jsonschema.FormatChecker())
    failures = []

    with open(os.path.join(source, "tests", "catalogue", "fixtures", "example.json"), encoding="utf-8") as f:
        example = json.load(f)
    directory = tempfile.mkdtemp(prefix="catalox-schema-")
    try:
        board = os.path.join(directory, "example")
        shutil.copytree(os.path.join(source, "examples"), board)
        edge = os.path.join(directory, "edge")
        os.mkdir(edge)
        documents = [("the example board's kept document", example),
                     ("the example board's document today", catalogue(catalox, board)),
                     ("a list of every kind of line", catalogue(catalox, edge, edge_lines()))]
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    for what, doc in documents:
        errors = [e.message for e in validator.iter_errors(doc)]
        if errors:
            failures.append("%s does not validate: %s" % (what, "; ".join(errors[:3])))
    edge_doc = documents[2][1]
    nulls = [s["name"] for s in edge_doc["subjects"] if s["bytes"] is None]
    if nulls != ["Header after header", "Open at the end"]:
        failures.append("the edge list's subjects without figures are %s" % nulls)
    if [u["subject"] for u in edge_doc["recentUploads"]] != [1, None]:
        failures.append("the edge list's uploads stand in subjects %s" % [u["subject"] for u in edge_doc["recentUploads"]])
    for what, doc in faults(example):
        if validator.is_valid(doc):
            failures.append("a document with %s validates" % what)
    for failure in failures:
        print("FAILED: " + failure)
    print("%d documents valid, %d faulty ones refused" % (len(documents), len(faults(example)))
          if not failures else "%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
