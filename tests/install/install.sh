#!/usr/bin/env bash
# Installs a configured build into a temporary prefix and checks what lands
# there: exactly the two programs, their manual pages and the documents;
# programs that keep no path into the build tree and run from their
# installed place; manual pages that render without warnings and name every
# option the reader's usage line offers and every switch the module's help
# lists.
#   tests/install/install.sh BUILD_DIR
set -u

build=${1:?usage: tests/install/install.sh BUILD_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/arx-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
# What the installed programs would keep in the person's settings stays here.
export XDG_CONFIG_HOME="$work/config"
prefix="$work/prefix"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install $build" >&2
  exit 1
fi

expected="bin/ARX_7300_02Module
bin/arx-7300-02-table
share/doc/arx-7300-02/README.md
share/doc/arx-7300-02/changelog.gz
share/doc/arx-7300-02/copyright
share/man/man1/ARX_7300_02Module.1.gz
share/man/man1/arx-7300-02-table.1.gz"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$installed" != "$expected" ]]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed") >&2
fi

for program in ARX_7300_02Module arx-7300-02-table; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is not executable"
  # A run path into the build tree would load libraries that an installed
  # program must not see; every library it needs comes from the system.
  if command -v readelf >/dev/null 2>&1 &&
     readelf -d "$prefix/bin/$program" | grep -qE '\((RPATH|RUNPATH)\)'; then
    fail "bin/$program keeps a run path: $(readelf -d "$prefix/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done

# The installed reader runs from an empty working directory, far from the
# source tree.
mkdir "$work/cwd"
reader="$prefix/bin/arx-7300-02-table"
list=$(cd "$work/cwd" && "$reader" --list 2>&1)
status=$?
[[ $status -eq 0 ]] || fail "arx-7300-02-table --list exited $status: $list"
grep -qx "Disk Information Table" <<<"$list" || fail "arx-7300-02-table --list lacks the disk table: $list"
usage=$(cd "$work/cwd" && "$reader" --no-such-option 2>&1)
status=$?
[[ $status -eq 2 ]] || fail "an unknown option exited $status, not 2: $usage"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "the reader wrote into its working directory: $(ls -A "$work/cwd")"

# The command-line reader needs no window library: a machine without a
# display stack runs it.
needed=$(readelf -d "$reader" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
window_libraries=$(grep -E '^lib(Qt6Widgets|Qt6Gui|jpeg)\.' <<<"$needed" || true)
[[ -z "$window_libraries" ]] || fail "the reader links window libraries: $window_libraries"

page="$prefix/share/man/man1/arx-7300-02-table.1.gz"
if gzip -t "$page" 2>/dev/null; then
  if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -Tutf8 -wall -z 2>&1)
    [[ -z "$warnings" ]] || fail "groff warns about the manual page: $warnings"
    text=$(gzip -dc "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
    # Every option of the usage line, as the reader prints it, is described.
    usage_line=$(grep '^usage:' <<<"$usage")
    [[ -n "$usage_line" ]] || fail "no usage line after an unknown option: $usage"
    for option in $(grep -oE -- '--[a-z]+(=[a-z|]+)?' <<<"$usage_line" | tr '|' '\n' | sed -E 's/^([a-z]+)$/--format=\1/'); do
      grep -qF -- "$option" <<<"$text" || fail "the manual page does not describe $option"
    done
  else
    echo "groff is missing: the manual page's rendering is not checked"
  fi
else
  fail "the manual page is not a gzip file"
fi

# The installed module answers --help and --version without a display and
# without writing into its working directory.
module="$prefix/bin/ARX_7300_02Module"
help=$(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$module" --help 2>&1)
status=$?
[[ $status -eq 0 ]] || fail "ARX_7300_02Module --help exited $status: $help"
version=$(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$module" --version 2>&1)
[[ $version =~ ^ARX_7300_02Module\ [0-9] ]] || fail "ARX_7300_02Module --version printed: $version"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "the module wrote into its working directory: $(ls -A "$work/cwd")"

page="$prefix/share/man/man1/ARX_7300_02Module.1.gz"
if gzip -t "$page" 2>/dev/null; then
  if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -Tutf8 -wall -z 2>&1)
    [[ -z "$warnings" ]] || fail "groff warns about the module's manual page: $warnings"
    text=$(gzip -dc "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
    # Every switch and option the module's help lists has an entry of its
    # own: a line that starts with it (or names it after a comma).
    switches=$(grep -oE -- '^ +(/[A-Za-z]|--?[a-z]+)' <<<"$help" | tr -d ' ')
    [[ $(wc -l <<<"$switches") -ge 14 ]] || fail "the module's help lists too few switches: $help"
    for switch in $switches --help -h --version; do
      grep -qE -- "^ +([^ ]+, )?$switch" <<<"$text" || fail "the module's manual page does not describe $switch"
    done
  fi
else
  fail "the module's manual page is not a gzip file"
fi

# The Debian changelog parses, and its latest entry is the programs' version.
if command -v dpkg-parsechangelog >/dev/null 2>&1; then
  changelog="$prefix/share/doc/arx-7300-02/changelog.gz"
  if latest=$(gzip -dc "$changelog" | dpkg-parsechangelog -l- -SVersion 2>&1); then
    [[ "$latest" == "${version#ARX_7300_02Module }" ]] ||
      fail "the Debian changelog's latest version $latest is not the module's: $version"
  else
    fail "the Debian changelog does not parse: $latest"
  fi
fi

if ((failures)); then
  echo "install: $failures failure(s)" >&2
  exit 1
fi
echo "install: the programs, the manual pages and the documents install as expected"
