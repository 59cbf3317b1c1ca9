#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, unpacked into a
# temporary root, its programs run from there against the build tree's, its
# files checked by lintian, desktop-file-validate, appstreamcli and man.
# Usage: check-package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --build "$build" --target package > "$build/package.log" 2>&1 || { cat "$build/package.log" >&2; exit 1; }
version=$("$build/cli/lignovar-cli" --version | cut -d' ' -f2)
deb="$build/lignovar_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }

# Control fields.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not the --version $version"
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
for field in Maintainer Homepage Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field field"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6core6 libc6 qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The unpacked command line program gives the build tree's bytes on every
# example of its help text, from the examples it installs.
doc="$root/usr/share/doc/lignovar"
diff -r "$source/examples" "$doc/examples" > /dev/null || fail "the installed examples differ from examples/"
# The licence: GPL-3.0-or-later in the copyright file (Debian's
# machine-readable form, every licence named there given in full) and
# in the AppStream data; LICENSE at the top of the sources is its text.
copyright="$doc/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable form"
awk '/^Files: \*$/ { files = 1; next } files && /^License:/ { print $2; exit }' "$copyright" | grep -qx 'GPL-3+' ||
  fail "the files of the package are not under GPL-3+ in the copyright file"
grep -qi 'all rights reserved' "$copyright" && fail "the copyright file still reserves all rights"
for license in $(sed -n 's/^License: *//p' "$copyright" | tr -s ' ' '\n' | grep -vx 'or' | sort -u); do
  grep -A1 -x "License: $license" "$copyright" | grep -q '^ [^ ]' || fail "the licence $license is not given in full"
done
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL version 3"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream data does not say GPL-3.0-or-later"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream data's own licence is not CC0-1.0"

# The user guide in both languages, every page of it self-contained.
guide="$doc/guide"
for language in en fr; do
  [ -f "$guide/$language/index.html" ] || fail "no user guide in $language"
  [ -f "$guide/$language/species.html" ] || fail "no page of validity ranges in the $language guide"
done
grep -rlE '(src|href)="(https?:)?//' "$guide" --include='*.html' >&2 && fail "a page of the user guide loads a remote file"
grep -rlE 'url\(["'"'"']?(https?:)?//' "$guide" --include='*.css' >&2 && fail "a style sheet of the user guide loads a remote file"

cmp -s <("$root/usr/bin/lignovar-cli" --help) "$source/cli/help/lignovar-cli.en.txt" || fail "installed --help differs"
cmp -s <("$root/usr/bin/lignovar-cli" --help --lang fr) "$source/cli/help/lignovar-cli.fr.txt" || fail "installed --help --lang fr differs"
# Every command of the help texts (and so of the manual pages) and of the
# user guide, run as written, in order, from a scratch folder: each help text
# copies the examples there first; the guide of each language copies them in
# Getting started and its other pages, read in the order of their files, go
# on in the folder it made. The installed program, with /usr/share/doc/lignovar
# read in the unpacked package, gives the build tree's bytes, with a copy of
# the examples of the source tree; every command exits 0; nothing is written
# in the package.
command_sequences() { # one line per sequence: its name, then its texts
  local language
  for language in en fr; do
    echo "help-$language $source/cli/help/lignovar-cli.$language.txt"
    echo "guide-$language $source/docs/guide/$language/getting-started.rst" \
      $(find "$source/docs/guide/$language" -name '*.rst' ! -name getting-started.rst | sort)
  done
}
run_commands() { # BIN_DIR DOC_DIR OUT_DIR
  local name texts
  while read -r name texts; do
    mkdir -p "$3/$name/scratch"
    # One shell per sequence: a cd of a command holds for the next ones.
    ( cd "$3/$name/scratch" && export PATH="$1:$PATH" LC_ALL=C.UTF-8
      number=0
      for text in $texts; do
        while IFS= read -r line; do
          number=$((number + 1))
          echo "${text#"$source/"}: $line" > "$3/$name/command$number"
          eval "${line//\/usr\/share\/doc\/lignovar/$2}" < /dev/null > "$3/$name/out$number" 2> "$3/$name/err$number"
          echo $? > "$3/$name/status$number"
        done < <(sed -n 's/^ *\$ //p' "$text")
      done )
    rm -rf "$3/$name/scratch"
  done < <(command_sequences)
}
installed_before=$(cd "$root" && find . -type f -exec md5sum {} + | sort)
mkdir -p "$work/build-doc" && cp -r "$source/examples" "$work/build-doc/examples"
run_commands "$build/cli" "$work/build-doc" "$work/from-build"
run_commands "$root/usr/bin" "$doc" "$work/from-package"
[ "$(cd "$root" && find . -type f -exec md5sum {} + | sort)" = "$installed_before" ] ||
  fail "a command of the help text or the guide wrote in the installed package"
diff -r "$work/from-build" "$work/from-package" >&2 || fail "the installed lignovar-cli differs from the build tree's"
for sequence in help-en help-fr guide-en guide-fr; do
  [ -f "$work/from-build/$sequence/status2" ] || fail "$sequence: fewer than two commands (the copy of the examples and one)"
done
for status in "$work"/from-build/*/status*; do
  grep -q '^0$' "$status" ||
    fail "$(cat "${status/status/command}") exits $(cat "$status"): $(head -c 300 "${status/status/err}")"
done

# GDAL comes as a module of the package's private folder, loaded by the
# installed programs from there only when a GIS or sheet file needs it: the
# dynamic loader's record of what it loaded (LD_DEBUG=libs) says which.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
module=$(find "$root/usr/lib" -name liblignovar-gdal.so)
[[ "$module" == "$root/usr/lib/$multiarch/lignovar/liblignovar-gdal.so" ]] ||
  fail "the GDAL module is not in the private folder: ${module:-missing}"
[ "$(stat -c %a "$module")" = 644 ] || fail "the GDAL module's mode is $(stat -c %a "$module")"
loaded() { # RECORD_NAME PROGRAM ARGUMENT...: runs it from the examples' folder, keeps the record
  local record="$work/$1"
  shift
  (cd "$doc" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$record" LC_ALL=C.UTF-8 "$@" > /dev/null 2>&1)
  cat "$record".* 2> /dev/null
}
grep -qF "calling init: $root/usr/bin/../lib/$multiarch/lignovar/liblignovar-gdal.so" <(loaded gis "$root/usr/bin/lignovar-cli" area examples/stands.kml --feature 2) ||
  fail "the installed lignovar-cli did not load its GDAL module for a KML file"
grep -qF "$build/" <(loaded gis-again "$root/usr/bin/lignovar-cli" area examples/stands.kml --feature 2) &&
  fail "the installed lignovar-cli loaded a library of the build tree"
text_record=$(loaded text "$root/usr/bin/lignovar-cli" bushland examples/bushland-inventory.txt --land-area 12.5 --plot-area 0.01)
grep -q "libQt6Core" <<< "$text_record" || fail "no record of the libraries lignovar-cli loaded"
grep -q "libgdal" <<< "$text_record" && fail "the installed lignovar-cli loaded GDAL for a text inventory"

# The unpacked desktop program starts and keeps running until stopped,
# without GDAL.
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/window-libraries" timeout 3 "$root/usr/bin/lignovar" > "$work/window.log" 2>&1
status=$?
[ $status -eq 124 ] || { cat "$work/window.log" >&2; fail "lignovar ended with status $status within 3 s"; }
grep -q "libQt6Widgets" "$work"/window-libraries.* || fail "no record of the libraries lignovar loaded"
grep -q "libgdal" "$work"/window-libraries.* && fail "the installed lignovar loaded GDAL at its start"

# Nothing installed refers to the source or build tree.
grep -rlF -e "$source/" -e "$build/" "$root" && fail "installed files name the source or build folder"

# Icons: the theme sizes, each a PNG of its size.
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/lignovar.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/lignovar.svg" ] || fail "no scalable icon"

# The freedesktop and Debian tools.
desktop-file-validate "$root/usr/share/applications/lignovar.desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-lignovar-inputs;' "$root/usr/share/applications/lignovar.desktop" ||
  fail "the desktop entry does not open inputs files"
# A saved inputs file is of the package's type, in a MIME database of its own.
mkdir -p "$work/mime/mime/packages"
cp "$root/usr/share/mime/packages/lignovar.xml" "$work/mime/mime/packages/" || fail "no MIME type of the inputs files"
update-mime-database "$work/mime/mime" > /dev/null 2>&1 || fail "update-mime-database refuses the package's MIME type"
"$root/usr/bin/lignovar-cli" sample-size --clone 1 --save-inputs "$work/saved.lignovar" > /dev/null ||
  fail "lignovar-cli does not save inputs"
# xdg-mime where it is installed, else GLib's gio; neither: not checked.
mime_of() {
  if command -v xdg-mime > /dev/null; then
    XDG_DATA_HOME="$work/mime" XDG_DATA_DIRS="$work/mime" xdg-mime query filetype "$1"
  elif command -v gio > /dev/null; then
    XDG_DATA_HOME="$work/mime" XDG_DATA_DIRS="$work/mime" gio info -a standard::content-type "$1" 2> /dev/null |
      sed -n 's/^ *standard::content-type: //p'
  fi
}
if command -v xdg-mime > /dev/null || command -v gio > /dev/null; then
  [ "$(mime_of "$work/saved.lignovar")" = application/x-lignovar-inputs ] ||
    fail "a saved inputs file is of type '$(mime_of "$work/saved.lignovar")'"
fi
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
for page in "$root/usr/share/man/man1/lignovar.1.gz" "$root/usr/share/man/man1/lignovar-cli.1.gz" \
            "$root/usr/share/man/fr/man1/lignovar.1.gz" "$root/usr/share/man/fr/man1/lignovar-cli.1.gz"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null) || fail "man -l $page"
  [ -z "$warnings" ] || fail "man -l $page: $warnings"
done
bash -n "$root/usr/share/bash-completion/completions/lignovar-cli" || fail "bash completion does not parse"
# Lintian's errors and any of its hardening tags fail; its other warnings
# and notes are shown.
lintian --fail-on error --display-info --info "$deb" > "$work/lintian" 2>&1 || fail "lintian reports an error"
grep -v 'running with root privileges' "$work/lintian" >&2
grep -q ': hardening-' "$work/lintian" && fail "lintian finds a program not hardened: $(grep ': hardening-' "$work/lintian")"
# The same read off the programs themselves: the stack protector, PIE, a
# read-only relocation table bound at start (lintian alone tells whether a
# program calls a libc function it could have had fortified).
for program in "$root/usr/bin/lignovar" "$root/usr/bin/lignovar-cli"; do
  header=$(readelf --file-header --program-headers --dynamic "$program")
  grep -q 'Type: *DYN' <<< "$header" || fail "$program is not position-independent"
  grep -q 'GNU_RELRO' <<< "$header" || fail "$program has no read-only relocation segment"
  grep -q 'FLAGS.*\bNOW\b\|BIND_NOW' <<< "$header" || fail "$program does not bind its symbols at start"
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$program calls no stack protector"
done

[ $failures -eq 0 ] && echo "package $deb: every check passed"
exit $((failures > 0))
