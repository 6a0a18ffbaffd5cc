#!/bin/sh
# The example scrape configuration and alerting rules of docs/exporter/:
# promtool (Debian's prometheus package) accepts both and the rules fire
# as the sample series in alerts_test.yml say. Skipped (77) without promtool.
set -eu
command -v promtool >/dev/null 2>&1 || { echo "promtool is not installed"; exit 77; }
docs="$(cd "$(dirname "$0")/../../docs/exporter" && pwd)"
# promtool's rule tests keep their series in a folder under TMPDIR.
TMPDIR="$(mktemp -d)"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
cd "$docs"
promtool check config prometheus.yml
promtool check rules alerts.yml
promtool test rules alerts_test.yml
