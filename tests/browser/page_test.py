#!/usr/bin/python3
"""The catalogue page as a caller's browser shows it, in headless Chromium.

    page_test.py CATALOX EXAMPLES_DIR

On the example board's page, a generated page of a few thousand files and a hostile list's
page: no width from 320 px up scrolls sideways; every file table has the same column widths;
the page follows the light or dark scheme and fetches nothing; the search hides and shows the right rows,
subjects and index rows with the right count, and the address follows it; #q= in the
address searches on opening; with scripts off every file is listed and the search field
is hidden; no script of the list's runs (an alert or a changed document.title fails).
With CATALOX_SCREENSHOTS set to a directory, the example board's page is shot there at 390
and 1280 px, light and dark. Ends with 77 (skipped) when the browser is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boards  # noqa: E402
import browser  # noqa: E402

WIDTHS = ((320, 640), (390, 844), (768, 1024), (1280, 900))

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what, flush=True)
    return ok


# The rows of every file table: section, name, description and whether the row shows.
ROWS = """
return Array.from(document.querySelectorAll("section.subject, #recent")).flatMap(section =>
  Array.from(section.querySelectorAll("table.files tbody tr"), row => [
    section.id, row.cells[0].firstChild.nodeValue.trim(), row.cells[3].textContent, row.checkVisibility()]));
"""

# What shows besides the rows: the subjects' sections, the index rows, the count, the field.
STATE = """
const shown = e => e !== null && e.checkVisibility();
return {
  sections: Object.fromEntries(Array.from(document.querySelectorAll("section.subject, #recent"), s => [s.id, shown(s)])),
  index: Array.from(document.querySelectorAll("#subjects tbody tr"), r => shown(r)),
  count: document.getElementById("found").textContent,
  field: shown(document.getElementById("find")),
  value: document.getElementById("q").value,
  hash: location.hash,
};
"""

# Every section laid out, then the widest element past the screen's right edge, if any.
OVERFLOW = """
document.querySelectorAll("section.subject, #recent").forEach(s => s.style.contentVisibility = "visible");
const width = document.documentElement.clientWidth;
let worst = null;
for (const e of document.body.querySelectorAll("*")) {
  const right = e.getBoundingClientRect().right;
  if (right > width + 0.5 && (worst === null || right > worst[1])) worst = [e.tagName + " " + (e.textContent || "").slice(0, 60), right];
}
return [document.documentElement.scrollWidth, width, worst];
"""


def no_sideways_scroll(b, page, what):
    for width, height in WIDTHS:
        b.viewport(width, height)
        b.open(page)
        scroll, client, worst = b.js(OVERFLOW)
        check(scroll <= client and worst is None,
              "%s at %d px: scrolls sideways (%s wide in %s; widest %s)" % (what, width, scroll, client, worst))


# The widths of each file table's columns, the page's colours and what it fetched.
LOOK = """
document.querySelectorAll("section.subject, #recent").forEach(s => s.style.contentVisibility = "visible");
return {
  widths: Array.from(document.querySelectorAll("table.files thead tr"),
                     row => Array.from(row.cells, c => Math.round(c.getBoundingClientRect().width))),
  page: getComputedStyle(document.body).backgroundColor,
  text: getComputedStyle(document.body).color,
  fetched: performance.getEntriesByType("resource").map(r => r.name),
};
"""


def luminance(colour):
    r, g, b = (int(v) for v in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def check_look(b, page, what):
    """Every file table has the same column widths; the page follows the browser's light or
    dark scheme; it fetches nothing."""
    b.viewport(1280, 900)
    for dark in (False, True):
        b.scheme(dark)
        b.open(page)
        look = b.js(LOOK)
        check(len(look["widths"]) > 1 and all(w == look["widths"][0] for w in look["widths"]),
              "%s: the file tables' columns differ: %s" % (what, sorted(set(map(tuple, look["widths"])))[:3]))
        page_light, text_light = luminance(look["page"]), luminance(look["text"])
        check((page_light < text_light) == dark, "%s: %s text on %s in the %s scheme" % (
            what, look["text"], look["page"], "dark" if dark else "light"))
        check(look["fetched"] == [], "%s fetched %s" % (what, look["fetched"]))
    b.scheme(False)


def expected(board, words):
    """The files of the subjects and of the recent uploads that the words leave shown."""
    words = [w.lower() for w in words.split()]
    def match(text):
        return all(w in text.lower() for w in words)
    subjects = {("subject-%d" % f.subject, f.name) for f in board.files if match(f.name + " " + f.description)}
    recent = {("recent", f.name) for f in board.files if f.line[24 - 1:31] == boards.today()
              and f.line[14:21] != "OFFLINE" and match(f.name + " " + f.line[32:80].rstrip(" "))}
    return subjects, recent


def count_text(n):
    return "No file matches" if n == 0 else "{:,}".format(n) + (" file matches" if n == 1 else " files match")


def check_search(b, board, words, what):
    """The page as it should stand with `words` in the field."""
    subjects, recent = expected(board, words)
    rows = b.js(ROWS)
    shown = {(section, name) for section, name, _, visible in rows if visible}
    extra, missing = shown - (subjects | recent), (subjects | recent) - shown
    check(not extra and not missing, "%s: rows shown for %r: %d extra %s, %d missing %s" % (
        what, words, len(extra), sorted(extra)[:3], len(missing), sorted(missing)[:3]))
    state = b.js(STATE)
    searching = bool(words.split())
    check(state["count"] == (count_text(len(subjects)) if searching else ""),
          "%s: count for %r is %r, not %r" % (what, words, state["count"], count_text(len(subjects))))
    with_rows = {section for section, _ in subjects | recent}
    for section, visible in state["sections"].items():
        check(visible == (not searching or section in with_rows),
              "%s: section %s for %r is %s" % (what, section, words, "shown" if visible else "hidden"))
    index = [state["sections"]["subject-%d" % (n + 1)] for n in range(len(state["index"]))]
    check(state["index"] == index, "%s: the index rows for %r are not those of the sections shown" % (what, words))
    return state


def type_into_field(b, text):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    field = b.driver.find_element(By.ID, "q")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    if text:
        field.send_keys(text)


def test_search(b, board, page):
    b.viewport(1280, 900)
    b.open(page)
    check_search(b, board, "", "generated page, on opening")
    for words in ("zebra", "ZEBRA quartz", "unique42", "CAF\u00c9", "F0400001", "new", "nothing-has-this", ""):
        type_into_field(b, words)
        state = check_search(b, board, words, "generated page, typed")
        check(state["hash"] == ("#q=" + urllib.parse.quote(words, safe="-_.!~*'()") if words else ""),
              "generated page: the address for %r is %r" % (words, state["hash"]))
    # A search in the address, on opening and when it changes; a subject's link keeps it.
    for fragment, words in (("#q=zebra%20quartz", "zebra quartz"), ("#q=zebra+QUARTZ", "zebra QUARTZ"),
                            ("#q=caf%C3%A9", "caf\u00e9"), ("#q=%E0%A4", "%E0%A4")):
        b.driver.get("about:blank")  # so that the page opens afresh, not at another place
        b.open(page, fragment)
        state = check_search(b, board, words, "generated page opened at " + fragment)
        check(state["value"] == words, "opened at %s, the field holds %r" % (fragment, state["value"]))
    b.js('location.hash = "#q=unique42"')
    b.js("return new Promise(done => setTimeout(done, 0))")
    check_search(b, board, "unique42", "generated page, address changed")
    b.js('location.hash = "#subject-5"')
    check_search(b, board, "unique42", "generated page, a subject's link followed")


def test_scripts_off(board, page, example_page):
    with browser.Browser(scripts=False) as b:
        for path, files in ((page, len(board.files)), (example_page, None)):
            b.open(path)
            rows = b.js(ROWS)
            state = b.js(STATE)
            check(all(visible for *_, visible in rows) and rows, "scripts off: %s hides rows" % path)
            if files is not None:
                subject_rows = [r for r in rows if r[0] != "recent"]
                check(len(subject_rows) == files, "scripts off: %d of %d files listed" % (len(subject_rows), files))
            check(all(state["sections"].values()) and all(state["index"]), "scripts off: %s hides a subject" % path)
            check(not state["field"], "scripts off: the search field shows, though it cannot work")


HOSTILE = [
    '<script>document.title="owned";alert(1)</script>',
    '<img src=x onerror="document.title=\'owned\';alert(2)">',
    '"><svg onload=alert(3)>',
    "</td></tr></table><script>alert(4)</script>",
    '<iframe src="javascript:alert(5)"></iframe>',
    "<style>body{display:none}</style><!-- ]]>",
    "&lt;script&gt;alert(6)&lt;/script&gt; \x1b[5m\x07",
]


def hostile_board():
    board = boards.Board(headings=('</title><script>alert(7)</script>', '<img src=x onerror=alert(8)>'))
    board.subject("<script>alert(9)</script>")
    for n, text in enumerate(HOSTILE):
        board.file("<I>&'%d.ZIP" % n, "100", boards.today(), text, "| " + text)
    board.close()
    return board


def scripted_changes(b):
    """What a script of the list would leave, after a moment for its handlers to run: an
    open alert's text, or a changed title; None when there is neither."""
    from selenium.common.exceptions import NoAlertPresentException, UnexpectedAlertPresentException
    try:
        b.js("return new Promise(done => setTimeout(done, 100))")
        title = b.driver.title
    except UnexpectedAlertPresentException:
        title = None
    try:
        alert = b.driver.switch_to.alert
        text = alert.text
        alert.accept()
        return "an alert: " + text
    except NoAlertPresentException:
        pass
    return None if title == b.expected_title else "the title changed to " + repr(title)


def test_hostile(b, catalox, directory):
    board = hostile_board()
    page = board.write(os.path.join(directory, "hostile"), catalox)
    b.expected_title = board.headings[0] + " - File Catalogue"
    # The check itself sees a script that runs: pages of the test's own, with no policy.
    for n, script in enumerate(("alert(1)", 'document.title = "owned"')):
        control = os.path.join(directory, "control%d.html" % n)
        with open(control, "w") as out:
            out.write("<!DOCTYPE html><title>%s</title><p>x</p><script>%s</script>"
                      % (b.expected_title.replace("<", "&lt;"), script))
        b.open(control)
        check(scripted_changes(b) is not None, "the check does not see a page's " + script)

    for fragment in ("", "#q=" + urllib.parse.quote("<img src=x onerror=alert(10)>")):
        b.driver.get("about:blank")
        b.open(page, fragment)
        changes = scripted_changes(b)
        check(changes is None, "hostile page%s: %s" % (fragment and " at " + fragment, changes))
        elements = b.js('return ["script", "style", "img", "svg", "iframe"].map(n => document.getElementsByTagName(n).length)')
        check(elements == [1, 1, 0, 0, 0], "hostile page: script, style, img, svg, iframe elements: %s" % elements)
    shown = [description for section, _, description, _ in b.js(ROWS) if section != "recent"]
    written = [boards.joined(t, ["| " + t]).replace("\x1b", "\u2190").replace("\x07", "\u2022") for t in HOSTILE]
    check(shown == written, "hostile page: the descriptions are not shown as written: %r" % shown[:3])
    type_into_field(b, "<script>")
    changes = scripted_changes(b)
    check(changes is None, "hostile page, searched: %s" % changes)
    check_search(b, board, "<script>", "hostile page")
    no_sideways_scroll(b, page, "hostile page")


def screenshots(b, page, directory):
    for dark in (False, True):
        b.scheme(dark)
        for width, height in ((390, 844), (1280, 900)):
            b.viewport(width, height)
            b.open(page)
            b.js('document.querySelectorAll("section.subject, #recent").forEach(s => s.style.contentVisibility = "visible")')
            b.screenshot(os.path.join(directory, "example-%d-%s.png" % (width, "dark" if dark else "light")))
    b.scheme(False)


def main():
    catalox, examples = os.path.abspath(sys.argv[1]), sys.argv[2]
    why = browser.missing()
    if why:
        print("skipped: " + why)
        return browser.SKIP
    directory = tempfile.mkdtemp(prefix="catalox-page-")
    try:
        example = os.path.join(directory, "example")
        shutil.copytree(examples, example)
        subprocess.run([catalox, "MASTER.LST", "/H"], cwd=example, stdin=subprocess.DEVNULL, check=True,
                       stdout=subprocess.DEVNULL)
        example_page = os.path.join(example, "MASTER.HTM")
        board = boards.generated(40, 100)
        page = board.write(os.path.join(directory, "generated"), catalox)
        print("pages: the example board's, %d generated files, a hostile list's" % len(board.files), flush=True)
        with browser.Browser(prompts_stay=True) as b:
            no_sideways_scroll(b, example_page, "example page")
            no_sideways_scroll(b, page, "generated page")
            check_look(b, example_page, "example page")
            check_look(b, page, "generated page")
            test_search(b, board, page)
            test_hostile(b, catalox, directory)
            if os.environ.get("CATALOX_SCREENSHOTS"):
                screenshots(b, example_page, os.environ["CATALOX_SCREENSHOTS"])
        test_scripts_off(board, page, example_page)
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    print("%d failures" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
