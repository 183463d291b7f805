#!/bin/sh
# Stores a driver's login in the varlo device's data folder, as a run that logged him in leaves
# it ("islogin", "phoneNumber" and, in the owner-only credential file, "password"), so that the
# next start of varlo logs him in again at once. With his driver id and token, the session also
# holds "walker_id" and "kAccessTokenKey", as a run that had logged in keeps them (a token the
# server no longer takes stands for an expired login). The stored user defaults are replaced.
# The data folder is then a phone on which the application ran before: the answer to its question
# to locate is stored too, "allow" unless --location says "deny", or "ask" to leave the question
# unanswered.
# Usage: seed-session.sh [--location allow|deny|ask] <phone> <password> [<walker id> <token>]
# The data folder is $VARLO_DATA_DIR, else ~/.local/share/varlo, as for varlo itself.
set -eu
usage="usage: seed-session.sh [--location allow|deny|ask] <phone> <password> [<walker id> <token>]"
location=allow
if [ "${1:-}" = "--location" ]; then
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  location=$2
  shift 2
fi
case "$location" in
  allow|deny|ask) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
if [ $# -ne 2 ] && [ $# -ne 4 ]; then
  echo "$usage" >&2
  exit 2
fi
case "${3:-0}" in
  *[!0-9]*) echo "seed-session.sh: the walker id is a number" >&2; exit 2 ;;
esac
preferences="${VARLO_DATA_DIR:-$HOME/.local/share/varlo}/Library/Preferences"
umask 077
mkdir -p "$preferences"

# A text as property-list character data.
escape() {
  printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'
}
# plist <file> <body>: writes a property list holding the dictionary body.
plist() {
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<plist version="1.0"><dict>'
    printf '%s\n' "$2"
    echo '</dict></plist>'
  } >"$1.tmp"
  mv "$1.tmp" "$1"
}

defaults="<key>islogin</key><true/><key>phoneNumber</key><string>$(escape "$1")</string>"
credentials="<key>password</key><string>$(escape "$2")</string>"
if [ $# -eq 4 ]; then
  defaults="$defaults<key>walker_id</key><integer>$3</integer>"
  credentials="$credentials<key>kAccessTokenKey</key><string>$(escape "$4")</string>"
fi
plist "$preferences/defaults.plist" "$defaults"
plist "$preferences/credentials.plist" "$credentials"

# The device keeps the answer in this file, as one word (platform/device/LocationPermissionStore).
permission="$preferences/device-location-permission"
if [ "$location" = ask ]; then
  rm -f "$permission"
else
  echo "$location" >"$permission"
fi
