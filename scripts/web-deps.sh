#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite for the web from Debian's source packages into a cache folder outside
# the checkout, one folder per library version, and prints a folder of links to the ones in use (sdl2,
# bullet, sqlite).
# A library is rebuilt only when its folder is missing. The cache lives in $HARBOUR_WEB_CACHE, or
# harbour-web under $XDG_CACHE_HOME (~/.cache by default).
set -euo pipefail

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cache="${HARBOUR_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/harbour-web}"
em_version="$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"')"
jobs="$(nproc)"
mkdir -p "$cache"

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

# Unpacks a Debian source package into a fresh scratch folder and prints the unpacked tree.
fetch_source() {
  local package="$1" work="$2"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -q "$package" >/dev/null 2>&1) || {
    echo "web-deps: apt-get source $package failed (is there a deb-src entry? run scripts/setup.sh)" >&2
    exit 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs the CMake project of a source package into a prefix; the remaining
# arguments are its options.
build_with_cmake() {
  local package="$1" prefix="$2" work="$cache/work-$1" tree
  shift 2
  tree="$(fetch_source "$package" "$work")"
  emcmake cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$work/build" -j "$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
}

build_sdl2() {
  build_with_cmake libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_bullet() {
  build_with_cmake bullet "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DINSTALL_CMAKE_FILES=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
}

build_sqlite() {
  local prefix="$1" work="$cache/work-sqlite" tree
  tree="$(fetch_source sqlite3 "$work")"
  mkdir -p "$work/build"
  (cd "$work/build" && "$tree/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -c "$work/build/sqlite3.c" -o "$work/build/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL
  emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3.o"
  cp "$work/build/sqlite3.h" "$prefix/include/"
  rm -rf "$work"
}

# Each library goes into its own folder named after the emscripten and package versions and a digest of
# the steps that build it, so that changed build options rebuild it too.
prefix="$cache/em-$em_version"
links="$(mktemp -d "$cache/links-XXXXXX")"
mkdir -p "$prefix"
for entry in sdl2:libsdl2 bullet:bullet sqlite:sqlite3; do
  name="${entry%%:*}" package="${entry#*:}"
  version="$(source_version "$package")"
  if [ -z "$version" ]; then
    echo "web-deps: no source package $package (is there a deb-src entry? run scripts/setup.sh)" >&2
    exit 1
  fi
  recipe="$(declare -f "build_$name" build_with_cmake fetch_source | md5sum | cut -c1-8)"
  target="$prefix/$name-$version-$recipe"
  if [ ! -f "$target/.done" ]; then
    echo "web-deps: building $name $version for the web (once; kept in $target)" >&2
    rm -rf "$target"
    "build_$name" "$target"
    touch "$target/.done"
  fi
  ln -s "$target" "$links/$name"
done
# Swapped in whole so that a build reading the links never sees half of them.
rm -rf "$prefix/current"
mv -T "$links" "$prefix/current"
echo "$prefix/current"
