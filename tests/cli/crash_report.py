#!/usr/bin/env python3
"""A crash leaves a report: a game killed with SIGSEGV while it waits for its script dies of that
signal and leaves crash-<time>.txt in its state folder, with the signal, a backtrace that names
the game's functions and the last lines of its log. The next start says where the report is,
in one line on standard error and in the log; the start after says nothing of it.

    crash_report.py EMBERLINE
"""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
STATE = os.path.join(TMP, "state")
ENV = dict(os.environ, XDG_STATE_HOME=STATE, SDL_AUDIODRIVER="dummy")
ARGS = [EXE, "--headless", "--store", os.path.join(TMP, "prefs.sqlite"), "--clock", "1798934400"]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


# --dev: its debug lines (the day's backup among them) are the log's last lines.
game = subprocess.Popen(ARGS + ["--dev", "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE, env=ENV, text=True)
game.stdin.write("wait 0.2\ndump views\n")
game.stdin.flush()
# Its answer says it has started and waits for the next line.
check('"stack"' in game.stdout.readline() + game.stdout.readline(), "the game answers its script")
time.sleep(0.2)
game.send_signal(signal.SIGSEGV)
try:
    _, err = game.communicate(timeout=30)
except subprocess.TimeoutExpired:
    game.kill()
    sys.exit("FAIL the game did not end after SIGSEGV")
check(game.returncode == -signal.SIGSEGV, "the game died of SIGSEGV (status %s)" % game.returncode)
reports = glob.glob(os.path.join(STATE, "emberline", "crash-*.txt"))
check(len(reports) == 1, "one crash report: %s" % reports)
if reports:
    report = open(reports[0], encoding="utf-8", errors="replace").read()
    check("signal 11, SIGSEGV" in report, "the report names the signal")
    check("_ZN6engine3App3Run" in report and "(main+" in report, "the backtrace names the game's functions")
    check("the last lines of the log:" in report and "made the backup of 2027-01-03" in report,
          "the report ends with the log's last lines")
    check(reports[0] in err, "the crash says on standard error where the report is")

    def start():
        r = subprocess.run(ARGS + ["--script", "-"], input="wait 0.2\nquit\n", env=ENV, capture_output=True,
                           text=True, timeout=120)
        return r.returncode, [line for line in r.stderr.splitlines() if "crash" in line]

    status, lines = start()
    check(status == 0 and len(lines) == 1 and reports[0] in lines[0], "the next start points to it once: %s" % lines)
    log = open(os.path.join(STATE, "emberline", "emberline.log"), encoding="utf-8").read()
    check(reports[0] in log, "the log says so too")
    status, lines = start()
    check(status == 0 and lines == [], "the start after says nothing of it: %s" % lines)

subprocess.run(["rm", "-rf", TMP])
sys.exit(1 if failures else 0)
