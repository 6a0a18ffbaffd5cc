#!/usr/bin/env bash
# The simulator changed while it runs: cells changed, rows added and removed
# through arx-sim set and remove, each seen by the next read; a data file
# that does not read keeps the objects read before; sets made over SNMP
# outlive a change of other objects. Exits non-zero on any failure.
# Run from anywhere: tests/sim/live.sh
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/sim/checks.sh
source "$here/checks.sh"
sim="$here/../../sim/arx-sim"
committed="$here/../../sim/data/arx-7300-02.txt"
base=.1.3.6.1.4.1.64999.50.1.1.1.1
disk=$base.3.1
scratch=$base.99.1.1.0

work=$(mktemp -d "${TMPDIR:-/tmp}/arx-sim-live.XXXXXX")
rundir="$work/run"
cleanup() {
  "$sim" stop --dir "$rundir" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
isolate_tools "$work/client"
cp "$committed" "$work/committed.txt"

port=$("$sim" free-port) || { echo "FAIL: free-port" >&2; exit 1; }
if ! "$sim" start --port "$port" --dir "$rundir"; then
  echo "FAIL: the agent did not start on 127.0.0.1:$port" >&2
  exit 1
fi
agent="127.0.0.1:$port"
tools=(-On -M /dev/null -m "" -t 2 -r 1)
get=(snmpget "${tools[@]}" -v2c -c kivrel "$agent")
data="$rundir/data.txt"

# The disk table's lines as a walk shows them.
disks() {
  snmpwalk "${tools[@]}" -v2c -c kivrel "$agent" "$disk" 2>&1 | grep "^$disk\."
}
# expect_disks NAME ROWS: a walk of the disk table shows ROWS rows of 6 columns.
expect_disks() {
  local lines
  lines=$(disks | grep -c .)
  if [[ $lines -eq $(($2 * 6)) ]]; then
    echo "ok: $1"
  else
    fail "$1: expected $2 rows of 6 columns, got $lines lines: $(disks)"
  fi
}

expect "disk 3 starts Normal" "$disk.6.3 = STRING: \"Normal\"" "${get[@]}" "$disk.6.3"
expect "set of disk 3's state" "" "$sim" set --dir "$rundir" "$disk.6.3" STRING Failed
expect "the next get sees it" "$disk.6.3 = STRING: \"Failed\"" "${get[@]}" "$disk.6.3"
expect "a value with spaces and quotes" "" \
  "$sim" set --dir "$rundir" "$disk.2.3" STRING '  Disk "3" '
expect "reads back whole" "$disk.2.3 = STRING: \"  Disk \\\"3\\\" \"" "${get[@]}" "$disk.2.3"

# A row added in one change, after the others; one removed.
expect "row 9 added" "" "$sim" set --dir "$rundir" "$disk.1.9" INTEGER 9 "$disk.2.9" STRING "Disk 9" \
  "$disk.3.9" STRING ST2000VN004-2E4164 "$disk.4.9" STRING "31 C" "$disk.5.9" STRING "1.8 TB" \
  "$disk.6.9" STRING Rebuilding
expect_disks "a walk shows nine disks" 9
expect "row 9 comes after row 8" "$disk.6.8 = STRING: \"Normal\"
$disk.6.9 = STRING: \"Rebuilding\"" disks
expect "row 2 removed" "" "$sim" remove --dir "$rundir" "$disk".{1..6}.2
expect_disks "a walk shows eight disks" 8
expect "row 2 is gone" "No Such Instance" "${get[@]}" "$disk.2.2"
expect "the walk goes from row 1 to row 3" "$disk.2.1 = STRING: \"Disk 1\"
$disk.2.3 = " disks

# A value set over SNMP stays when other objects change, and gives way when
# the file's change reaches it.
expect "set over SNMP" "$scratch = INTEGER: 7" \
  snmpset "${tools[@]}" -v2c -c mordane "$agent" "$scratch" i 7
expect "another object changed" "" "$sim" set --dir "$rundir" "$disk.4.1" STRING "40 C"
expect "the SNMP set is kept" "$scratch = INTEGER: 7" "${get[@]}" "$scratch" "$disk.4.1"
expect "with the change beside it" "$disk.4.1 = STRING: \"40 C\"" "${get[@]}" "$disk.4.1"
expect "the set object changed in the file" "" "$sim" set --dir "$rundir" "$scratch" INTEGER 9
expect "the file's value wins" "$scratch = INTEGER: 9" "${get[@]}" "$scratch"

# A file that does not read, put in place in one rename as a script would:
# the agent answers with the objects it read before, and says why in its log.
cp "$data" "$work/good.txt"
sed "s/^${disk#.}\.6\.1 STRING Normal\$/${disk#.}.6.1 STRING Failed/" "$work/good.txt" >"$work/broken.txt"
echo "${base#.}.99.1.9.0 INTEGER many" >>"$work/broken.txt"
mv "$work/broken.txt" "$data"
sleep 0.3 # longer than the helper's interval between looks at the file
expect "a broken file keeps the old values" "$disk.6.1 = STRING: \"Normal\"" "${get[@]}" "$disk.6.1"
expect_disks "and the walk" 8
expect "the log names the bad line" "keeping the objects read before" \
  grep "data.txt:$(($(wc -l <"$work/good.txt") + 1)): " "$rundir/helper.log"
refuse "set refuses to add to the broken file" "unreadable: $data:" \
  "$sim" set --dir "$rundir" "$disk.6.1" STRING Failed
mv "$work/good.txt" "$data"
expect "a good file again" "" "$sim" set --dir "$rundir" "$disk.6.1" STRING Failed
expect "is read" "$disk.6.1 = STRING: \"Failed\"" "${get[@]}" "$disk.6.1"

refuse "an unknown type" "unknown type TEXT" "$sim" set --dir "$rundir" "$disk.6.1" TEXT x
refuse "a value that does not fit the type" "INTEGER value must be a number" \
  "$sim" set --dir "$rundir" "$disk.1.1" INTEGER one
refuse "a triple cut short" "OID TYPE VALUE" "$sim" set --dir "$rundir" "$disk.6.1" STRING
refuse "removal of a missing object" "no object $disk.6.2 in" "$sim" remove --dir "$rundir" "$disk.6.2"
refuse "a directory without an agent" "no agent runs from $work" "$sim" set --dir "$work" "$disk.6.1" STRING x

"$sim" stop --dir "$rundir" || fail "stop"
if cmp -s "$committed" "$work/committed.txt"; then
  echo "ok: the committed data file is unchanged"
else
  fail "the committed data file changed"
fi
finish
