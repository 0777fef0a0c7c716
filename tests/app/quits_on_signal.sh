#!/bin/bash
# Runs the game in FOLDER with the sample data and a settings file holding a value it writes back
# normalised, sends it SIGNAL once it runs, and passes when it ended as on a close of its window:
# status 0 and the settings file written back.
# Usage: quits_on_signal.sh QOR2DATA QOR2 SIGNAL FOLDER
set -u
qor2data=$1 qor2=$2 signal=$3 folder=$4
set -m  # the game gets the shell's default signal handling, SIGINT included
rm -rf "$folder" && mkdir -p "$folder" && cd "$folder" || exit 1
"$qor2data" sample . > /dev/null || exit 1
printf '[OPTIONS]\r\ntimer=0180\r\n' > qor2.ini
QOR2_LOCK_DIR="$folder" "$qor2" > /dev/null &
game=$!
# The lock is taken once the game handles its signals; the idle loop comes soon after.
for _ in $(seq 100); do
  [ -e qor2-ZUT95_DISPLAY_MUTEX.lock ] && break
  sleep 0.1
done
sleep 0.5
kill -s "$signal" "$game"
wait "$game"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the game ended with status $status on SIG$signal"
  exit 1
fi
if ! grep -q '^timer=180' qor2.ini; then
  echo "the settings were not written back:"
  cat qor2.ini
  exit 1
fi
