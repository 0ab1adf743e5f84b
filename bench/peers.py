#!/usr/bin/env python3
"""Side-by-side timings of Qorvanel and the algebra systems its users would pick instead.

Every workload is written in each system's own language and run as a whole process, start-up
included, the best of several runs, each with a timeout. Systems that are not installed are
left out; a workload a system cannot express shows "-" in its column.

    bench/peers.py BUILD/qorvanel            (or QORVANEL=BUILD/qorvanel bench/peers.py)
    bench/peers.py BUILD/qorvanel --only a,e --timeout 20 --repeat 1
    bench/peers.py BUILD/qorvanel --quick     (the smallest sizes once: a sanity pass)
    bench/peers.py /tmp/tree-build/qorvanel --files /tmp/tree   (a build of another checkout)

The table goes to standard output as Markdown, ready for bench/README.md.
"""

import argparse
import datetime
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Qorvanel reads these from the folder it runs in.
QV_FILES = ("Qorvanel.ini", "autorun.sm", "lib", "help")
SEED = 1729
# A run slower than this is not repeated: its noise is small beside its length, and
# repeating it would stretch the whole benchmark past a few minutes.
REPEAT_BELOW = 5.0


# ---------------------------------------------------------------- reading Qorvanel's results

def qv_output(folder):
    """The results file of a run (empty if the run left none); code page 437, of which only
    ASCII matters here."""
    path = os.path.join(folder, "output")
    if not os.path.exists(path):
        return ""
    with open(path, encoding="latin-1") as f:
        return f.read()


def qv_last_result(text):
    """The last OUT: result, with the writer's line breaks (always after a blank) removed."""
    return text.rsplit("OUT: ", 1)[-1].replace("\n", "")


def top_terms(result):
    """The terms of a written sum: split at + and - outside brackets."""
    terms, depth, start = [], 0, 0
    for i, c in enumerate(result):
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif depth == 0 and result[i:i + 3] in (" + ", " - "):
            terms.append(result[start:i])
            start = i + 3
    terms.append(result[start:])
    return [t.strip() for t in terms]


def leading_number(term):
    """The numeric coefficient that starts a written term (1 when there is none)."""
    m = re.match(r"-?\d+(\.\d*)?(e[+-]?\d+)?", term)
    return float(m.group(0)) if m else 1.0


def expect_terms(result, count):
    found = len(top_terms(result))
    return None if found == count else "expected %d terms, got %d" % (count, found)


# ---------------------------------------------------------------- the workloads
#
# Each workload maps a system's name to a function n -> program text (None where the system
# cannot express it), and "check" judges Qorvanel's results file: None when it is sane,
# "n/a" when Qorvanel left the call unevaluated, otherwise what is wrong.
#
# Every system shows every statement's result, as Qorvanel's batch mode does, so printing costs
# the same kind of work everywhere.

MAXIMA_PRELUDE = "display2d: false$\n"
# Yacas evaluates a sum of n terms n levels deep, past its default limit of 1000.
YACAS_PRELUDE = "MaxEvalDepth(100000);\n"
SYMPY_PRELUDE = "from sympy import *\nx, y, z = symbols('x y z')\n"


def expand_workload():
    # The expand command is one structural step, and it leaves the square of an inner sum
    # alone; with the expand switch on (products of sums multiplied out by the simplifier) and
    # the step taken twice, the result is the fully expanded polynomial the others give.
    return {
        "title": "expand((x + y + 1)^n)",
        "sizes": (5, 10, 15),
        "qorvanel": lambda n: "expand := on\nexpand(expand((x + y + 1)^%d))\n" % n,
        "maxima": lambda n: MAXIMA_PRELUDE + "expand((x + y + 1)^%d);\n" % n,
        "sympy": lambda n: SYMPY_PRELUDE + "print(expand((x + y + 1)**%d))\n" % n,
        "yacas": lambda n: YACAS_PRELUDE + "Echo(ExpandBrackets((x + y + 1)^%d));\n" % n,
        "mathomatic": lambda n: "(x + y + 1)^%d\nexpand\n" % n,
        "check": lambda out, n: expect_terms(qv_last_result(out), (n + 1) * (n + 2) // 2),
    }


def cancel_expand_workload():
    # The same powers multiplied out completely in one call: Qorvanel's cancel, the kernel's
    # expansion (its expand is the definition's step; see workload a).
    workload = dict(expand_workload())
    workload["title"] = "(x + y + 1)^n multiplied out (Qorvanel: cancel)"
    workload["qorvanel"] = lambda n: "cancel((x + y + 1)^%d)\n" % n
    return workload


def check_one_step(out, n):
    found = len(top_terms(qv_last_result(out)))
    return check_no_call(out, "expand(") or (
        None if found > n else "expected more than %d terms, got %d" % (n, found))


def one_step_expand_workload():
    # Qorvanel's expand as the shipped settings leave it (expand switch off): the definition's
    # one step, whose result still holds products of sums; the others as in workload a.
    workload = dict(expand_workload())
    workload["title"] = "expand((x + y + 1)^n), Qorvanel's one step"
    workload["qorvanel"] = lambda n: "expand((x + y + 1)^%d)\n" % n
    workload["check"] = check_one_step
    return workload


def steps(template, n):
    return "".join(template.format(k=k) for k in range(1, n + 1))


def derivative_of_sum_workload():
    return {
        "title": "d/dx of s built by n statements s := s + x^k e^(k x)",
        "sizes": (80, 100, 400),
        "qorvanel": lambda n: "s := 0\n" + steps("s := s + x^{k}*e^({k}*x)\n", n) + "d(s, x)\n",
        "maxima": lambda n: MAXIMA_PRELUDE + "s: 0;\n"
        + steps("s: s + x^{k}*exp({k}*x);\n", n) + "diff(s, x);\n",
        "sympy": lambda n: SYMPY_PRELUDE + "s = Integer(0)\nprint(s)\n"
        + steps("s = s + x**{k}*exp({k}*x)\nprint(s)\n", n) + "print(diff(s, x))\n",
        "yacas": lambda n: YACAS_PRELUDE + "Echo(s := 0);\n"
        + steps("Echo(s := s + x^{k}*Exp({k}*x));\n", n) + "Echo(D(x) s);\n",
        # Mathomatic has no variables: "#1 expression" replaces equation 1.
        "mathomatic": lambda n: "#1 0\n" + steps("#1 #1 + x^{k}*e^({k}*x)\n", n)
        + "derivative x\n",
        "check": lambda out, n: (check_no_call(out, "d(")
                                 or expect_terms(qv_last_result(out), 2 * n)),
    }


def check_no_call(out, call):
    result = qv_last_result(out)
    return "left unevaluated: %.60s" % result if call in result else None


def nested_sin_workload():
    # Python's parser allows 200 nested brackets, so SymPy builds the tower in a loop; its
    # derivative recurses past Python's default limit of 1000 calls.
    return {
        "title": "d/dx of sin(sin(...sin(x)...)), n deep",
        "sizes": (50, 100, 200),
        "qorvanel": lambda n: "d(%s, x)\n" % nested_call("sin", n),
        "maxima": lambda n: MAXIMA_PRELUDE + "diff(%s, x);\n" % nested_call("sin", n),
        "sympy": lambda n: "import sys\nsys.setrecursionlimit(20000)\n" + SYMPY_PRELUDE
        + "e = x\nfor _ in range(%d):\n    e = sin(e)\nprint(diff(e, x))\n" % n,
        "yacas": lambda n: YACAS_PRELUDE + "Echo(D(x) %s);\n" % nested_call("Sin", n),
        "mathomatic": None,  # no trigonometric functions
        "check": lambda out, n: check_no_call(out, "d(") or check_count(out, "cos(", n),
    }


def nested_call(name, n):
    return (name + "(") * n + "x" + ")" * n


def check_count(out, what, count):
    found = qv_last_result(out).count(what)
    return None if found == count else "expected %d x %s, got %d" % (count, what, found)


def integral_workload():
    return {
        "title": "integrate p built by n statements p := p + k x^k",
        "sizes": (100, 500, 1000),
        "qorvanel": lambda n: "p := 0\n" + steps("p := p + {k}*x^{k}\n", n) + "inte(p, x)\n",
        "maxima": lambda n: MAXIMA_PRELUDE + "p: 0;\n" + steps("p: p + {k}*x^{k};\n", n)
        + "integrate(p, x);\n",
        "sympy": lambda n: SYMPY_PRELUDE + "p = Integer(0)\nprint(p)\n"
        + steps("p = p + {k}*x**{k}\nprint(p)\n", n) + "print(integrate(p, x))\n",
        "yacas": lambda n: YACAS_PRELUDE + "Echo(p := 0);\n"
        + steps("Echo(p := p + {k}*x^{k});\n", n) + "Echo(Integrate(x) p);\n",
        "mathomatic": lambda n: "#1 0\n" + steps("#1 #1 + {k}*x^{k}\n", n) + "integrate x\n",
        "check": lambda out, n: check_no_call(out, "inte(") or expect_terms(qv_last_result(out), n),
    }


# Like terms to collect: c x^i y^j with i, j < 5, so every sum collapses to 25 terms.
def shuffled_terms(n):
    rng = random.Random(SEED)
    monomials = [(i, j) for i in range(5) for j in range(5)]
    picks = monomials + [rng.choice(monomials) for _ in range(n - len(monomials))]
    rng.shuffle(picks)
    return [(rng.randint(1, 9), i, j) for i, j in picks]


def write_term(c, i, j, power):
    factors = [str(c)] + ["%s%s%d" % (v, power, e) for v, e in (("x", i), ("y", j)) if e]
    return "*".join(factors)


def write_sum(n, power="^"):
    return " + ".join(write_term(c, i, j, power) for c, i, j in shuffled_terms(n))


def check_collected(out, n):
    result = qv_last_result(out)
    wrong = expect_terms(result, 25)
    total = sum(leading_number(t) for t in top_terms(result))
    expected = sum(c for c, _, _ in shuffled_terms(n))
    if wrong or total == expected:
        return wrong
    return "coefficients sum to %g, not %d" % (total, expected)


def collect_workload():
    # Python's compiler recurses once per "+" and gives up near a thousand, so SymPy gets the
    # terms as a list and adds them with Add, its own way of summing many terms.
    return {
        "title": "collect a sum of n shuffled like terms",
        "sizes": (1000, 2500, 5000),
        "qorvanel": lambda n: write_sum(n) + "\n",
        "maxima": lambda n: MAXIMA_PRELUDE + write_sum(n) + ";\n",
        "sympy": lambda n: SYMPY_PRELUDE
        + "print(Add(*[%s]))\n" % write_sum(n, "**").replace(" + ", ", "),
        "yacas": lambda n: YACAS_PRELUDE + "Echo(Simplify(%s));\n" % write_sum(n),
        # Its simplify nests the result by powers of x; expand gives the flat collected sum.
        "mathomatic": lambda n: write_sum(n) + "\nexpand\n",
        "check": check_collected,
    }


def check_table(out, n):
    rows = re.findall(r"^\d+,\t\S+$", out, re.M)
    return None if len(rows) == n else "expected %d table rows, got %d" % (n, len(rows))


def table_workload():
    return {
        "title": "table of x^2 for x = 1..n",
        "sizes": (2500, 5000, 10000),
        "qorvanel": lambda n: "table(x^2, x, 1, %d, 1)\n" % n,
        "maxima": lambda n: MAXIMA_PRELUDE + "for x: 1 thru %d do print(x, x^2)$\n" % n,
        "sympy": lambda n: SYMPY_PRELUDE
        + "f = x**2\nfor k in range(1, %d):\n    print(k, f.subs(x, k))\n" % (n + 1),
        "yacas": lambda n: YACAS_PRELUDE + "For(x := 1, x <= %d, x++) Echo(x, \",\", x^2);\n" % n,
        "mathomatic": None,  # no loops
        "check": check_table,
    }


def check_statements(out, n):
    results = re.findall(r"^OUT: a := (\d+)$", out, re.M)
    if len(results) != n or results[-1] != str(n + 1):
        return "expected %d results ending in %d, got %d" % (n, n + 1, len(results))
    return None


def statements_workload():
    return {
        "title": "n statements a := k + 1",
        "sizes": (2500, 5000, 10000),
        "qorvanel": lambda n: steps("a := {k} + 1\n", n),
        "maxima": lambda n: MAXIMA_PRELUDE + steps("a: {k} + 1;\n", n),
        "sympy": lambda n: SYMPY_PRELUDE + steps("a = Integer({k}) + 1\nprint(a)\n", n),
        "yacas": lambda n: YACAS_PRELUDE + steps("Echo(a := {k} + 1);\n", n),
        # Each new equation takes one of Mathomatic's few equation spaces; replace the first.
        "mathomatic": lambda n: steps("#1 a = {k} + 1\n", n),
        "check": check_statements,
    }


def empty_workload():
    return {
        "title": "the empty run (start-up)",
        "sizes": (0,),
        "qorvanel": lambda n: "",
        "maxima": lambda n: "",
        "sympy": lambda n: SYMPY_PRELUDE,
        "yacas": lambda n: "",
        "mathomatic": lambda n: "\n",  # it refuses an empty file
        "check": lambda out, n: None,
    }


def random_polynomial(degree):
    """Dense, with 10-digit coefficients of either sign; the same for every system."""
    rng = random.Random(SEED + degree)
    return [rng.choice((-1, 1)) * rng.randrange(10**9, 10**10) for _ in range(degree + 1)]


def write_polynomial(degree, power="^"):
    """c0 + c1*x^1 + ... with the signs written as + and -, lowest degree first."""
    coefficients = random_polynomial(degree)
    text = str(coefficients[0])
    for k, c in enumerate(coefficients[1:], 1):
        text += " %s %d*x%s%d" % ("-" if c < 0 else "+", abs(c), power, k)
    return text


def check_factor(out, n):
    result = qv_last_result(out)
    if result.startswith("factor("):
        return "n/a"
    return check_faults(out)


def factor_workload():
    return {
        "title": "factor a random dense polynomial of degree n",
        "sizes": (20, 50, 100),
        "qorvanel": lambda n: "factor(%s, x)\n" % write_polynomial(n),
        "maxima": lambda n: MAXIMA_PRELUDE + "factor(%s);\n" % write_polynomial(n),
        "sympy": lambda n: SYMPY_PRELUDE + "print(factor(%s))\n" % write_polynomial(n, "**"),
        "yacas": lambda n: YACAS_PRELUDE + "Echo(Factor(%s));\n" % write_polynomial(n),
        "mathomatic": None,  # its factor command does not factor polynomials
        "check": check_factor,
    }


def factor_power_workload():
    # Qorvanel multiplies the power out with the polynomial kernel (cancel gives the numerator
    # expanded), as the peers' expand does, then factors it back.
    return {
        "title": "factor expand((x + y + z + 1)^n)",
        "sizes": (5, 20),
        "qorvanel": lambda n: "p := cancel((x + y + z + 1)^%d)\nfactor(p, [x, y, z])\n" % n,
        "maxima": lambda n: MAXIMA_PRELUDE + "p: expand((x + y + z + 1)^%d);\nfactor(p);\n" % n,
        "sympy": lambda n: SYMPY_PRELUDE
        + "p = expand((x + y + z + 1)**%d)\nprint(p)\nprint(factor(p))\n" % n,
        "yacas": None,  # Factor is univariate only
        "mathomatic": None,
        "check": check_factor,
    }


WORKLOADS = {
    "a": expand_workload(),
    "b": derivative_of_sum_workload(),
    "c": nested_sin_workload(),
    "d": integral_workload(),
    "e": collect_workload(),
    "f": table_workload(),
    "g": statements_workload(),
    "h": empty_workload(),
    "i": factor_workload(),
    "j": factor_power_workload(),
    "k": cancel_expand_workload(),
    "l": one_step_expand_workload(),
}

QV_FAULTS = ("Error:", "Interrupted", "Syntax error")


def check_faults(out):
    for fault in QV_FAULTS:
        if fault in out:
            return "the run reports %r" % fault
    return None


# ---------------------------------------------------------------- the systems

class System:
    """How to run one system on a program file and tell whether the run failed."""

    def __init__(self, name, suffix, command, failure_marks=(), version=None):
        self.name, self.suffix = name, suffix
        self.command = command  # program path -> argv, or None when not installed
        self.failure_marks = failure_marks
        self.version = version

    def failed(self, rc, text):
        return rc != 0 or any(mark in text for mark in self.failure_marks)


def first_line(argv):
    try:
        run = subprocess.run(argv, capture_output=True, text=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    lines = (run.stdout or run.stderr).strip().splitlines()
    return lines[0] if lines else None


def tool(name, argv):
    """argv builder for an installed program, or None when it is missing."""
    path = shutil.which(name)
    return (lambda prog: [path] + argv + [prog]) if path else None


def sympy_python():
    python = os.environ.get("QV_SYMPY_PYTHON", sys.executable)
    version = first_line([python, "-c", "import sympy, platform; "
                          "print(sympy.__version__, '(Python %s)' % platform.python_version())"])
    return python, version


def maxima_version():
    """Its version and the Lisp it runs on, which decides much of its speed."""
    run = subprocess.run(["maxima", "--list-avail"], capture_output=True, text=True)
    found = re.search(r"version (\S+), lisp (\w+)", run.stdout)
    return "Maxima %s on %s" % (found.group(1), found.group(2).upper()) if found else "Maxima"


def find_systems(qorvanel):
    python, sympy_version = sympy_python()
    maxima = shutil.which("maxima")
    systems = [
        System("qorvanel", ".sm", lambda prog: [qorvanel, prog], version=qorvanel),
        # Maxima reads the program on standard input, so its results go out without the
        # input-label noise of --batch.
        System("maxima", ".mac", maxima and (lambda prog: [maxima, "--very-quiet"]),
               ("incorrect syntax", "-- an error", "Lisp error"),
               maxima and maxima_version()),
        System("sympy", ".py", (lambda prog: [python, prog]) if sympy_version else None,
               version=sympy_version and "SymPy " + sympy_version),
        System("yacas", ".ys", tool("yacas", ["-pc"]), ("Error",),
               "Yacas %s" % first_line(["yacas", "--version"])),
        System("mathomatic", ".mm", tool("mathomatic", ["-q", "-t"]),
               ("Syntax error", "too large", "failed"), first_line(["mathomatic", "-v"])),
    ]
    return [s for s in systems if s.command]


# ---------------------------------------------------------------- running and timing

def qorvanel_folder(source):
    """A scratch folder holding links to the files Qorvanel reads from where it runs."""
    folder = tempfile.mkdtemp(prefix="qvpeers-")
    for name in QV_FILES:
        os.symlink(os.path.join(source, name), os.path.join(folder, name))
    return folder


def run_once(system, prog, folder, timeout):
    """Wall time of one whole run, or None past the timeout; the captured text for checks."""
    stdin_path = prog if system.name == "maxima" else os.devnull
    if system.name == "qorvanel" and os.path.exists(os.path.join(folder, "output")):
        os.remove(os.path.join(folder, "output"))  # a crashed run must not pass on an old one
    log = os.path.join(folder, "stdout")
    with open(stdin_path) as stdin, open(log, "w") as out:
        # A blocking wait with a timer to stop the run: subprocess's own timeout polls with
        # growing sleeps, which rounded every time up to 8, 16, 32, 64, 115 ms and so on.
        timed_out = threading.Event()
        start = time.perf_counter()
        proc = subprocess.Popen(system.command(prog), cwd=folder, stdin=stdin, stdout=out,
                                stderr=subprocess.STDOUT)

        def stop():
            timed_out.set()
            proc.kill()

        timer = threading.Timer(timeout, stop)
        timer.start()
        try:
            returncode = proc.wait()
        finally:
            timer.cancel()
        elapsed = time.perf_counter() - start
    if timed_out.is_set():
        return None, 0, ""
    with open(log, encoding="latin-1") as f:
        return elapsed, returncode, f.read()


def measure(system, prog, folder, timeout, repeat, check):
    """("time", seconds) as the best run, or ("timeout"|"n/a"|"error", detail)."""
    best = None
    for attempt in range(repeat):
        elapsed, rc, text = run_once(system, prog, folder, timeout)
        if elapsed is None:
            return ("timeout", None)
        if attempt == 0:
            verdict = judge(system, rc, text, folder, check)
            if verdict:
                return verdict
        best = elapsed if best is None else min(best, elapsed)
        if elapsed > REPEAT_BELOW:
            break
    return ("time", best)


def judge(system, rc, text, folder, check):
    if system.name != "qorvanel":
        return ("error", text.strip()[-200:]) if system.failed(rc, text) else None
    out = qv_output(folder)
    problem = check_faults(out) if rc == 0 else "exit status %d" % rc
    problem = problem or check(out)
    if problem == "n/a":
        return ("n/a", None)
    return ("error", problem) if problem else None


def write_program(folder, system, text):
    path = os.path.join(folder, "program" + system.suffix)
    with open(path, "w") as f:
        f.write(text)
    return path


def bench_workload(workload, systems, folders, args, notes):
    """One row per size: {system name: (status, value)}."""
    rows, gave_up = [], set()
    for n in workload["sizes"][:1] if args.quick else workload["sizes"]:
        row = {}
        for system in systems:
            write = workload[system.name]
            if write is None:
                row[system.name] = ("none", None)
            elif system.name in gave_up:
                row[system.name] = ("skipped", None)
            else:
                folder = folders[system.name]
                prog = write_program(folder, system, write(n))
                row[system.name] = measure(system, prog, folder, args.timeout, args.repeat,
                                           lambda out: workload["check"](out, n))
                status, detail = row[system.name]
                if status == "timeout":
                    gave_up.add(system.name)  # a larger size cannot be faster
                if status == "error":
                    notes.append("%s, n = %d, %s: %s" % (workload["title"], n, system.name, detail))
            print("  %s n=%d %s: %s" % (workload["title"][:30], n, system.name,
                                         cell(row[system.name], args.timeout)), file=sys.stderr)
        rows.append((n, row))
    return rows


# ---------------------------------------------------------------- the table

def seconds(t):
    return "%.3f s" % t if t < 10 else "%.1f s" % t


def cell(result, timeout):
    status, value = result
    return {
        "time": lambda: seconds(value),
        "timeout": lambda: "> %g s" % timeout,
        "skipped": lambda: "> %g s *" % timeout,
        "none": lambda: "-",
        "n/a": lambda: "n/a",
        "error": lambda: "error",
    }[status]()


def ratio(row, timeout):
    """Qorvanel's time over the best peer's time."""
    peers = [v for name, (s, v) in row.items() if name != "qorvanel" and s == "time"]
    status, qv = row.get("qorvanel", ("none", None))
    if not peers or status not in ("time", "timeout", "skipped"):
        return "-"
    if status != "time":
        return "> %.2g" % (timeout / min(peers))
    return "%.2g" % (qv / min(peers))


def print_table(results, systems, timeout):
    names = [s.name for s in systems]
    print("| workload | n | " + " | ".join(pretty(n) for n in names) + " | Qorvanel / best peer |")
    print("|---|---:|" + "---:|" * (len(names) + 1))
    for key, workload, rows in results:
        for n, row in rows:
            cells = [cell(row[name], timeout) for name in names]
            label = "%s. %s" % (key, workload["title"])
            print("| %s | %s | %s | %s |" % (label, n or "", " | ".join(cells), ratio(row, timeout)))


def pretty(name):
    return {"qorvanel": "Qorvanel", "maxima": "Maxima", "sympy": "SymPy", "yacas": "Yacas",
            "mathomatic": "Mathomatic"}[name]


def print_header(systems):
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    print("%s, %d cores, %s" % (cpu, os.cpu_count(), datetime.date.today().isoformat()))
    for s in systems:
        print("- %s: %s" % (pretty(s.name), s.version))
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qorvanel", nargs="?", default=os.environ.get("QORVANEL"),
                        help="the qorvanel binary (or set QORVANEL)")
    # 20 s keeps the whole benchmark within a few minutes: a dozen cells time out.
    parser.add_argument("--timeout", type=float, default=20, help="seconds per run (20)")
    parser.add_argument("--repeat", type=int, default=3, help="runs per cell, best counts (3)")
    parser.add_argument("--only", default="", help="workload letters, e.g. a,c,e")
    # The library files must match the binary: a build of another checkout needs its own.
    parser.add_argument("--files", default=REPO,
                        help="the checkout whose Qorvanel.ini, autorun.sm, lib/ and help/ "
                        "the runs use (this one)")
    parser.add_argument("--quick", action="store_true",
                        help="one run of the smallest size only: a sanity pass")
    args = parser.parse_args()
    if not args.qorvanel or not os.access(args.qorvanel, os.X_OK):
        parser.error("give the path of an executable qorvanel binary")
    args.qorvanel = os.path.abspath(args.qorvanel)
    # the scratch folder links to these files, so a relative path would not reach them
    args.files = os.path.abspath(args.files)
    if args.quick:
        args.repeat = 1

    systems = find_systems(args.qorvanel)
    folders = {s.name: qorvanel_folder(args.files) if s.name == "qorvanel"
               else tempfile.mkdtemp(prefix="qvpeers-") for s in systems}
    keys = args.only.split(",") if args.only else list(WORKLOADS)
    notes, results = [], []
    try:
        for key in keys:
            rows = bench_workload(WORKLOADS[key], systems, folders, args, notes)
            results.append((key, WORKLOADS[key], rows))
    finally:
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)
    print_header(systems)
    print_table(results, systems, args.timeout)
    for note in notes:
        print("\nerror: " + note)


if __name__ == "__main__":
    main()
