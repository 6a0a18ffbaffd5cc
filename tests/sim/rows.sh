#!/usr/bin/env bash
# Rows created and destroyed through a RowStatus column, and the writable
# scalars, on the simulator with sim/data/writable.txt. Exits non-zero on any
# failure. Run from anywhere: tests/sim/rows.sh
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/sim/checks.sh
source "$here/checks.sh"
sim="$here/../../sim/arx-sim"
scalars=.1.3.6.1.4.1.64999.50.1.1.1.1.99.2
entry=.1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1

work=$(mktemp -d "${TMPDIR:-/tmp}/arx-sim-rows.XXXXXX")
rundir="$work/run"
cleanup() {
  "$sim" stop --dir "$rundir" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
isolate_tools "$work/client"

port=$("$sim" free-port) || { echo "FAIL: free-port" >&2; exit 1; }
if ! "$sim" start --port "$port" --dir "$rundir" --data "$here/../../sim/data/writable.txt"; then
  echo "FAIL: the agent did not start on 127.0.0.1:$port" >&2
  exit 1
fi
agent="127.0.0.1:$port"
tools=(-On -M /dev/null -m "" -t 2 -r 1)
get=(snmpget "${tools[@]}" -v2c -c kivrel "$agent")
set=(snmpset "${tools[@]}" -v2c -c mordane "$agent")

# The status column's cells, one line a row, as a walk shows them.
rows() {
  snmpwalk "${tools[@]}" -v2c -c kivrel "$agent" "$entry.5" 2>&1 | grep "^$entry\.5\."
}

expect "the file's rows are active" "$entry.5.3 = INTEGER: 1" "${get[@]}" "$entry.5.3"

# createAndGo with the cells (the index too) before the status: one set.
expect "createAndGo of row 7" "$entry.5.7 = INTEGER: 4" \
  "${set[@]}" "$entry.1.7" i 7 "$entry.2.7" s "new share" "$entry.3.7" i 42 \
  "$entry.4.7" a 10.0.0.7 "$entry.5.7" i 4
expect "row 7 reads back" "$entry.4.7 = IpAddress: 10.0.0.7" \
  "${get[@]}" "$entry.1.7" "$entry.2.7" "$entry.3.7" "$entry.4.7" "$entry.5.7"
expect "row 7 is active" "$entry.5.7 = INTEGER: 1" "${get[@]}" "$entry.5.7"
expect "row 7's name" "$entry.2.7 = STRING: \"new share\"" "${get[@]}" "$entry.2.7"
expect "a walk shows row 7 after row 3" "$entry.5.3 = INTEGER: 1
$entry.5.7 = INTEGER: 1" rows

# createAndWait with the status first; the cells follow in the same set and later.
expect "createAndWait of row 8" "$entry.2.8 = STRING: \"waiting\"" \
  "${set[@]}" "$entry.5.8" i 5 "$entry.2.8" s "waiting"
expect "row 8 is notInService" "$entry.5.8 = INTEGER: 2" "${get[@]}" "$entry.5.8"
expect "a later set adds a cell to row 8" "$entry.3.8 = INTEGER: 9" "${set[@]}" "$entry.3.8" i 9
expect "active on row 8" "$entry.5.8 = INTEGER: 1" "${set[@]}" "$entry.5.8" i 1
expect "edit of a cell of row 2" "$entry.2.2 = STRING: \"archive\"" \
  "${set[@]}" "$entry.2.2" s "archive"

refuse "createAndGo of an existing row" "inconsistentValue" "${set[@]}" "$entry.5.7" i 4
refuse "active on a missing row" "inconsistentValue" "${set[@]}" "$entry.5.9" i 1
refuse "notReady is no value to set" "wrongValue" "${set[@]}" "$entry.5.2" i 3
refuse "a cell of a missing row without its status" "inconsistentName" \
  "${set[@]}" "$entry.2.9" s "stray"
refuse "a cell of the wrong type" "wrongType" "${set[@]}" "$entry.3.1" s "x"
refuse "a row with the read community" "noAccess" "${set[@]/mordane/kivrel}" "$entry.5.9" i 4

expect "destroy of row 7" "$entry.5.7 = INTEGER: 6" "${set[@]}" "$entry.5.7" i 6
for column in 1 2 3 4 5; do
  expect "row 7 column $column is gone" "No Such Instance" "${get[@]}" "$entry.$column.7"
done
expect "destroy of row 1 (from the file)" "$entry.5.1 = INTEGER: 6" "${set[@]}" "$entry.5.1" i 6
if out=$(snmpwalk "${tools[@]}" -v2c -c kivrel "$agent" "$entry" 2>&1) \
   && [[ $out != *"$entry."?".1 "* && $out != *"$entry."?".7 "* && $out == *"$entry.2.8 "* ]]; then
  echo "ok: a walk of the table passes over the destroyed rows"
else
  fail "walk after destroy: expected rows 2, 3 and 8 only, got: $out"
fi
expect "the row can be created again" "$entry.5.7 = INTEGER: 4" "${set[@]}" "$entry.5.7" i 4
expect "created again, it holds only the status" "No Such Instance" "${get[@]}" "$entry.2.7"

# The scalar group: three writable objects, two read-only ones.
expect "set of the writable scalars" "$scalars.3.0 = IpAddress: 10.1.2.3" \
  "${set[@]}" "$scalars.1.0" s "arx-lab-02" "$scalars.2.0" i 450 "$scalars.3.0" a 10.1.2.3
expect "the scalars read back" "$scalars.2.0 = INTEGER: 450" "${get[@]}" "$scalars.2.0"
refuse "set of a read-only scalar" "notWritable" "${set[@]}" "$scalars.4.0" s "x"
refuse "set of a missing scalar" "notWritable" "${set[@]}" "$scalars.9.0" i 1

"$sim" stop --dir "$rundir" || fail "stop"
finish
