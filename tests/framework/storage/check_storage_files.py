"""Independent check of a storage's two files: both must parse as property lists
(plistlib), and "d1".."d4" of the digest must be XXH32 of the data file's bytes with the
given seeds (python3-xxhash), whose seed-0 value must agree with the xxhsum tool.

usage: check_storage_files.py DATA DIGEST SEED1 SEED2 SEED3 SEED4
Prints one line per check and exits 0 only when all pass.
"""
import plistlib
import subprocess
import sys

import xxhash


def main():
    data_path, digest_path = sys.argv[1], sys.argv[2]
    seeds = [int(s) for s in sys.argv[3:7]]
    raw = open(data_path, "rb").read()
    with open(data_path, "rb") as f:
        data = plistlib.load(f)
    with open(digest_path, "rb") as f:
        digest = plistlib.load(f)
    ok = isinstance(data, dict) and isinstance(digest, dict)
    print("plists:", "ok" if ok else "not dictionaries")

    tool = subprocess.run(["xxhsum", "-H32", data_path], capture_output=True, text=True, check=True)
    tool_hash = int(tool.stdout.split()[0], 16)
    same = tool_hash == xxhash.xxh32(raw, seed=0).intdigest()
    print("xxhsum agrees:", same)
    ok = ok and same

    if digest.get("d0") != 101:
        print("d0:", digest.get("d0"))
        ok = False
    for index, seed in enumerate(seeds, start=1):
        stored = digest.get("d%d" % index)
        expected = xxhash.xxh32(raw, seed=seed).intdigest()
        match = isinstance(stored, int) and (stored & 0xFFFFFFFF) == expected
        print("d%d:" % index, "ok" if match else "stored %r, expected %d" % (stored, expected))
        ok = ok and match
    # The data file's content as the reader sees it, for the caller to compare.
    print("keys:", ",".join(sorted(data)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
