#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 (./run web):
#   1. Resources/ through a native build (build-run/, as ./run makes it: the asset tools run
#      natively),
#   2. the libraries from Debian's sources (tools/web/build-deps.sh, cached outside the tree),
#   3. the page program with emcc into build-web/site/,
#   4. web/serve.py on 127.0.0.1 with the headers the page needs; it prints the address.
# Options: --build-only (no server), --port N (default 8080; 0 picks a free one),
# --service URL (the score service the page reaches on its own origin; its credentials come
# from QUIZ_SERVICE_USER and QUIZ_SERVICE_PASS here, never into the page).
set -euo pipefail
cd "$(dirname "$0")/../.."

serve=1
port=8080
service=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    --service) service=(--service "$2"); shift ;;
    *) echo "run web: unknown option $1 (--build-only, --port N, --service URL)" >&2; exit 2 ;;
    esac
    shift
done

source tools/setup.sh
quiz_install_packages
jobs="${QUIZ_WEB_JOBS:-4}"
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DQUIZ_SANITIZE=OFF -DQUIZ_BUILD_TESTS=OFF \
      -DQUIZ_BUILD_BENCH=OFF >/dev/null
cmake --build build-run -j "$jobs" --target resources >/dev/null

deps="$(tools/web/build-deps.sh | tail -n 1)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUIZ_WEB_DEPS="$deps" \
        -DQUIZ_WEB_RESOURCES="$PWD/build-run/Resources" >/dev/null
cmake --build build-web -j "$jobs" --target quiz
ls -l build-web/site/
[ "$serve" = 1 ] || exit 0
exec python3 web/serve.py build-web/site "$port" "${service[@]}"
