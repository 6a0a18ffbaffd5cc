#!/usr/bin/env bash
# Smoke test of the simulated ARX-7300-02 agent: starts it on a free loopback
# port, reads and writes it with the net-snmp tools (v1, v2c and every SNMPv3
# user), checks the out-of-order quirk, and stops it. Exits non-zero on the
# first failure. Run from anywhere: tests/sim/smoke.sh
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/sim/checks.sh
source "$here/checks.sh"
sim="$here/../../sim/arx-sim"
base=.1.3.6.1.4.1.64999.50.1.1.1.1

work=$(mktemp -d "${TMPDIR:-/tmp}/arx-sim-smoke.XXXXXX")
rundir="$work/run"
quirkdir="$work/quirk"
cleanup() {
  "$sim" stop --dir "$rundir" >/dev/null 2>&1
  "$sim" stop --dir "$quirkdir" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# The tools read no configuration and write no state outside the test's directory.
isolate_tools "$work/client"

port=$("$sim" free-port) || { echo "FAIL: free-port" >&2; exit 1; }
if ! "$sim" start --port "$port" --dir "$rundir"; then
  echo "FAIL: the agent did not start on 127.0.0.1:$port" >&2
  exit 1
fi
agent="127.0.0.1:$port"
tools=(-On -M /dev/null -m "" -t 2 -r 1)

expect "v2c get of the agent version" 'STRING: "ARX-7300-02 Agent V2.3.1"' \
  snmpget "${tools[@]}" -v2c -c kivrel "$agent" "$base.1.0"
expect "v1 get of the agent version" 'ARX-7300-02 Agent V2.3.1' \
  snmpget "${tools[@]}" -v1 -c kivrel "$agent" "$base.1.0"

walk=$(snmpwalk "${tools[@]}" -v2c -c kivrel "$agent" "$base.3" 2>&1)
lines=$(grep -c "^$base\.3\.1\." <<<"$walk")
if [[ $lines -ne 48 ]] || ! grep -q "^$base.3.1.2.1 = STRING: \"Disk 1\"$" <<<"$walk" \
   || ! grep -q "^$base.3.1.5.8 = STRING: \"1.8 TB\"$" <<<"$walk"; then
  fail "walk of the disk table: expected 8 rows of 6 columns, got $lines lines: $walk"
else
  echo "ok: walk of the disk table"
fi

expect "v3 md5des (MD5, DES)" 'ARX-7300-02 Agent' \
  snmpget "${tools[@]}" -v3 -u md5des -l authPriv -a MD5 -A md5des-auth-pass \
  -x DES -X md5des-priv-pass "$agent" "$base.1.0"
expect "v3 md5des without privacy" 'ARX-7300-02 Agent' \
  snmpget "${tools[@]}" -v3 -u md5des -l authNoPriv -a MD5 -A md5des-auth-pass "$agent" "$base.1.0"
expect "v3 shaaes (SHA, AES-128)" 'ARX-7300-02 Agent' \
  snmpget "${tools[@]}" -v3 -u shaaes -l authPriv -a SHA -A shaaes-auth-pass \
  -x AES -X shaaes-priv-pass "$agent" "$base.1.0"
expect "v3 sha256aes256 (SHA-256, AES-256)" 'ARX-7300-02 Agent' \
  snmpget "${tools[@]}" -v3 -u sha256aes256 -l authPriv -a SHA-256 -A sha256aes256-auth-pass \
  -x AES-256 -X sha256aes256-priv-pass "$agent" "$base.1.0"
expect "v3 noauth (noAuthNoPriv)" 'ARX-7300-02 Agent' \
  snmpget "${tools[@]}" -v3 -u noauth -l noAuthNoPriv "$agent" "$base.1.0"
refuse "v3 wrong password" 'Authentication failure' \
  snmpget "${tools[@]}" -v3 -u shaaes -l authNoPriv -a SHA -A not-the-password "$agent" "$base.1.0"

expect "set with mordane" 'STRING: "Renamed unit"' \
  snmpset "${tools[@]}" -v2c -c mordane "$agent" "$base.2.1.2.1" s "Renamed unit" \
  "$base.99.1.1.0" i -5 "$base.99.1.3.0" x "DEADBEEF"
expect "read-back of the set name" "$base.2.1.2.1 = STRING: \"Renamed unit\"" \
  snmpget "${tools[@]}" -v2c -c kivrel "$agent" "$base.2.1.2.1"
expect "read-back of the set integer" "$base.99.1.1.0 = INTEGER: -5" \
  snmpget "${tools[@]}" -v2c -c kivrel "$agent" "$base.99.1.1.0"
expect "read-back of the set octets" "$base.99.1.3.0 = Hex-STRING: DE AD BE EF" \
  snmpget "${tools[@]}" -v2c -c kivrel "$agent" "$base.99.1.3.0"
expect "v3 set with shaaes" "$base.99.1.2.0 = STRING: \"v3 text\"" \
  snmpset "${tools[@]}" -v3 -u shaaes -l authPriv -a SHA -A shaaes-auth-pass \
  -x AES -X shaaes-priv-pass "$agent" "$base.99.1.2.0" s "v3 text"
refuse "set of a read-only column" 'notWritable' \
  snmpset "${tools[@]}" -v2c -c mordane "$agent" "$base.3.1.2.1" s "x"
refuse "set of the wrong type" 'wrongType' \
  snmpset "${tools[@]}" -v2c -c mordane "$agent" "$base.99.1.1.0" s "x"
refuse "set with the read community" 'noAccess' \
  snmpset "${tools[@]}" -v2c -c kivrel "$agent" "$base.99.1.1.0" i 1

# Quirk: getnext inside the disk Name column wraps to its first row at its end.
qport=$("$sim" free-port)
if ! "$sim" start --port "$qport" --dir "$quirkdir" --out-of-order "$base.3.1.2"; then
  fail "the agent with the out-of-order quirk did not start"
else
  refuse "out-of-order walk ends with an error" 'OID not increasing' \
    snmpwalk "${tools[@]}" -v2c -c kivrel "127.0.0.1:$qport" "$base.3.1.2"
  expect "getnext after the last row answers the first" "$base.3.1.2.1 = STRING: \"Disk 1\"" \
    snmpgetnext "${tools[@]}" -v2c -c kivrel "127.0.0.1:$qport" "$base.3.1.2.8"
  "$sim" stop --dir "$quirkdir" || fail "stop of the quirk agent"
fi

"$sim" stop --dir "$rundir" || fail "stop"
pid=$(cat "$rundir/snmpd.pid" 2>/dev/null)
if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
  fail "snmpd still runs after stop"
fi
if out=$(snmpget "${tools[@]}" -t 0.3 -r 0 -v2c -c kivrel "$agent" "$base.1.0" 2>&1); then
  fail "the agent still answers after stop: $out"
else
  echo "ok: stopped"
fi

finish
