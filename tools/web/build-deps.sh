#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, once, into a
# cache outside the build tree:
#   ${XDG_CACHE_HOME:-~/.cache}/quiz-web-deps/<key>/{include,lib}
# The key changes with the source packages' versions and with this script, so a new Debian
# upload or a changed recipe builds again and an unchanged one is reused. Prints the prefix
# on its last line. Needs root (or sudo) the first time, for the packages and the deb-src entry.
#
# Debian's emscripten has a frozen cache without ports, so SDL2 and its companions are built
# here and linked by path. Header-only libraries come from the Debian packages' include dirs.
set -euo pipefail

script="$(readlink -f "${BASH_SOURCE[0]}")"
jobs="${QUIZ_WEB_JOBS:-4}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/quiz-web-deps"
sources="$cache_root/sources"
# Source packages, and the libraries built from them.
packages=(libsdl2 libsdl2-ttf libsdl2-mixer freetype harfbuzz libpng1.6 zlib libjpeg-turbo sqlite3 pugixml)
# Build tools and the header-only libraries' Debian packages.
tools=(emscripten dpkg-dev tcl make cmake nlohmann-json3-dev rapidjson-dev libxxhash-dev)

say() { echo "build-deps: $*" >&2; }
die() { say "$*"; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_tools() {
    local missing=() p
    for p in "${tools[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A deb-src entry for every deb entry of the machine's own deb822 sources: the same URIs,
# suites, components and keys, so the sources come from where the binaries come from.
add_source_entries() {
    local list=/etc/apt/sources.list.d/quiz-web-src.sources
    if grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null ||
       grep -rqs "^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null; then
        return 0
    fi
    local entries
    entries="$(awk '
        /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) { keep = 1; print "Types: deb-src"; next } else keep = 0 }
        /^[[:space:]]*$/ { if (keep) print ""; keep = 0; next }
        keep && !/^#/ { print }
    ' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)"
    if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
        entries="$(sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list)"
        list=/etc/apt/sources.list.d/quiz-web-src.list
    fi
    [ -n "$entries" ] || die "no apt source to make a deb-src entry from"
    say "adding $list"
    printf '%s\n' "$entries" | as_root tee "$list" >/dev/null
    as_root apt-get update -qq
}

# Downloads each source package (its .dsc and tarballs) once; the .dsc names carry the versions.
fetch_sources() {
    mkdir -p "$sources"
    local p
    for p in "${packages[@]}"; do
        if ! ls "$sources/${p}_"*.dsc >/dev/null 2>&1; then
            (cd "$sources" && apt-get source --download-only -qq "$p" >&2) || die "cannot fetch the source of $p"
        fi
    done
}

# Newest .dsc of a package (an upload leaves the old one beside it).
dsc_of() { ls "$sources/${1}_"*.dsc | sort -V | tail -n 1; }

cache_key() {
    local p
    {
        for p in "${packages[@]}"; do basename "$(dsc_of "$p")"; done
        dpkg-query -W -f='${Version}\n' emscripten nlohmann-json3-dev rapidjson-dev libxxhash-dev
        cat "$script"
    } | sha256sum | cut -c1-16
}

# Unpacks a source package with Debian's patches into $work/<package>; prints the directory.
unpack() {
    local dir="$work/$1"
    rm -rf "$dir"
    dpkg-source --no-check -x "$(dsc_of "$1")" "$dir" >/dev/null 2>&1 || die "cannot unpack $1"
    echo "$dir"
}

# The game runs threads (the loading worker, the HTTP transfers), so everything it links is
# built for shared memory.
cflags=(-O2 -pthread)
cmake_flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS=-pthread" "-DCMAKE_CXX_FLAGS=-pthread")

build_zlib() {
    local src; src="$(unpack zlib)"
    local objs=() f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
        emcc "${cflags[@]}" -DHAVE_UNISTD_H -c "$src/$f.c" -o "$work/zlib-$f.o"
        objs+=("$work/zlib-$f.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_png() {
    local src; src="$(unpack libpng1.6)"
    cp "$src/scripts/pnglibconf.h.prebuilt" "$src/pnglibconf.h"
    local objs=() f
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do
        emcc "${cflags[@]}" -DPNG_ARM_NEON_OPT=0 -I"$prefix/include" -c "$src/$f.c" -o "$work/png-$f.o"
        objs+=("$work/png-$f.o")
    done
    emar rcs "$prefix/lib/libpng.a" "${objs[@]}"
    cp "$src/png.h" "$src/pngconf.h" "$src/pnglibconf.h" "$prefix/include/"
}

build_jpeg() {
    local src; src="$(unpack libjpeg-turbo)"
    emcmake cmake -S "$src" -B "$work/b-jpeg" "${cmake_flags[@]}" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF \
        -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$work/b-jpeg" -j "$jobs" --target jpeg-static >/dev/null
    cp "$work/b-jpeg/libjpeg.a" "$prefix/lib/"
    cp "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$work/b-jpeg/jconfig.h" "$prefix/include/"
}

# With zlib of its own, freetype would export a second copy of zlib's functions.
build_freetype() {
    local src; src="$(unpack freetype)"
    # Debian's freetype source keeps the upstream tarball inside when it is repacked.
    [ -f "$src/CMakeLists.txt" ] || die "freetype: no CMakeLists.txt in $src"
    emcmake cmake -S "$src" -B "$work/b-freetype" "${cmake_flags[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$work/b-freetype" -j "$jobs" >/dev/null
    cmake --install "$work/b-freetype" >/dev/null
}

build_sdl2() {
    local src; src="$(unpack libsdl2)"
    emcmake cmake -S "$src" -B "$work/b-sdl2" "${cmake_flags[@]}" -DSDL_THREADS=ON -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$work/b-sdl2" -j "$jobs" >/dev/null
    cmake --install "$work/b-sdl2" >/dev/null
}

# Text is shaped by HarfBuzz, as Debian's SDL2_ttf does it on the desktop: the same advances.
build_harfbuzz() {
    local src; src="$(unpack harfbuzz)"
    em++ "${cflags[@]}" -std=c++17 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHAVE_PTHREAD=1 \
        -I"$prefix/include/freetype2" -c "$src/src/harfbuzz.cc" -o "$work/harfbuzz.o"
    emar rcs "$prefix/lib/libharfbuzz.a" "$work/harfbuzz.o"
    mkdir -p "$prefix/include/harfbuzz"
    cp "$src"/src/hb.h "$src"/src/hb-*.h "$prefix/include/harfbuzz/"
}

build_sdl2_ttf() {
    local src; src="$(unpack libsdl2-ttf)"
    # Its CMake asks emscripten for its SDL port, which the frozen cache has not got.
    emcc "${cflags[@]}" -DTTF_USE_HARFBUZZ=1 -I"$prefix/include" -I"$prefix/include/SDL2" \
        -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" -c "$src/SDL_ttf.c" -o "$work/SDL_ttf.o"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$work/SDL_ttf.o"
    cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_sdl2_mixer() {
    local src; src="$(unpack libsdl2-mixer)"
    local objs=() f
    # WAV, MP3 through dr_mp3 and OGG through stb_vorbis: the formats the game ships.
    for f in "$src"/src/*.c "$src"/src/codecs/{music_drmp3,mp3utils,music_ogg_stb,music_wav,load_aiff,load_voc}.c; do
        local o; o="$work/mixer-$(basename "$f" .c).o"
        emcc "${cflags[@]}" -DMUSIC_WAV -DMUSIC_MP3_DRMP3 -DMUSIC_OGG -DOGG_USE_STB -I"$src/src" -I"$src/src/codecs" \
            -I"$src/include" -I"$prefix/include" -I"$prefix/include/SDL2" -c "$f" -o "$o"
        objs+=("$o")
    done
    emar rcs "$prefix/lib/libSDL2_mixer.a" "${objs[@]}"
    cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_sqlite() {
    local src; src="$(unpack sqlite3)"
    # Debian's source is the whole tree: its Makefile makes the single-file form (with tcl).
    (cd "$src" && ./configure --disable-tcl >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >/dev/null 2>&1) ||
        die "sqlite3: cannot make sqlite3.c"
    # Single-threaded: the bank opens it on the main thread only.
    emcc "${cflags[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" -o "$work/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$src/sqlite3.h" "$prefix/include/"
}

build_pugixml() {
    local src; src="$(unpack pugixml)"
    em++ "${cflags[@]}" -std=c++17 -c "$src/src/pugixml.cpp" -o "$work/pugixml.o"
    emar rcs "$prefix/lib/libpugixml.a" "$work/pugixml.o"
    cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$prefix/include/"
}

build_xxhash() {
    # Debian's header holds the implementation too.
    cp /usr/include/xxhash.h "$prefix/include/"
    printf '#define XXH_STATIC_LINKING_ONLY\n#define XXH_IMPLEMENTATION\n#include "xxhash.h"\n' > "$work/xxhash.c"
    emcc "${cflags[@]}" -I"$prefix/include" -c "$work/xxhash.c" -o "$work/xxhash.o"
    emar rcs "$prefix/lib/libxxhash.a" "$work/xxhash.o"
}

copy_headers() {
    cp -r /usr/include/nlohmann /usr/include/rapidjson "$prefix/include/"
}

main() {
    install_tools
    add_source_entries
    fetch_sources
    local key; key="$(cache_key)"
    prefix="$cache_root/$key"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    # emcc keeps its own cache of system libraries; Debian's is read-only and frozen.
    rm -rf "$prefix"
    mkdir -p "$prefix/include" "$prefix/lib"
    work="$(mktemp -d "$cache_root/work.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    local started=$SECONDS step
    for step in zlib png jpeg freetype harfbuzz sdl2 sdl2_ttf sdl2_mixer sqlite pugixml xxhash; do
        say "building $step"
        # Each step's output goes to a log, shown only when the step fails.
        if ! "build_$step" >"$work/$step.log" 2>&1; then
            tail -n 40 "$work/$step.log" >&2
            die "$step failed"
        fi
    done
    copy_headers
    touch "$prefix/.complete"
    say "built in $((SECONDS - started)) s"
    echo "$prefix"
}

main "$@"
