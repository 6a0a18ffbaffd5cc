#!/usr/bin/env bash
# Installs a configured build into a temporary staging root, as the package
# does (prefix /usr, the exporter's configuration in /etc through DESTDIR),
# and checks what lands there: exactly the three programs, their manual
# pages, the exporter's service, configuration and examples, and the
# documents; programs that keep no path into the build tree and run from
# their installed place; manual pages that render without warnings and name
# every option the reader's usage line offers, every switch the module's
# help lists and every option of the exporter's help; a service unit that
# systemd-analyze accepts, and a shipped configuration the exporter starts
# with.
#   tests/install/install.sh BUILD_DIR
set -u

build=${1:?usage: tests/install/install.sh BUILD_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/arx-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
# What the installed programs would keep in the person's settings stays here.
export XDG_CONFIG_HOME="$work/config"
root="$work/root"
prefix="$root/usr"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install $build" >&2
  exit 1
fi

expected=$(LC_ALL=C sort <<'EOF_LIST'
etc/arx-7300-02/exporter.conf
usr/bin/ARX_7300_02Module
usr/bin/arx-7300-02-exporter
usr/bin/arx-7300-02-table
usr/lib/systemd/system/arx-7300-02-exporter.service
usr/share/doc/arx-7300-02/README.md
usr/share/doc/arx-7300-02/changelog.gz
usr/share/doc/arx-7300-02/copyright
usr/share/doc/arx-7300-02/examples/alerts.yml
usr/share/doc/arx-7300-02/examples/credentials
usr/share/doc/arx-7300-02/examples/prometheus.yml
usr/share/man/man1/ARX_7300_02Module.1.gz
usr/share/man/man1/arx-7300-02-exporter.1.gz
usr/share/man/man1/arx-7300-02-table.1.gz
EOF_LIST
)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$installed" != "$expected" ]]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed") >&2
fi

for program in ARX_7300_02Module arx-7300-02-table arx-7300-02-exporter; do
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

# The installed exporter answers --help and --version without a display,
# links no window library, and its manual page has an entry for every
# option its help lists.
exporter="$prefix/bin/arx-7300-02-exporter"
exporter_help=$(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY "$exporter" --help 2>&1)
status=$?
[[ $status -eq 0 ]] || fail "arx-7300-02-exporter --help exited $status: $exporter_help"
exporter_version=$(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY "$exporter" --version 2>&1)
[[ "$exporter_version" == "arx-7300-02-exporter ${version#ARX_7300_02Module }" ]] ||
  fail "arx-7300-02-exporter --version printed: $exporter_version"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "the exporter wrote into its working directory: $(ls -A "$work/cwd")"
needed=$(readelf -d "$exporter" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
window_libraries=$(grep -E '^lib(Qt6Widgets|Qt6Gui|jpeg)\.' <<<"$needed" || true)
[[ -z "$window_libraries" ]] || fail "the exporter links window libraries: $window_libraries"

page="$prefix/share/man/man1/arx-7300-02-exporter.1.gz"
if gzip -t "$page" 2>/dev/null; then
  if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -Tutf8 -wall -z 2>&1)
    [[ -z "$warnings" ]] || fail "groff warns about the exporter's manual page: $warnings"
    text=$(gzip -dc "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
    options=$(grep -oE -- '^ +--[a-z.-]+' <<<"$exporter_help" | tr -d ' ')
    [[ $(wc -l <<<"$options") -ge 9 ]] || fail "the exporter's help lists too few options: $exporter_help"
    for option in $options -h; do
      grep -qE -- "^ +([^ ]+, )?${option//./\\.}([=, ]|$)" <<<"$text" ||
        fail "the exporter's manual page does not describe $option"
    done
  fi
else
  fail "the exporter's manual page is not a gzip file"
fi

# The service as installed: systemd-analyze accepts it, its program being
# the one installed here and its documentation the manual page here.
unit="$prefix/lib/systemd/system/arx-7300-02-exporter.service"
if command -v systemd-analyze >/dev/null 2>&1; then
  mkdir "$work/unit"
  sed "s|/usr/bin/arx-7300-02-exporter|$exporter|" "$unit" >"$work/unit/arx-7300-02-exporter.service"
  verified=$(MANPATH="$prefix/share/man" systemd-analyze verify "$work/unit/arx-7300-02-exporter.service" 2>&1)
  status=$?
  [[ $status -eq 0 && -z "$verified" ]] || fail "systemd-analyze verify (status $status): $verified"
else
  echo "systemd-analyze is missing: the service unit is not verified"
fi

# The shipped configuration with the example credentials beside it, as the
# service hands them over: the exporter starts with them and keeps its
# SNMPv3 boot counter in its working directory.
mkdir "$work/service" "$work/state"
cp "$root/etc/arx-7300-02/exporter.conf" "$work/service/"
install -m 600 "$prefix/share/doc/arx-7300-02/examples/credentials" "$work/service/credentials"
(cd "$work/state" && exec env QUILLON_REGISTRY="$work/service/registry.reg" "$exporter" \
  --config.file="$work/service/exporter.conf" --web.listen-address=127.0.0.1:0 2>"$work/service/log") &
exporter_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/service/log" 2>/dev/null && break
  kill -0 "$exporter_pid" 2>/dev/null || break
  sleep 0.1
done
if grep -q 'listening on' "$work/service/log"; then
  kill -TERM "$exporter_pid"
  wait "$exporter_pid"
  status=$?
  [[ $status -eq 0 ]] || fail "the exporter ended with status $status after SIGTERM: $(cat "$work/service/log")"
  [[ -f "$work/state/QvSNMP_PP_BootCounter" ]] ||
    fail "the exporter kept no boot counter in its working directory: $(ls -A "$work/state")"
else
  kill -KILL "$exporter_pid" 2>/dev/null
  wait "$exporter_pid" 2>/dev/null
  fail "the exporter did not start with the shipped configuration: $(cat "$work/service/log")"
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
