#!/usr/bin/env python3
"""Damages each file the game ships, one at a time, and plays the headless demo over it.

For every file under RESOURCES, in turn: removed, truncated to half its size, and replaced
by another shipped file's bytes (for a scrambled file, that is also a wrong key). Each
damaged copy is played with `QUIZ --demo` (four whole games). A run passes when:
  - it ends by itself (no signal, no hang past the time limit) without a sanitizer report;
  - when the intact game reads the file, a log line names it (stderr or quiz.log), except
    for the first half of an MP3, which is a shorter MP3 that plays;
  - it plays the demo to the end (exit 0), or, for a file the game cannot do without,
    exits 1 with a line naming the file.
Prints one line per failing run and a summary; exits 1 when any run failed.

  fuzzers/bad_assets.py build/quiz build/Resources [--jobs 6] [--only images/]
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehavior")
LIMIT_SECONDS = 300


def run_demo(quiz, resources, work, env):
    writable = os.path.join(work, "writable")
    demo = os.path.join(work, "demo")
    os.makedirs(writable, exist_ok=True)
    try:
        # In the scratch directory: a crashing JVM leaves its report in the working directory.
        done = subprocess.run([quiz, "--demo", demo, "--resources", resources, "--writable", writable],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=LIMIT_SECONDS,
                              cwd=work)
        code, output = done.returncode, done.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as expired:
        code, output = "timeout", (expired.stdout or b"").decode("utf-8", "replace")
    log = os.path.join(writable, "quiz.log")
    if os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as f:
            output += "\n" + f.read()
    return code, output


def files_read(quiz, resources, work, env):
    """The shipped files an intact run opens, relative to resources (through strace)."""
    trace = os.path.join(work, "trace.txt")
    writable = os.path.join(work, "writable")
    os.makedirs(writable, exist_ok=True)
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open", "-o", trace, quiz, "--demo",
                    os.path.join(work, "demo"), "--resources", resources, "--writable", writable],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, timeout=LIMIT_SECONDS * 4,
                   check=True, cwd=work)
    read = set()
    prefix = os.path.realpath(resources) + "/"
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.search(r'open(?:at)?\([^"]*"([^"]+)"', line)
            if m and "ENOENT" not in line:
                path = os.path.realpath(m.group(1)) if os.path.exists(m.group(1)) else m.group(1)
                if path.startswith(prefix):
                    read.add(path[len(prefix):])
    return read


def damaged_copy(resources, work, name, damage, other):
    """A copy of resources (hard links) with `name` damaged; returns its root."""
    root = os.path.join(work, "res")
    shutil.copytree(resources, root, copy_function=os.link)
    target = os.path.join(root, name)
    with open(target, "rb") as f:
        data = f.read()
    os.unlink(target)  # the link goes; the shipped file stays as it was
    if damage == "removed":
        return root
    if damage == "half":
        data = data[: len(data) // 2]
    else:
        with open(os.path.join(resources, other), "rb") as f:
            data = f.read()
    with open(target, "wb") as f:
        f.write(data)
    return root


def check(args, env, read, name, damage, other):
    work = tempfile.mkdtemp(prefix="quiz-bad-assets-")
    try:
        root = damaged_copy(args.resources, work, name, damage, other)
        code, output = run_demo(args.quiz, root, work, env)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    base = os.path.basename(name)
    named = base in output
    problems = []
    if code == "timeout":
        problems.append(f"no end within {LIMIT_SECONDS} s")
    elif code not in (0, 1):
        problems.append(f"exit {code}")
    if SANITIZER.search(output):
        problems.append("sanitizer report")
    # The first half of an MP3 is a shorter MP3 that plays: there is nothing to report.
    streamed_half = damage == "half" and name.endswith(".mp3")
    if name in read and not named and not streamed_half:
        problems.append("no log line names it")
    if code == 1 and not named:
        problems.append("the demo did not play through and no line says why")
    essential = code == 1 and named
    detail = ""
    if problems:
        lines = [l for l in output.splitlines() if base in l or "ERROR" in l or "error" in l or "demo" in l]
        detail = " | ".join(lines[-4:])[:400]
    return name, damage, code, problems, essential, detail


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quiz")
    parser.add_argument("resources")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--only", default="", help="damage only files whose path contains this")
    args = parser.parse_args()
    args.quiz = os.path.abspath(args.quiz)
    args.resources = os.path.abspath(args.resources)
    env = dict(os.environ)
    # The launcher runs a JVM, which handles SIGSEGV itself and keeps memory until exit.
    env.setdefault("ASAN_OPTIONS", "handle_segv=0:detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")

    files = sorted(os.path.relpath(os.path.join(d, f), args.resources)
                   for d, _, names in os.walk(args.resources) for f in names)
    base_work = tempfile.mkdtemp(prefix="quiz-bad-assets-")
    try:
        code, output = run_demo(args.quiz, args.resources, base_work, env)
        if code != 0 or SANITIZER.search(output):
            print(f"the intact game does not play the demo cleanly (exit {code}):\n{output[-2000:]}")
            return 1
        shutil.rmtree(base_work)
        base_work = tempfile.mkdtemp(prefix="quiz-bad-assets-")
        read = files_read(args.quiz, args.resources, base_work, env)
    finally:
        shutil.rmtree(base_work, ignore_errors=True)

    runs = []
    for i, name in enumerate(files):
        if args.only not in name:
            continue
        # Another file's bytes: the next shipped file of another kind.
        ext = os.path.splitext(name)[1]
        other = next((f for f in files[i + 1:] + files[:i] if os.path.splitext(f)[1] != ext), files[(i + 1) % len(files)])
        for damage in ("removed", "half", "other"):
            runs.append((name, damage, other))

    failures = 0
    essential = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for name, damage, code, problems, is_essential, detail in pool.map(lambda r: check(args, env, read, *r), runs):
            if is_essential:
                essential.add(name)
            if problems:
                failures += 1
                print(f"FAIL {name} ({damage}): {', '.join(problems)} :: {detail}")
    print(f"{len(runs)} runs over {len(runs) // 3} files ({len(read)} read by the intact demo): "
          f"{len(runs) - failures} passed, {failures} failed")
    if essential:
        print("essential (the launch stops with a line naming them): " + ", ".join(sorted(essential)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
