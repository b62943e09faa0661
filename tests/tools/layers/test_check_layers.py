"""The layer check over small trees: an include from a layer above, a platform header outside
its implementation, and one brought in through a project header, each reported."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[3] / "tools" / "check_layers.py"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        code, out = run({
            "engine/base/Ref.h": "#pragma once\n",
            "framework/scene/Scene.h": '#include "engine/base/Ref.h"\n',
            "engine/text/SdlFontFace.cpp": "#include <SDL2/SDL_ttf.h>\n",
            "engine/backend/WebBackend.cpp": "#include <emscripten/html5.h>\n",
            "web/main.cpp": '#include <emscripten/emscripten.h>\n#include "framework/scene/Scene.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_faults_are_reported_with_their_line(self):
        cases = [
            ({"engine/base/Ref.h": '#pragma once\n#include "game/GameLayer.h"\n', "game/GameLayer.h": ""},
             "engine/base/Ref.h:2: engine includes game/GameLayer.h of game, a layer above it"),
            ({"framework/ui/Button.cpp": "#include <SDL.h>\n"},
             "framework/ui/Button.cpp:1: SDL header <SDL.h> outside its implementation files"),
            ({"engine/network/HttpClient.h": "#include <curl/curl.h>\n"},
             "engine/network/HttpClient.h:1: curl header <curl/curl.h> outside its implementation files"),
            ({"host/Bridge.h": "#include <jni.h>\n", "game/Hub.cpp": '#include "host/Bridge.h"\n'},
             "game/Hub.cpp:1: host/Bridge.h brings JNI headers outside their implementation files"),
            ({"engine/base/Log.cpp": "#include <emscripten/emscripten.h>\n"},
             "engine/base/Log.cpp:1: emscripten header <emscripten/emscripten.h> outside its implementation files"),
            ({"engine/base/Ref.h": '#pragma once\n#include "web/ScriptedPage.h"\n', "web/ScriptedPage.h": ""},
             "engine/base/Ref.h:2: engine includes web/ScriptedPage.h of desktop, a layer above it"),
        ]
        for files, fault in cases:
            with self.subTest(fault=fault):
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)


if __name__ == "__main__":
    unittest.main()
