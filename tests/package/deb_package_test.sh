#!/usr/bin/env bash
# Builds the Debian package of a build folder, unpacks it into a temporary root and runs the
# unpacked program: --version, and a batch run on a copy of the example board.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR VERSION   (exit 77: skipped)
# CMAKE and CPACK name the build's own cmake and cpack (default: those on the PATH).
set -euo pipefail
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

build_dir=$1
source_dir=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in "$cpack" dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed; the Debian package cannot be built here"
    exit 77
  fi
done
[[ -f $source_dir/examples/MASTER.LST ]] || fail "no example board in $source_dir/examples"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package, built from the build folder's install rules into the temporary folder only.
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
shopt -s nullglob
debs=("$work"/pkg/*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one .deb, found ${#debs[@]}"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == catalox ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
[[ $(field Maintainer) == "Catalox developers <catalox@localhost>" ]] ||
  fail "maintainer is '$(field Maintainer)'"
[[ $(field Section) == utils ]] || fail "section is '$(field Section)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
  fail "architecture is '$(field Architecture)'"
description=$(field Description)
(($(wc -l <<<"$description") >= 2)) || fail "the description has no long part: '$description'"
depends=$(field Depends)
for lib in libncursesw6 libtinfo6 libc6 libstdc++6; do
  [[ $depends == *"$lib"* ]] || fail "Depends '$depends' lacks $lib"
done

# The install target puts the same two files under any prefix.
prefix=$work/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[[ -x $prefix/bin/catalox ]] || fail "cmake --install put no bin/catalox under the prefix"
compgen -G "$prefix/share/man/man1/catalox.1*" >/dev/null ||
  fail "cmake --install put no manual page into share/man/man1"

# Installed into a temporary root, the program and its manual page sit where Debian puts them.
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/catalox
[[ -x $program ]] || fail "the package has no usr/bin/catalox"
[[ -f $root/usr/share/man/man1/catalox.1.gz || -f $root/usr/share/man/man1/catalox.1 ]] ||
  fail "the package has no manual page in usr/share/man/man1"

out=$("$program" --version </dev/null) || fail "catalox --version failed"
[[ $out == *"$version"* ]] || fail "catalox --version printed '$out', not the version $version"

# A batch run on a copy of the example board, without a terminal, as cron runs it.
board=$work/board
cp -R "$source_dir/examples" "$board"
status=0
(cd "$board" && "$program" MASTER.LST /L/D/N/S </dev/null >"$work/screen.txt" 2>"$work/errors.txt") ||
  status=$?
((status == 0)) || { cat "$work/screen.txt" "$work/errors.txt" >&2; fail "batch run ended with $status"; }
grep -q "File Processing Completed!" "$work/screen.txt" ||
  { cat "$work/screen.txt" >&2; fail "the batch screen lacks its closing message"; }
if grep -q $'\e' "$work/screen.txt"; then fail "the batch screen text holds escape sequences"; fi
for name in 'MASTER.$$$' MASTBLT.SBJ MASTBLTG.SBJ MASTBLT.ULD MASTBLTG.ULD MASTBLT.ULN MASTBLTG.ULN; do
  [[ -s $board/$name ]] || fail "the batch run did not write $name"
done
cmp -s "$source_dir/examples/MASTER.LST" "$board/MASTER.LST" || fail "the batch run changed MASTER.LST"

echo "PASS: $(basename "$deb") installs and runs ($(field Depends))"
