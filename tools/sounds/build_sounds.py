#!/usr/bin/env python3
"""Makes the game's sounds (MP3) from the recipes in assets/sounds/.

    build_sounds.py --recipes assets/sounds --out Resources --work build/sounds-work
    build_sounds.py --recipes assets/sounds --list      # the files it makes, one a line

Incremental: each output's recipe (its line or section, the bed under it, the shared
settings and this tool's own code) is hashed; a file is made again only when that hash
changed or the file is missing. The hashes are kept in WORK/manifest.json. Files that a
recipe no longer names are deleted. Up-to-date files are touched so that make sees them
newer than the recipe files.

Every step is one run of espeak-ng, sox or lame on a shared pool of threads. The effects
and voices go in four rounds (notes and spoken lines; effect tracks; effects levelled;
lines mixed over their beds), while the music, the longest, goes through its own rounds
beside them.
"""

import argparse
import concurrent.futures
import dataclasses
import hashlib
import json
import os
import shutil
import sys
import tempfile
import time
from typing import Callable, Dict, List

sys.dont_write_bytecode = True  # the build never writes into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import Effect, Music, RecipeError, Recipes, Voice, read_all  # noqa: E402
from level import Level  # noqa: E402
from render import BuildError, Renderer, find_tools, LOOP_TAIL  # noqa: E402

MANIFEST = "manifest.json"
LEVELS = "levels.tsv"


def _tool_digest() -> str:
    h = hashlib.sha256()
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(here)):
        if name.endswith(".py"):
            with open(os.path.join(here, name), "rb") as f:
                h.update(name.encode() + b"\0" + f.read())
    return h.hexdigest()


def recipe_hashes(recipes: Recipes) -> Dict[str, str]:
    """Output file -> hash of everything that decides its content."""
    common = {"tool": _tool_digest(), "settings": dataclasses.asdict(recipes.settings)}

    def digest(part) -> str:
        text = json.dumps({**common, "recipe": part}, sort_keys=True, ensure_ascii=False)
        return hashlib.sha256(text.encode("utf-8")).hexdigest()

    hashes = {}
    for v in recipes.voices:
        bed = dataclasses.asdict(recipes.effects[v.bed]) if v.bed else None
        hashes[v.file] = digest({"voice": dataclasses.asdict(v), "bed": bed})
    for e in recipes.effects.values():
        if e.file:
            hashes[e.file] = digest({"effect": dataclasses.asdict(e)})
    for m in recipes.music:
        hashes[m.file] = digest({"music": dataclasses.asdict(m)})
    return hashes


def _run_all(pool: concurrent.futures.Executor, jobs: List[Callable[[], object]]) -> list:
    """Runs the jobs in parallel; the first failure is raised once all have stopped."""
    futures = [pool.submit(j) for j in jobs]
    concurrent.futures.wait(futures)
    return [f.result() for f in futures]


class Build:
    def __init__(self, recipes: Recipes, out_dir: str, work_dir: str, jobs: int):
        self.recipes = recipes
        self.out_dir = out_dir
        self.work_dir = work_dir
        self.jobs = jobs
        self.levels: Dict[str, Level] = {}  # output made in this run -> the MP3's level

    def out(self, file: str) -> str:
        return os.path.join(self.out_dir, *file.split("/"))

    def run(self) -> int:
        started = time.monotonic()
        os.makedirs(self.work_dir, exist_ok=True)
        manifest = self._read_manifest()
        hashes = recipe_hashes(self.recipes)
        dropped = self._remove_dropped(manifest, hashes)
        stale = [f for f in self.recipes.outputs()
                 if manifest.get(f) != hashes[f] or not os.path.isfile(self.out(f))]
        if stale:
            renderer = Renderer(find_tools(), self.recipes.settings)
            tmp = tempfile.mkdtemp(prefix="run-", dir=self.work_dir)
            try:
                self._make(renderer, set(stale), tmp)
            finally:
                shutil.rmtree(tmp, ignore_errors=True)
            for f in stale:
                manifest[f] = hashes[f]
            self._write_levels()
        if stale or dropped:
            self._write_manifest(manifest)
        now = time.time()
        for f in self.recipes.outputs():
            os.utime(self.out(f), (now, now))
        self._report(stale, time.monotonic() - started)
        return 0

    # --- making ----------------------------------------------------------------------

    def _make(self, r: Renderer, stale: set, tmp: str) -> None:
        voices = [v for v in self.recipes.voices if v.file in stale]
        beds = {v.bed for v in voices if v.bed}
        effects = [e for e in self.recipes.effects.values() if e.file in stale or e.name in beds]
        music = [m for m in self.recipes.music if m.file in stale]
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool, \
                concurrent.futures.ThreadPoolExecutor(1) as conductor:
            # The music takes longest; its own steps run beside those of the other sounds.
            music_done = conductor.submit(self._make_music, pool, r, music, tmp)
            self._make_effects_and_voices(pool, r, effects, voices, stale, beds, tmp)
            music_done.result()

    def _make_effects_and_voices(self, pool, r: Renderer, effects: List[Effect],
                                 voices: List[Voice], stale: set, beds: set, tmp: str) -> None:
        def path(*parts) -> str:
            return os.path.join(tmp, "-".join(str(p) for p in parts) + ".wav")

        # Round 1: the notes of every effect, each line spoken and levelled.
        plans = {e.name: r.lanes(e.track.notes) for e in effects}
        jobs = [lambda v=v, j=j: self._speak(r, v, tmp, path("voice", j))
                for j, v in enumerate(voices)]
        for e in effects:
            jobs += self._note_jobs(r, plans[e.name], lambda l, i, n=e.name: path("fx", n, l, i))
        spoken = _run_all(pool, jobs)[:len(voices)]  # the lines' levels, in voice order

        # Round 2: the lanes and the tracks of the effects.
        _run_all(pool, [lambda e=e: self._track(r, e.track, plans[e.name],
                                                lambda l, i, n=e.name: path("fx", n, l, i),
                                                path("fx", e.name)) for e in effects])

        # Round 3: effects levelled, as files of their own and as beds.
        _run_all(pool, [lambda e=e: self._finish_effect(r, e, e.file in stale, e.name in beds,
                                                        path("fx", e.name)) for e in effects])

        # Round 4: the lines over their beds, levelled and encoded.
        _run_all(pool, [lambda v=v, j=j: self._finish_voice(r, v, spoken[j], path("voice", j), path)
                        for j, v in enumerate(voices)])

    def _make_music(self, pool, r: Renderer, music: List[Music], tmp: str) -> None:
        for k, m in enumerate(music):
            work = os.path.join(tmp, f"music{k}")
            os.makedirs(work, exist_ok=True)

            def path(*parts) -> str:
                return os.path.join(work, "-".join(str(p) for p in parts) + ".wav")

            plans = [r.lanes(t.notes) for t in m.tracks]
            jobs = []
            for t, plan in enumerate(plans):
                jobs += self._note_jobs(r, plan, lambda l, i, t=t: path("note", t, l, i))
            _run_all(pool, jobs)
            # Every layer as long as the loop plus the tail that is folded back.
            _run_all(pool, [lambda t=t, track=track: self._track(
                r, track, plans[t], lambda l, i: path("note", t, l, i), path("layer", t),
                length=m.length + LOOP_TAIL, stereo=True) for t, track in enumerate(m.tracks)])
            folded = path("folded")
            r.loop(m.length, [path("layer", t) for t in range(len(m.tracks))], m.chain, work,
                   folded)
            final = path("final")
            r.normalise(folded, final, bits=16)
            self.levels[m.file] = r.encode(final, 2, self.out(m.file))

    @staticmethod
    def _note_jobs(r: Renderer, plan, note_path) -> List[Callable[[], None]]:
        return [lambda n=n, g=g, p=note_path(l, i): r.note(n, g, p)
                for l, lane in enumerate(plan) for i, (n, g) in enumerate(lane)]

    @staticmethod
    def _track(r: Renderer, track, plan, note_path, out: str, **kw) -> None:
        lanes = []
        for l, lane in enumerate(plan):
            lane_file = f"{out[:-4]}-lane{l}.wav"
            r.concat([note_path(l, i) for i in range(len(lane))], lane_file)
            lanes.append(lane_file)
        r.track(track, lanes, out, **kw)

    def _speak(self, r: Renderer, v: Voice, tmp: str, out: str):
        delay = self.recipes.effects[v.bed].voice_at if v.bed else 0.0
        spoken = out + ".spoken.wav"
        r.speak(v.text, tmp, spoken, delay)
        return r.normalise(spoken, out)

    def _finish_effect(self, r: Renderer, e: Effect, as_file: bool, as_bed: bool,
                       track: str) -> None:
        lvl = r.level(track)
        if as_file:
            final = track[:-4] + "-final.wav"
            r.normalise(track, final, bits=16, measured=lvl)
            self.levels[e.file] = r.encode(final, 1, self.out(e.file))
        if as_bed:
            r.normalise(track, track[:-4] + "-levelled.wav", measured=lvl)

    def _finish_voice(self, r: Renderer, v: Voice, spoken_level, spoken: str, path) -> None:
        mixed = spoken
        if v.bed:
            bed = self.recipes.effects[v.bed]
            bed_file = path("fx", bed.name)[:-4] + "-levelled.wav"
            if bed.fit:
                fitted = spoken[:-4] + "-bed.wav"
                r.fit(bed_file, spoken_level.seconds, fitted)
                bed_file = fitted
            mixed = spoken[:-4] + "-mixed.wav"
            r.mix([(spoken, 0.0), (bed_file, bed.level)], mixed)
        final = spoken[:-4] + "-final.wav"
        r.normalise(mixed, final, bits=16, measured=None if v.bed else spoken_level)
        self.levels[v.file] = r.encode(final, 1, self.out(v.file))

    # --- bookkeeping -----------------------------------------------------------------

    def _read_manifest(self) -> Dict[str, str]:
        try:
            with open(os.path.join(self.work_dir, MANIFEST), encoding="utf-8") as f:
                data = json.load(f)
            return {str(k): str(v) for k, v in data.items()} if isinstance(data, dict) else {}
        except (OSError, ValueError):
            return {}

    def _write_manifest(self, manifest: Dict[str, str]) -> None:
        path = os.path.join(self.work_dir, MANIFEST)
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump(manifest, f, indent=1, sort_keys=True)
        os.replace(path + ".part", path)

    def _remove_dropped(self, manifest: Dict[str, str], hashes: Dict[str, str]) -> List[str]:
        """Deletes the files made before that no recipe names any more."""
        dropped = [f for f in manifest if f not in hashes]
        for f in dropped:
            try:
                os.remove(self.out(f))
            except FileNotFoundError:
                pass
            del manifest[f]
        return dropped

    def _write_levels(self) -> None:
        """Appends the figures of the files made in this run to WORK/levels.tsv, one line
        per file (the latest line of a file counts)."""
        path = os.path.join(self.work_dir, LEVELS)
        rows = {}
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                for line in f.read().splitlines()[1:]:
                    rows[line.split("\t", 1)[0]] = line
        for file, lvl in self.levels.items():
            rows[file] = "\t".join([file, f"{lvl.rms:.2f}", f"{lvl.peak:.2f}",
                                    f"{lvl.seconds:.3f}", f"{lvl.active:.2f}"])
        with open(path, "w", encoding="utf-8") as f:
            f.write("file\trms_db\tpeak_dbfs\tseconds\tactive\n")
            for file in sorted(rows):
                f.write(rows[file] + "\n")

    def _report(self, made: List[str], seconds: float) -> None:
        total = len(self.recipes.outputs())
        line = f"sounds: {len(made)} of {total} files made in {seconds:.1f} s"
        if self.levels:
            rms = [l.rms for l in self.levels.values()]
            peak = max(l.peak for l in self.levels.values())
            line += (f"; level {min(rms):.1f} .. {max(rms):.1f} dB "
                     f"(target {self.recipes.settings.target:g}), peaks <= {peak:.1f} dBFS")
        print(line, flush=True)


def main(argv: List[str]) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--recipes", required=True, help="the folder of the recipe files")
    ap.add_argument("--out", help="the resources folder the MP3 files go to")
    ap.add_argument("--work", help="folder for the manifest and temporary files")
    ap.add_argument("--list", action="store_true", help="print the files made, one a line")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args(argv)
    try:
        recipes = read_all(args.recipes)
        if args.list:
            print("\n".join(recipes.outputs()))
            return 0
        if not args.out or not args.work:
            ap.error("--out and --work are needed to build")
        return Build(recipes, args.out, args.work, max(1, args.jobs)).run()
    except (RecipeError, BuildError) as e:
        print(f"sounds: error: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
