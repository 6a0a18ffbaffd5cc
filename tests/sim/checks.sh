# shellcheck shell=bash
# Checks shared by the simulator's test scripts (sourced, not run). The
# caller counts on `failures` and ends with `finish`.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect NAME WANTED-TEXT COMMAND...: the command succeeds and its output holds the text.
expect() {
  local name=$1 wanted=$2
  shift 2
  local out
  if ! out=$("$@" 2>&1); then
    fail "$name: command failed: $out"
  elif [[ $out != *"$wanted"* ]]; then
    fail "$name: expected '$wanted', got: $out"
  else
    echo "ok: $name"
  fi
}

# refuse NAME WANTED-TEXT COMMAND...: the command fails and says the text.
refuse() {
  local name=$1 wanted=$2
  shift 2
  local out
  if out=$("$@" 2>&1); then
    fail "$name: command succeeded: $out"
  elif [[ $out != *"$wanted"* ]]; then
    fail "$name: expected an error with '$wanted', got: $out"
  else
    echo "ok: $name"
  fi
}

# The net-snmp tools read no configuration and write no state outside DIR.
isolate_tools() {
  mkdir -p "$1"
  export SNMP_PERSISTENT_DIR="$1" SNMPCONFPATH="$1" MIBS="" MIBDIRS=/dev/null
}

finish() {
  if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
