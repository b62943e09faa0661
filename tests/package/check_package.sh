#!/usr/bin/env bash
# Builds the Debian packages (Release, in build-pkg/), checks their contents and metadata,
# runs lintian and desktop-file-validate on them, then installs the game with apt-get, plays
# the installed `quiz` from another directory as an unprivileged user, checks the score
# service's package the same way (its user, its credentials file, the binary answering), and
# removes both, leaving the machine as it was. Needs root or sudo (apt-get install).
# Exits non-zero, with the reason, at the first check that fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${QUIZ_PACKAGE_BUILD_DIR:-$root/build-pkg}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() { echo "package check: FAILED: $*" >&2; exit 1; }
step() { echo "package check: $*"; }

work=$(mktemp -d /tmp/quiz-package-XXXXXX)
player=""
installed=()
cleanup() {
    set +e
    for p in "${installed[@]}"; do $sudo apt-get purge -y -qq "$p" >/dev/null 2>&1; done
    if [ -n "$player" ]; then $sudo userdel -r "$player" >/dev/null 2>&1; fi
    getent passwd quiz-score >/dev/null && ! dpkg -s quiz-score-service >/dev/null 2>&1 &&
        [ "${made_service_user:-0}" = 1 ] && $sudo userdel quiz-score >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

for p in quiz quiz-score-service; do
    if dpkg -s "$p" >/dev/null 2>&1; then fail "$p is installed on this machine already; remove it first"; fi
done

step "building the packages in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_TESTS=OFF -DQUIZ_BUILD_BENCH=OFF \
      -DQUIZ_SANITIZE=OFF -DCMAKE_INSTALL_PREFIX=/usr >"$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; fail "build"; }
rm -f "$build"/packages/*.deb
cmake --build "$build" --target package >"$work/package.log" 2>&1 || { tail -30 "$work/package.log"; fail "cpack"; }
version=$("$build/quiz" --version | sed 's/^quiz //')
game_deb="$build/packages/quiz_${version}_amd64.deb"
service_deb="$build/packages/quiz-score-service_${version}_amd64.deb"
[ -f "$game_deb" ] || fail "no $game_deb"
[ -f "$service_deb" ] || fail "no $service_deb"
cp "$game_deb" "$service_deb" "$work/"
game_deb="$work/$(basename "$game_deb")"
service_deb="$work/$(basename "$service_deb")"
chmod 755 "$work"; chmod 644 "$work"/*.deb

step "contents and metadata"
dpkg-deb --contents "$game_deb" >"$work/game.contents"
for path in ./usr/bin/quiz ./usr/games/quiz ./usr/lib/x86_64-linux-gnu/quiz/libquiz.so ./usr/share/quiz/quiz-host.jar \
            ./usr/share/quiz/Resources/db ./usr/share/applications/quiz.desktop \
            ./usr/share/icons/hicolor/scalable/apps/quiz.svg ./usr/share/icons/hicolor/256x256/apps/quiz.png \
            ./usr/share/man/man6/quiz.6.gz ./usr/share/doc/quiz/copyright ./usr/share/doc/quiz/changelog.gz; do
    grep -q " $path\( \|$\)" "$work/game.contents" || fail "the game's package lacks $path"
done
depends=$(dpkg-deb --field "$game_deb" Depends)
for dep in openjdk-17-jre-headless libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libegl1 libgles2 libsqlite3-0 \
           libcurl4 fonts-dejavu-core; do
    grep -q "$dep" <<<"$depends" || fail "the game's Depends lacks $dep: $depends"
done
[ "$(dpkg-deb --field "$game_deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb --contents "$service_deb" >"$work/service.contents"
for path in ./usr/lib/quiz-score-service/score-service ./lib/systemd/system/quiz-score-service.service \
            ./usr/share/doc/quiz-score-service/copyright; do
    grep -q " $path\( \|$\)" "$work/service.contents" || fail "the service's package lacks $path"
done
grep -q "libsqlite3-0" <<<"$(dpkg-deb --field "$service_deb" Depends)" || fail "the service's Depends lacks libsqlite3-0"
echo "  quiz: $(stat -c %s "$game_deb") bytes; Depends: $depends"
echo "  quiz-score-service: $(stat -c %s "$service_deb") bytes; Depends: $(dpkg-deb --field "$service_deb" Depends)"

step "desktop entry"
desktop-file-validate desktop/package/quiz.desktop || fail "desktop-file-validate"

step "lintian"
# lintian would rather not run as root; it reads the packages only.
lint_user=""
if [ "$(id -u)" -eq 0 ]; then
    lint_user=quizlint$$
    useradd -r -M "$lint_user"
    player_lint() { runuser -u "$lint_user" -- "$@"; }
else
    player_lint() { "$@"; }
fi
set +e
player_lint lintian --fail-on error "$game_deb" "$service_deb" >"$work/lintian.log" 2>&1
lint_rc=$?
set -e
[ -n "$lint_user" ] && userdel "$lint_user"
cat "$work/lintian.log"
[ $lint_rc -eq 0 ] || fail "lintian reports errors"

step "installing the game"
before=$(dpkg-query -W -f='${Package}\n' | sort)
installed+=(quiz)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$game_deb" >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log"; fail "apt-get install $game_deb"; }
[ "$(quiz --version)" = "quiz $version" ] || fail "the installed quiz --version says '$(quiz --version)'"

step "playing the installed game as an unprivileged user, from another directory"
if [ "$(id -u)" -eq 0 ]; then
    player=quizplay$$
    useradd -m -d "$work/home" "$player"
    as_player() { runuser -u "$player" -- env HOME="$work/home" "$@"; }
else
    mkdir -p "$work/home"
    as_player() { env HOME="$work/home" "$@"; }
fi
mkdir -p "$work/elsewhere"; chmod 777 "$work/elsewhere"
(cd "$work/elsewhere" && as_player env -u QUIZ_WRITABLE_PATH -u QUIZ_RESOURCES -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy \
    quiz --demo "$work/elsewhere/demo" --games 1) >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; fail "the installed demo"; }
cat "$work/demo.log"
[ -f "$work/elsewhere/demo/question.png" ] || fail "the installed demo saved no question screenshot"
[ -f "$work/home/.local/share/quiz/quiz.log" ] || fail "the installed game wrote no quiz.log in ~/.local/share/quiz"

step "installing the score service"
getent passwd quiz-score >/dev/null || made_service_user=1
installed+=(quiz-score-service)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$service_deb" >"$work/install-service.log" 2>&1 ||
    { tail -20 "$work/install-service.log"; fail "apt-get install $service_deb"; }
env_file=/etc/quiz-score-service/environment
getent passwd quiz-score >/dev/null || fail "no quiz-score user"
[ "$($sudo stat -c '%U:%G %a' "$env_file")" = "root:quiz-score 640" ] ||
    fail "$env_file is $($sudo stat -c '%U:%G %a' "$env_file"), not root:quiz-score 640"
# The unit, now that the program it names is there.
systemd-analyze verify /lib/systemd/system/quiz-score-service.service >"$work/unit.log" 2>&1 ||
    { cat "$work/unit.log"; fail "systemd-analyze verify"; }
$sudo grep -q '^QUIZ_SERVICE_PASS=[0-9a-f]\{48\}$' "$env_file" || fail "$env_file has no fresh password"
[ "$($sudo stat -c '%U %a' /var/lib/quiz-score-service)" = "quiz-score 750" ] || fail "/var/lib/quiz-score-service"
# The unit's command, as its user with its environment file (no systemd runs here).
$sudo runuser -u quiz-score -- bash -c "set -a; . $env_file; exec /usr/lib/quiz-score-service/score-service \
    --host 127.0.0.1 --port 0 --lifetime 1" >"$work/service.log" 2>&1 ||
    { cat "$work/service.log"; fail "the installed score service"; }
grep -q "score-service listening on 127.0.0.1:" "$work/service.log" || { cat "$work/service.log"; fail "no listening line"; }
[ -f /var/lib/quiz-score-service/scores.db ] || fail "the service made no database under /var/lib/quiz-score-service"

step "removing both packages"
$sudo apt-get purge -y -qq quiz quiz-score-service >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt-get purge"; }
installed=()
[ ! -e /usr/bin/quiz ] && [ ! -e /usr/share/quiz ] || fail "the purge left the game's files"
[ ! -e "$env_file" ] && [ ! -e /var/lib/quiz-score-service ] || fail "the purge left the service's files"
[ "${made_service_user:-0}" = 1 ] && $sudo userdel quiz-score
after=$(dpkg-query -W -f='${Package}\n' | sort)
[ "$before" = "$after" ] || fail "the machine's packages changed: $(diff <(echo "$before") <(echo "$after") | tail -5)"
echo "package check: passed (quiz $version)"
