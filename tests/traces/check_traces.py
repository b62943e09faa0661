#!/usr/bin/env python3
"""Plays the demo and a scripted game with fixed seeds and compares what they do with the
records kept here: the traces (every log line, sound, host call, scene and dialog, in order)
and a digest of every screenshot. A change of behaviour, wanted or not, shows up here first;
when it is wanted, record again and commit the new records with the change:

  check_traces.py --quiz BUILD/quiz            compare
  check_traces.py --quiz BUILD/quiz --record   write the records anew
"""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
CASES = {
    "demo": lambda d: ["--demo", str(d / "pics"), "--games", "4", "--seed", "11"],
    "game": lambda d: ["--script", str(HERE / "game.script"), "--seed", "5"],
}


def play(quiz, name, work):
    work.mkdir()
    (work / "pics").mkdir()
    trace = work / "trace.jsonl"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QUIZ_WRITABLE_PATH")}
    env["SDL_AUDIODRIVER"] = "dummy"
    env["ASAN_OPTIONS"] = "handle_segv=0:detect_leaks=0"
    done = subprocess.run([quiz, *CASES[name](work), "--trace", str(trace), "--writable", str(work / "w")],
                          cwd=work / "pics", env=env, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"{name}: quiz exited {done.returncode}\n{done.stdout}{done.stderr}")
    folded = trace.read_text(encoding="utf-8").replace(str(work), "DIR")
    pictures = {p.name: hashlib.sha256(p.read_bytes()).hexdigest() for p in sorted((work / "pics").glob("*.png"))}
    return folded, pictures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quiz", required=True)
    parser.add_argument("--record", action="store_true")
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for name in CASES:
            trace, pictures = play(str(Path(args.quiz).resolve()), name, Path(tmp) / name)
            kept_trace = HERE / f"{name}.trace.jsonl"
            kept_pictures = HERE / f"{name}.pictures"
            listing = "".join(f"{digest}  {picture}\n" for picture, digest in pictures.items())
            if args.record:
                kept_trace.write_text(trace, encoding="utf-8")
                kept_pictures.write_text(listing, encoding="utf-8")
                print(f"{name}: recorded {trace.count(chr(10))} records and {len(pictures)} pictures")
                continue
            if not pictures:
                print(f"{name}: no screenshots were saved")
                failed = True
            old = kept_trace.read_text(encoding="utf-8").splitlines()
            new = trace.splitlines()
            if old != new:
                failed = True
                first = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
                print(f"{name}: the trace differs from {kept_trace.name} at record {first + 1} "
                      f"({len(new)} records, {len(old)} kept)")
                print(f"  kept: {old[first] if first < len(old) else '(end)'}"[:400])
                print(f"  now:  {new[first] if first < len(new) else '(end)'}"[:400])
            if listing != kept_pictures.read_text(encoding="utf-8"):
                failed = True
                print(f"{name}: the screenshots differ from {kept_pictures.name}")
            if old == new and listing == kept_pictures.read_text(encoding="utf-8"):
                print(f"{name}: {len(new)} records and {len(pictures)} pictures as kept")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
