#!/usr/bin/env python3
"""The integration corpus through Qorvanel, Maxima and SymPy, side by side.

    bench/inte/compare.py BUILD/qorvanel [--timeout 10] [--only qorvanel,sympy,maxima]

Every integrand of tests/calculus/inte_corpus.txt is integrated by each system (Maxima and
SymPy one integrand at a time, each with the timeout) and every answer is checked the same
way: its derivative, taken numerically, must equal the integrand at points of the integrand's
real domain, negative ones included. The table (correct / wrong / unevaluated, and the time)
goes to standard output as Markdown, ready for bench/inte/README.md.
"""

import argparse
import multiprocessing
import os
import re
import subprocess
import sys
import time

import mpmath
import sympy

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "calculus"))
import inte_check  # noqa: E402

X = sympy.Symbol("x")
LOCALS = {"x": X, "e": sympy.E, "pi": sympy.pi, "ln": sympy.log, "abs": sympy.Abs,
          "sign": sympy.sign, "log10e": sympy.Symbol("log10e")}


def to_sympy(text):
    return sympy.sympify(text.replace("^", "**"), locals=LOCALS)


def sympy_worker(text, queue):
    try:
        r = sympy.integrate(to_sympy(text), X)
        queue.put(None if r.has(sympy.Integral) else str(r))
    except Exception:  # noqa: BLE001 - any failure counts as unevaluated
        queue.put(None)


def with_timeout(worker, text, timeout):
    queue = multiprocessing.Queue()
    p = multiprocessing.Process(target=worker, args=(text, queue))
    p.start()
    p.join(timeout)
    if p.is_alive():
        p.kill()
        p.join()
        return None
    return queue.get() if not queue.empty() else None


MAXIMA_NAMES = [("%e", "E"), ("%pi", "pi"), ("%i", "I"), ("log(", "ln("),
                ("asinh(", "asinh("), ("abs(", "Abs(")]


def maxima_answer(text, timeout):
    program = ("display2d:false$ linel:100000$ "
               f"r: errcatch(integrate({text.replace('ln(', 'log(')}, x))$ "
               "if r = [] or not freeof(nounify(integrate), r) then print(\"UNEVALUATED\") "
               "else print(string(first(r)))$")
    try:
        out = subprocess.run(["maxima", "--very-quiet", "--batch-string", program],
                             capture_output=True, text=True, timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return None
    lines = [ln.strip() for ln in out.splitlines() if ln.strip()]
    if not lines or lines[-1] == "UNEVALUATED":
        return None
    answer = lines[-1]
    for a, b in MAXIMA_NAMES:
        answer = answer.replace(a, b)
    return answer


def judge_sympy_text(integrand, answer_text, points):
    """'correct', 'wrong' or 'unchecked' for an answer in SymPy's notation."""
    try:
        f = sympy.lambdify(X, to_sympy(integrand), modules="mpmath")
        a = sympy.lambdify(X, sympy.sympify(answer_text, locals=LOCALS), modules="mpmath")
    except Exception:  # noqa: BLE001
        return "unchecked"

    def wrap(g):
        def h(t):
            try:
                v = mpmath.mpc(g(t))
            except Exception:  # noqa: BLE001
                return None
            return v if mpmath.isfinite(v.real) and mpmath.isfinite(v.imag) else None
        h.ok = lambda: True
        return h

    verdict, _ = inte_check.check(wrap(f), wrap(a), None, points)
    return verdict


def peer_counts(name, answer_of, cases, timeout):
    points = inte_check.sample_points()
    counts = {"correct": 0, "wrong": 0, "unevaluated": 0, "unchecked": 0}
    start = time.monotonic()
    for _, text in cases:
        answer = answer_of(text, timeout)
        if answer is None:
            counts["unevaluated"] += 1
        else:
            counts[judge_sympy_text(text, answer, points)] += 1
    return counts, time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qorvanel")
    parser.add_argument("--timeout", type=float, default=10.0)
    parser.add_argument("--only", default="qorvanel,maxima,sympy")
    args = parser.parse_args()
    corpus = os.path.join(REPO, "tests", "calculus", "inte_corpus.txt")
    cases = inte_check.read_corpus(corpus)
    rows = []
    only = args.only.split(",")
    if "qorvanel" in only:
        verdicts, seconds = inte_check.run(args.qorvanel, REPO, corpus)
        counts, _ = inte_check.summary(verdicts)
        rows.append(("Qorvanel", counts["correct"] + counts["special"], counts["wrong"],
                     counts["unevaluated"] + counts["unchecked"], seconds))
    if "maxima" in only:
        c, s = peer_counts("maxima", maxima_answer, cases, args.timeout)
        rows.append(("Maxima", c["correct"], c["wrong"], c["unevaluated"] + c["unchecked"], s))
    if "sympy" in only:
        c, s = peer_counts("sympy", lambda t, to: with_timeout(sympy_worker, t, to), cases,
                           args.timeout)
        rows.append(("SymPy", c["correct"], c["wrong"], c["unevaluated"] + c["unchecked"], s))
    print(f"{len(cases)} integrands, timeout {args.timeout:g} s per integrand for the peers\n")
    print("| system | correct | wrong | unevaluated or unchecked | time (s) |")
    print("|---|---|---|---|---|")
    for name, ok, bad, open_, seconds in rows:
        print(f"| {name} | {ok} | {bad} | {open_} | {seconds:.1f} |")


if __name__ == "__main__":
    main()
