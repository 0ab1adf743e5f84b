#!/usr/bin/env python3
"""Soak test: the program reading random statements from a pipe for a long time.

Feeds N statements (default 100 000) drawn from the library's vocabulary to `qorvanel -`
through its standard input, samples the resident memory every few thousand statements, and
reports the series. It fails (exit 1) when the program ends with a signal or an unexpected exit
status, or when memory grows by more than the allowance: the statements assign only a handful
of names, so the store stays the same size and memory must stay flat. A sample may catch a
heavy statement at work, so growth is measured on the lowest samples: the last quarter's
against those after the first tenth of the run.

    bench/soak.py BUILD/qorvanel [--statements 100000] [--seed 1] [--allowance-mb 16]

Not part of CTest: a full run takes several minutes.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NAMES = ["a", "b", "c", "v", "w"]
SYMBOLS = ["x", "y", "t"]


def polynomial(r):
    terms = []
    for _ in range(r.randint(1, 4)):
        c = r.randint(-9, 9) or 1
        terms.append("%d*%s^%d" % (c, r.choice(SYMBOLS[:1]), r.randint(0, 6)))
    return "(" + " + ".join(terms) + ")"


def expression(r, depth=0, names=True):
    """A random expression; with names, it may use the assigned names too."""
    if depth > 2 or r.random() < 0.3:
        return r.choice(SYMBOLS + (NAMES if names else []) + [str(r.randint(-20, 20)), "%d/%d" % (
            r.randint(-9, 9), r.randint(1, 9)), "pi", "e"])
    a = expression(r, depth + 1, names)
    b = expression(r, depth + 1, names)
    return r.choice([
        "%s + %s" % (a, b), "%s*%s" % (a, b), "(%s)^%d" % (a, r.randint(0, 4)),
        "sin(%s)" % a, "cos(%s)" % a, "ln(%s)" % a, "sqrt(%s)" % a, "abs(%s)" % a,
        "%s - %s" % (a, b), "(%s)/(%s)" % (a, b)])


def statement(r):
    x = "x"
    e = expression(r)
    p, q = polynomial(r), polynomial(r)
    forms = [
        # values free of the assigned names, so that stored values cannot grow on each other
        lambda: "%s := %s" % (r.choice(NAMES), expression(r, names=False)),
        lambda: e,
        lambda: "d(%s, %s)" % (e, x),
        lambda: "inte(%s, %s)" % (e, x),
        lambda: "expand((%s)^%d)" % (e, r.randint(1, 3)),
        lambda: "factor(%s, x)" % p,
        lambda: "cancel(%s/%s)" % (p, q),
        lambda: "apart(%s/%s, x)" % (p, q),
        lambda: "roots(%s, x)" % p,
        lambda: "quotient(%s, %s, x)" % (p, q),
        lambda: "solve(%s = 0, x)" % p,
        lambda: "lim(%s, x, %d)" % (e, r.randint(-2, 2)),
        lambda: "taylor(%s, x, 0, %d)" % (e, r.randint(1, 4)),
        lambda: "sum(k^%d, k, 1, %d)" % (r.randint(0, 3), r.randint(1, 30)),
        lambda: "mean([%d, %d, %d])" % (r.randint(0, 9), r.randint(0, 9), r.randint(0, 9)),
        lambda: "det([[%d, %d], [%d, %d]])" % tuple(r.randint(-5, 5) for _ in range(4)),
        lambda: "if(%s > 0, 1, 2)" % e,
        lambda: "numeric := %s" % r.choice(["on", "off", "off"]),
        lambda: "clear(%s)" % r.choice(NAMES),
        lambda: "subs(%s, x = %d)" % (e, r.randint(-3, 3)),
    ]
    return r.choice(forms)()


def resident_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("qorvanel")
    ap.add_argument("--statements", type=int, default=100000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--allowance-mb", type=float, default=16.0)
    args = ap.parse_args()

    folder = tempfile.mkdtemp(prefix="qv-soak-")
    for name in ("Qorvanel.ini", "autorun.sm", "lib", "help"):
        src = os.path.join(REPO, name)
        dst = os.path.join(folder, name)
        (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, dst)
    program = subprocess.Popen([os.path.abspath(args.qorvanel), "-"], cwd=folder,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    counts = {"out": 0, "err": 0}

    def drain(stream, key):
        for _ in stream:
            counts[key] += 1

    readers = [threading.Thread(target=drain, args=(program.stdout, "out"), daemon=True),
               threading.Thread(target=drain, args=(program.stderr, "err"), daemon=True)]
    for t in readers:
        t.start()

    r = random.Random(args.seed)
    step = max(1, args.statements // 20)
    samples = []
    for i in range(args.statements):
        program.stdin.write((statement(r) + "\n").encode())
        if (i + 1) % step == 0:
            program.stdin.flush()
            kb = resident_kb(program.pid)
            samples.append((i + 1, kb))
            print("%7d statements  %s kB resident" % (i + 1, kb), flush=True)
    program.stdin.close()
    status = program.wait()
    for t in readers:
        t.join()
    shutil.rmtree(folder, ignore_errors=True)

    print("exit status %d; %d lines of results, %d lines on standard error" %
          (status, counts["out"], counts["err"]))
    failed = False
    # 0: every statement ran; 3: some statement gave a syntax error or a fault (expected
    # among random statements). Anything else, a signal above all, is a failure.
    if status not in (0, 3):
        print("FAIL: unexpected exit status %d" % status)
        failed = True
    known = [kb for _, kb in samples if kb is not None]
    if len(known) >= 4:
        # A sample may catch a statement at work, holding more memory for a moment; what
        # grows without end shows in the lowest samples: the last quarter's against the run's
        # after the warm-up.
        settled = min(known[len(known) // 10 + 1:])
        late = min(known[-max(1, len(known) // 4):])
        growth_mb = (late - settled) / 1024.0
        print("memory: %d kB at least after warm-up, %d kB at least in the last quarter, "
              "%d kB at most; growth %.1f MB" % (settled, late, max(known), growth_mb))
        if growth_mb > args.allowance_mb:
            print("FAIL: memory grew by %.1f MB" % growth_mb)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
