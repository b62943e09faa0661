"""The scramble tool: the data-file scrambling applied to a file, its own inverse, the
first ten bytes left as they are."""

import os
import subprocess
import tempfile
import unittest

SCRAMBLE = os.environ.get("QUIZ_SCRAMBLE", "")


@unittest.skipUnless(SCRAMBLE, "run through CTest (needs the built tool)")
class ScrambleToolTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_tool(self, *args):
        return subprocess.run([SCRAMBLE, *args], capture_output=True, text=True)

    def test_scrambles_from_byte_ten_and_undoes_itself(self):
        for size in (0, 10, 11, 26, 4096 + 3):
            with self.subTest(size=size):
                data = bytes((i * 7 + 3) % 256 for i in range(size))
                self.write("in", data)
                self.assertEqual(self.run_tool(self.path("in"), self.path("once")).returncode, 0)
                self.assertEqual(self.run_tool(self.path("once"), self.path("twice")).returncode, 0)
                once = self.read("once")
                self.assertEqual(len(once), size)
                self.assertEqual(once[:10], data[:10])
                if size > 10:
                    self.assertNotEqual(once[10:], data[10:])
                    # The key repeats every 16 bytes.
                    mask = bytes(a ^ b for a, b in zip(once[10:], data[10:]))
                    self.assertEqual(mask[16:32], mask[:16][: len(mask[16:32])])
                self.assertEqual(self.read("twice"), data)

    def test_failures_exit_non_zero_and_leave_no_output(self):
        missing = self.run_tool(self.path("absent"), self.path("out"))
        self.assertEqual(missing.returncode, 1)
        self.assertIn("cannot read", missing.stderr)
        self.assertFalse(os.path.exists(self.path("out")))

        self.write("in", b"0123456789abcdef")
        unwritable = self.run_tool(self.path("in"), self.path("no/such/dir/out"))
        self.assertEqual(unwritable.returncode, 1)
        self.assertIn("cannot write", unwritable.stderr)

        self.assertEqual(self.run_tool(self.path("in")).returncode, 2)


if __name__ == "__main__":
    unittest.main()
