#!/usr/bin/env bash
# The web part of ./test: builds the page program (build-web/, Release) with the native
# build's Resources/, takes the native EGL capture of the welcome screen, and runs
# web/test/web-tests.mjs in headless Chromium against a server it starts on 127.0.0.1.
# Installs what only this step needs: emscripten and chromium (Debian), puppeteer-core (npm ci).
#   tools/web/test-web.sh NATIVE_BUILD_DIR [--figures]
# Takes about 15 s once built; the first run also builds the libraries (about 3 min) and the
# program (about 3 min with 4 jobs).
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:?usage: test-web.sh NATIVE_BUILD_DIR [--figures]}"
shift

source tools/setup.sh
QUIZ_PACKAGES=(emscripten chromium nodejs)
quiz_install_packages
command -v npm >/dev/null || { QUIZ_PACKAGES=(npm); quiz_install_packages; }

jobs="${QUIZ_WEB_JOBS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# What the page is compared with: the welcome screen, settled, the first question (the script
# shoots question.png into the current directory) and a scripted game's trace.
"$native/quiz" --headless --frames 300 --seed 1 --size 960x640 --screenshot "$work/welcome.png" \
    --writable "$work/writable-welcome" >/dev/null
quiz="$(readlink -f "$native/quiz")"
(cd "$work" && "$quiz" --headless --script "$OLDPWD/web/test/question.script" --seed 3 \
    --size 960x640 --writable "$work/writable-question" >/dev/null)
"$native/quiz" --headless --script web/test/game.script --seed 3 --trace "$work/game-trace.jsonl" \
    --writable "$work/writable-game" >/dev/null

deps="$(tools/web/build-deps.sh | tail -n 1)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUIZ_WEB_DEPS="$deps" \
        -DQUIZ_WEB_RESOURCES="$(readlink -f "$native")/Resources" >/dev/null
cmake --build build-web -j "$jobs" --target quiz >/dev/null

if [ ! -d web/node_modules/puppeteer-core ] || [ web/package-lock.json -nt web/node_modules ]; then
    (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi
# The page posts a score to the reference service, which the test starts.
QUIZ_SCORE_SERVICE="$(readlink -f "$native/tools/score-service/score-service")" \
    timeout 300 node web/test/web-tests.mjs build-web/site "$work" "$@"
