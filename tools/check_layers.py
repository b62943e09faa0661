#!/usr/bin/env python3
"""Checks the include rules of the layers (docs/layers.md) over the project's sources.

1. A file includes only from its own layer and the layers below it.
2. Platform headers (SDL, EGL, JNI, curl) appear only in the files that implement a
   service over them, never in a header that the layers above include.

Prints one line per fault, `path:line: what is wrong`, and exits 1 when there is any.
Usage: check_layers.py [SOURCE_ROOT]
"""
import re
import sys
from pathlib import Path

# Layer of a path: the first rule whose prefix matches (most specific first). The layers and
# what each depends on are those of docs/layers.md and CMakeLists.txt.
LAYER_OF = [
    ("framework/Singleton.h", "vorn_core"),
    ("framework/StageSingleton.h", "vorn_core"),
    ("framework/Noncopyable.h", "vorn_core"),
    ("framework/ui/Format.", "vorn_core"),
    ("framework/ui/Random.", "vorn_core"),
    ("framework/ui/StringHelpers.", "vorn_core"),
    ("framework/", "framework"),
    ("engine/", "engine"),
    ("profile/", "profile"),
    ("app/shell/", "app_shell"),
    ("host/social/", "host_social"),
    ("host/", "host"),
    ("action/fluxion/", "action_fluxion"),
    ("action/", "action"),
    ("bank/", "bank"),
    ("game/", "game"),
    ("app/", "app"),
    ("desktop/", "desktop"),
    # The page program stands where the desktop launcher does.
    ("web/", "desktop"),
]

DEPENDS = {
    "engine": [],
    "profile": ["engine"],
    "vorn_core": ["engine"],
    "app_shell": ["vorn_core"],
    "host": ["vorn_core"],
    "action_fluxion": ["engine"],
    "framework": ["app_shell", "host", "action_fluxion", "profile"],
    "action": ["framework", "action_fluxion"],
    "host_social": ["framework", "profile"],
    "bank": ["framework"],
    "game": ["action", "bank"],
    "app": ["game", "host_social"],
    # The desktop host: the launcher and the library's own loop over every layer.
    "desktop": ["app"],
}

# Platform headers and the only files that may include them: the implementations of a
# service over that platform (a header of such an implementation counts when no layer above
# includes it; rule 1 and the list below keep it so).
PLATFORM = [
    ("SDL", re.compile(r"^(SDL2?/|SDL[_.]|SDL$)"), [
        "engine/backend/Sdl", "engine/text/SdlFontFace", "engine/audio/SdlAudioOutput",
    ]),
    ("EGL", re.compile(r"^EGL/"), ["engine/backend/Egl"]),
    ("JNI", re.compile(r"^jni\.h$"), [
        "engine/platform/JniHelper", "host/Jni", "host/HostEntryPoints", "host/NativeUtils.cpp",
        "host/HandleRegistry", "host/HostCallFunc", "host/HostCalls", "host/FaceBookCallBack",
        "host/ImagePickerCallBack", "host/StartAppCallBack", "app/StartupHook.cpp", "desktop/launcher/",
        "desktop/runner/HostMessagesJni.cpp", "host/JsHostBridge",
    ]),
    ("curl", re.compile(r"^curl/"), ["engine/network/Curl"]),
    ("emscripten", re.compile(r"^emscripten[/.]"), [
        "engine/backend/Web", "engine/network/Fetch", "engine/text/WebNormalizer", "host/JsHostBridge", "web/",
    ]),
]

FOLDERS = ["engine", "framework", "profile", "app", "host", "action", "bank", "game", "desktop", "web"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(relative):
    for prefix, layer in LAYER_OF:
        if relative.startswith(prefix):
            return layer
    return None


def below(layer):
    """Every layer `layer` may include from, itself included."""
    seen, todo = {layer}, [layer]
    while todo:
        for dep in DEPENDS[todo.pop()]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def includes_of(root, path):
    """(line number, bracket, target) of each include of a file."""
    found = []
    for number, text in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(text)
        if match:
            found.append((number, match.group(1), match.group(2)))
    return found


def platforms_brought(root, target, includes, memo, active=()):
    """Platform names a project header brings with it, through what it includes in turn."""
    if target in memo:
        return memo[target]
    if target in active:
        return set()
    brought = set()
    for _, bracket, inner in includes.get(target, []):
        if bracket == "<":
            brought.update(name for name, pattern, _ in PLATFORM if pattern.match(inner))
        elif inner in includes:
            brought.update(platforms_brought(root, inner, includes, memo, active + (target,)))
    memo[target] = brought
    return brought


def owns(relative, name):
    return any(relative.startswith(o) for n, _, owners in PLATFORM if n == name for o in owners)


def check_file(root, relative, includes, memo, faults):
    own = layer_of(relative)
    allowed = below(own) if own else None
    for number, bracket, target in includes[relative]:
        if bracket == '"' and target in includes:
            target_layer = layer_of(target)
            if own and target_layer and target_layer not in allowed:
                faults.append(f"{relative}:{number}: {own} includes {target} of {target_layer}, a layer above it")
            for name in sorted(platforms_brought(root, target, includes, memo)):
                if not owns(relative, name):
                    faults.append(f"{relative}:{number}: {target} brings {name} headers outside their implementation files")
        for name, pattern, _ in PLATFORM:
            if bracket == "<" and pattern.match(target) and not owns(relative, name):
                faults.append(f"{relative}:{number}: {name} header <{target}> outside its implementation files")


def main(argv):
    root = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[1])
    includes = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                includes[path.relative_to(root).as_posix()] = includes_of(root, path)
    faults, memo = [], {}
    for relative in includes:
        check_file(root, relative, includes, memo, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} faults")
        return 1
    print(f"check_layers: {len(includes)} files, every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
