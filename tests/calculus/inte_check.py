#!/usr/bin/env python3
"""Integrates every line of a corpus with inte(E, x) and checks each answer by its derivative.

    inte_check.py QORVANEL REPO [CORPUS]

For each integrand the program is asked for E (simplified), inte(E, x) and d(last, x), all in
Fortran notation. An answer is correct when its derivative equals E at points of E's real
domain, negative ones included: the derivative is taken numerically (a central difference in
complex arithmetic with 40 digits), or, where the answer holds a function without a numeric
value here (ei, li, gamma), from the program's own d. An answer that still holds inte( is
unevaluated. The run fails when any answer is wrong; the other counts are printed.
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))
QV_FILES = ("Qorvanel.ini", "autorun.sm", "lib", "help")
POINTS_SEED = 20240611


def read_corpus(path):
    """The integrands with their class (the last '## name' line above them)."""
    cases, group = [], ""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("##"):
                group = line[2:].strip()
            elif line and not line.startswith("#"):
                cases.append((group, line))
    return cases


def qv_results(qorvanel, repo, statements, timeout):
    """The OUT: texts of a batch run of the statements, in order, with line breaks removed."""
    with tempfile.TemporaryDirectory() as folder:
        for name in QV_FILES:
            source = os.path.join(repo, name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(folder, name))
            else:
                shutil.copy(source, folder)
        with open(os.path.join(folder, "run.sm"), "w", encoding="latin-1") as f:
            f.write("output := fortran\n" + "\n".join(statements) + "\n")
        subprocess.run([qorvanel, "run.sm"], cwd=folder, timeout=timeout,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(os.path.join(folder, "output"), encoding="latin-1") as f:
            text = f.read()
    # A long result continues on lines that start with five blanks and "+".
    text = re.sub(r"\n     \+", "", text)
    results = []
    for line in text.split("\n"):
        if line.startswith("OUT: "):
            results.append(line[5:].strip())
    # the autorun statements and "output := fortran" come first
    return results[len(results) - len(statements):]


# ------------------------------------------------------------ numeric values of Fortran text

def _sign(z):
    z = mpmath.re(z)
    return mpf(1) if z > 0 else mpf(-1)


def _real_only(f):
    def g(z):
        if abs(mpmath.im(z)) > mpf(10) ** -30:
            raise ValueError("complex argument")
        return f(mpmath.re(z))
    return g


NAMES = {
    "e": mpmath.e, "pi": mpmath.pi, "i": mpc(0, 1),
    "sqrt": mpmath.sqrt, "ln": mpmath.log, "exp": mpmath.exp, "abs": mpmath.fabs,
    "sign": _sign, "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
    "cot": mpmath.cot, "sec": mpmath.sec, "csc": mpmath.csc,
    "asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan, "acot": mpmath.acot,
    "asec": mpmath.asec, "acsc": mpmath.acsc,
    "sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh, "coth": mpmath.coth,
    "sech": mpmath.sech, "csch": mpmath.csch, "asinh": mpmath.asinh, "acosh": mpmath.acosh,
    "atanh": mpmath.atanh, "acoth": mpmath.acoth, "asech": mpmath.asech,
    "acsch": mpmath.acsch, "erf": mpmath.erf, "atan2": _real_only(mpmath.atan2), "mpf": mpf,
}
KNOWN_WORDS = set(NAMES) | {"x"}
KNOWN_WORDS.discard("mpf")
NUMBER = re.compile(r"(?<![\w.])(\d+\.?\d*(?:[eE][-+]?\d+)?|\.\d+(?:[eE][-+]?\d+)?)")
WORD = re.compile(r"[A-Za-z_][A-Za-z_0-9$#]*")


class Formula:
    """A Fortran-notation result as a function of x; None when it names an unknown function."""

    def __init__(self, text, constants):
        self.text = text
        words = set(WORD.findall(text))
        self.code = None
        for w in words:
            if w in KNOWN_WORDS:
                continue
            if re.search(r"\b" + re.escape(w) + r"\s*\(", text):
                return  # a function without a numeric value here
            constants.setdefault(w, mpf(random.Random(w).uniform(0.5, 2.0)))
        python = NUMBER.sub(lambda m: "mpf('" + m.group(1) + "')", text)
        try:
            self.code = compile(python, "<result>", "eval")
        except SyntaxError:
            self.code = None
        self.names = dict(NAMES)
        self.names.update(constants)

    def ok(self):
        return self.code is not None

    def __call__(self, x):
        names = dict(self.names)
        names["x"] = x
        try:
            v = eval(self.code, {"__builtins__": {}}, names)  # noqa: S307 - our own results
        except (ZeroDivisionError, ValueError, OverflowError, TypeError, NameError):
            return None
        v = mpc(v)
        if not (mpmath.isfinite(v.real) and mpmath.isfinite(v.imag)):
            return None
        return v


def sample_points():
    rng = random.Random(POINTS_SEED)
    fixed = [0.31, 0.77, 1.3, 2.2, 3.4, -0.45, -0.93, -1.7, -2.6, -3.3]
    return [mpf(p) for p in fixed + [rng.uniform(-4, 4) for _ in range(6)]]


def close(a, b, tol):
    return abs(a - b) <= tol * (1 + abs(b))


def check(integrand, answer, derivative, points):
    """'correct', 'wrong' or 'unchecked' (no point where both sides have values)."""
    compared = 0
    for p in points:
        f = integrand(p)
        if f is None or abs(f.imag) > mpf(10) ** -25 * (1 + abs(f)):
            continue
        slope = None
        if answer.ok():
            h = mpf(10) ** -12
            a, b = answer(p + h), answer(p - h)
            a2, b2 = answer(p + 10 * h), answer(p - 10 * h)
            if None not in (a, b, a2, b2):
                s1, s2 = (a - b) / (2 * h), (a2 - b2) / (20 * h)
                if close(s1, s2, mpf(10) ** -8):
                    slope = s1
        elif derivative.ok():
            slope = derivative(p)
        if slope is None:
            continue
        compared += 1
        # results print reals with six digits
        if not close(slope, f, mpf(10) ** -5):
            return "wrong", p
    return ("correct" if compared > 0 else "unchecked"), None


SPECIAL = re.compile(r"\b(ei|li|gamma|erf)\(")


def judge(cases, results):
    """Per case: (group, integrand text, answer text, verdict)."""
    points = sample_points()
    verdicts = []
    for k, (group, text) in enumerate(cases):
        e_text, answer_text, d_text = results[3 * k: 3 * k + 3]
        constants = {}
        if "inte(" in answer_text or not answer_text:
            verdicts.append((group, text, answer_text, "unevaluated"))
            continue
        integrand = Formula(e_text, constants)
        answer = Formula(answer_text, constants)
        derivative = Formula(d_text, constants)
        if not integrand.ok():
            verdicts.append((group, text, answer_text, "unchecked"))
            continue
        verdict, at = check(integrand, answer, derivative, points)
        if verdict == "correct" and SPECIAL.search(answer_text):
            verdict = "special"
        if verdict == "wrong":
            answer_text += f"   [at x = {mpmath.nstr(at, 6)}]"
        verdicts.append((group, text, answer_text, verdict))
    return verdicts


def run(qorvanel, repo, corpus, timeout=600):
    cases = read_corpus(corpus)
    statements = []
    for _, text in cases:
        statements += [text, f"inte({text}, x)", "d(last, x)"]
    start = time.monotonic()
    results = qv_results(qorvanel, repo, statements, timeout)
    seconds = time.monotonic() - start
    if len(results) != len(statements):
        sys.exit(f"the run gave {len(results)} results for {len(statements)} statements")
    return judge(cases, results), seconds


def summary(verdicts):
    kinds = ("correct", "special", "unevaluated", "unchecked", "wrong")
    counts = {k: sum(1 for v in verdicts if v[3] == k) for k in kinds}
    return counts, ", ".join(f"{counts[k]} {k}" for k in kinds)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    qorvanel, repo = sys.argv[1], sys.argv[2]
    corpus = sys.argv[3] if len(sys.argv) > 3 else os.path.join(HERE, "inte_corpus.txt")
    verdicts, seconds = run(qorvanel, repo, corpus)
    counts, line = summary(verdicts)
    groups = []
    for g in dict.fromkeys(v[0] for v in verdicts):
        mine = [v for v in verdicts if v[0] == g]
        good = sum(1 for v in mine if v[3] in ("correct", "special"))
        groups.append(f"{g} {good}/{len(mine)}")
    for v in verdicts:
        if v[3] in ("unevaluated", "unchecked"):
            print(f"{v[3]}: {v[1]}")
    for v in verdicts:
        if v[3] == "wrong":
            print(f"WRONG: {v[1]} -> {v[2]}")
    print("; ".join(groups))
    print(f"{len(verdicts)} integrands in {seconds:.1f} s: {line}")
    sys.exit(1 if counts["wrong"] else 0)


if __name__ == "__main__":
    main()
