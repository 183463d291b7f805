#!/bin/sh
# Runs a device script against the varlo executable in a fresh, empty data folder (no stored
# session, no defaults), removed afterwards. Usage: run-script.sh <varlo> <script> [<standin-server>]
# With the stand-in server, the device talks to a fresh one on a free port, and a file
# <scenario>.session beside the script ("<phone> <password> [<walker id> <token>]") stores that
# driver's login first. A file <scenario>.options gives the device more options, one argument a
# line, and <scenario>.server gives the stand-in server more the same way (a fault switched on
# from the start: "--fault" and then its form). A file <scenario>.settings holds more settings
# of the application: property-list entries, such as
# <key>RequestTimeoutSeconds</key><real>3</real>. A file <scenario>.restart holds the commands of
# a second run of the device once the first has ended well: the application started again on
# the same data folder and the same server. A file <scenario>.fails holds the error with which the
# script's last command must stop it (a command that must find nothing to act on, such as `back`
# on a screen with no way back): the scenario passes only when the device stops there so. The
# device and the server run in the script's folder, so files the script or the server's arguments
# name (a --script of replies) are found beside it.
set -u
varlo_path=$1
script_path=$2
scenario="${script_path%.script}"
data=$(mktemp -d) || exit 2
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || { kill -TERM "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; }
  rm -rf "$data"
}
trap cleanup EXIT

if [ $# -ge 3 ]; then
  server=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
  set -- --port 0
  if [ -f "$scenario.server" ]; then
    while IFS= read -r argument || [ -n "$argument" ]; do
      set -- "$@" "$argument"
    done <"$scenario.server"
  fi
  (cd "$(dirname "$script_path")" && exec "$server" "$@") >"$data/server.log" 2>&1 &
  server_pid=$!
  address=""
  for _ in $(seq 100); do
    address=$(sed -n 's/^standin-server listening on \(http:[^ ]*\)$/\1/p' "$data/server.log")
    [ -n "$address" ] && break
    sleep 0.1
  done
  if [ -z "$address" ]; then
    cat "$data/server.log" >&2
    exit 2
  fi
  more_settings=""
  [ -f "$scenario.settings" ] && more_settings=$(cat "$scenario.settings")
  cat >"$data/settings.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>ServerBaseAddress</key><string>$address</string>
<key>ServerSecondBaseAddress</key><string>$address</string>
<key>GeocoderAddress</key><string>${address}geocoder/</string>
<key>StorageBaseAddress</key><string>${address}storage/</string>
<key>AppStoreLookupAddress</key><string>${address}lookup</string>
$more_settings
</dict></plist>
PLIST
  export VARLO_SETTINGS_FILE="$data/settings.plist"
  if [ -f "$scenario.session" ]; then
    read -r phone password walker token <"$scenario.session"
    VARLO_DATA_DIR="$data" "$(dirname "$0")/seed-session.sh" "$phone" "$password" \
      ${walker:+"$walker"} ${token:+"$token"} || exit 2
  fi
fi

varlo=$(cd "$(dirname "$varlo_path")" && pwd)/$(basename "$varlo_path")
script=$(basename "$script_path")
cd "$(dirname "$script_path")" || exit 2
set -- --quiet
options="${script%.script}.options"
if [ -f "$options" ]; then
  while IFS= read -r argument || [ -n "$argument" ]; do
    set -- "$@" "$argument"
  done <"$options"
fi
# The device only talks to the stand-in server on this machine: its network is up (unless a
# scenario's options take it down).
fails="${script%.script}.fails"
if [ -f "$fails" ]; then
  VARLO_NETWORK="${VARLO_NETWORK:-wifi}" VARLO_DATA_DIR="$data" "$varlo" "$@" --script "$script" \
    2>"$data/errors"
  cat "$data/errors" >&2
  expected=$(printf 'error: %s\nthe script stopped at line %s' "$(cat "$fails")" \
    "$(grep -c '' "$script")")
  [ "$(tail -n 2 "$data/errors")" = "$expected" ] && exit 0
  printf 'expected the script to stop at its last line with: %s\n' "$(cat "$fails")" >&2
  exit 1
fi
VARLO_NETWORK="${VARLO_NETWORK:-wifi}" VARLO_DATA_DIR="$data" "$varlo" "$@" --script "$script"
status=$?
restart="${script%.script}.restart"
if [ "$status" -eq 0 ] && [ -f "$restart" ]; then
  VARLO_NETWORK="${VARLO_NETWORK:-wifi}" VARLO_DATA_DIR="$data" "$varlo" "$@" --script "$restart"
  status=$?
fi
exit "$status"
