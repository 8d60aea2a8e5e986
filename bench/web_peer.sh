#!/usr/bin/env bash
# Builds the peer the browser benchmark measures the game's start against: "guess", the code-breaking game of
# Simon Tatham's Portable Puzzle Collection, from Debian's source package with the same Emscripten at -Oz, and
# the collection's own page for it. Nothing of it is kept in the project: the source is fetched from Debian's
# archive into the build folder and built there.
# Usage: bench/web_peer.sh [DIR]   (default build-bench/peer); the page ends up in DIR/site/guess.html.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$(mkdir -p "${1:-$root/build-bench/peer}" && cd "${1:-$root/build-bench/peer}" && pwd)"
site="$dir/site"
if [ -f "$site/guess.html" ] && [ -f "$site/guess.wasm" ]; then exit 0; fi
"$root/scripts/deps" web

# The source, from the machine's own Debian release, through an apt configuration of this folder's own, so the
# machine's sources stay as they are.
apt="$dir/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
# shellcheck disable=SC1091
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
echo "deb-src http://deb.debian.org/debian $codename main" > "$apt/sources.list"
cat > "$apt/apt.conf" <<EOF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
EOF
export APT_CONFIG="$apt/apt.conf"
if ! compgen -G "$dir/sgt-puzzles-*/guess.c" >/dev/null; then
  apt-get -qq update
  (cd "$dir" && apt-get -qq source sgt-puzzles >"$dir/source.log" 2>&1)
fi
src="$(compgen -G "$dir/sgt-puzzles-*/guess.c" | head -n1)"
src="${src%/guess.c}"

# The program at -Oz, with the collection's own Emscripten front end (its CMake platform file).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-Oz \
  -DCMAKE_EXE_LINKER_FLAGS=-Oz >"$dir/configure.log" 2>&1
cmake --build "$dir/build" --target guess --parallel "${JOBS:-4}" >"$dir/build.log" 2>&1

# The page, from the collection's page tool, with no footer; the one line added states the policy the page
# needs (its inline style, its wasm), which the project's server sends as the page's header.
mkdir -p "$site"
: > "$dir/footer.html"
(cd "$site" && perl "$src/html/jspage.pl" "$dir/footer.html" "$src/html/guess.html")
policy="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; img-src 'self' data:"
sed -i "s|^<head>\$|<head>\\n<meta http-equiv=\"Content-Security-Policy\" content=\"$policy\">|" "$site/guess.html"
cp "$dir/build/guess.js" "$dir/build/guess.wasm" "$site/"
