#!/bin/bash
# Runs the game headless on the virtual clock in FOLDER, holding the sample data, from an input
# script, and passes when it ends with STATUS and its trace holds a line matching each PATTERN
# (grep -E), in the order given.
# Usage: scripted_run.sh QOR2DATA QOR2 FOLDER SCRIPT STATUS [options] [PATTERN ...]
# Options, before the patterns:
#   --remove NAME           removes NAME from the sample set before the run
#   --save-says SAVE TEXT   after the run, qor2data check-save describes SAVE with TEXT
#   --save-has SAVE LINE    after the run, qor2data check-save of SAVE holds LINE as a whole line
#   --file-has FILE LINE    after the run, FILE holds LINE as a whole line
#   --settings FILE         the run starts with FILE as its settings file
set -u
qor2data=$1 qor2=$2 folder=$3 script=$4 status=$5
shift 5
remove=() save= saveText= settings= file= fileLine= saveHas=() saveLines=()
while [ $# -gt 0 ]; do
  case $1 in
    --remove) remove+=("$2"); shift 2 ;;
    --save-says) save=$2 saveText=$3; shift 3 ;;
    --file-has) file=$2 fileLine=$3; shift 3 ;;
    --save-has) saveHas+=("$2") saveLines+=("$3"); shift 3 ;;
    --settings) settings=$2; shift 2 ;;
    *) break ;;
  esac
done
rm -rf "$folder" && mkdir -p "$folder" && cd "$folder" || exit 1
"$qor2data" sample . > /dev/null || exit 1
for name in "${remove[@]}"; do rm -f "$name"; done
if [ -n "$settings" ]; then cp "$settings" qor2.ini || exit 1; fi
QOR2_BACKEND=headless QOR2_CLOCK=virtual QOR2_INPUT="$script" QOR2_TRACE=trace QOR2_LOCK_DIR="$folder" \
  timeout 120 "$qor2" > stdout 2> stderr
ended=$?
if [ "$ended" -ne "$status" ]; then
  echo "the game ended with status $ended, not $status; its stderr:"
  cat stderr
  echo "its trace:"
  cat trace
  exit 1
fi
line=0
for pattern in "$@"; do
  found=$(tail -n +$((line + 1)) trace | grep -n -E -m 1 -- "$pattern" | cut -d: -f1)
  if [ -z "$found" ]; then
    echo "no trace line after line $line matches: $pattern"
    echo "the trace:"
    cat trace
    exit 1
  fi
  line=$((line + found))
done
if [ -n "$file" ] && ! tr -d '\r' < "$file" | grep -q -F -x -- "$fileLine"; then
  echo "$file holds no line \"$fileLine\""
  exit 1
fi
if [ -n "$save" ]; then
  facts=$("$qor2data" check-save "$save") || exit 1
  if ! grep -q -F -x "description \"$saveText\"" <<< "$facts"; then
    echo "$save is not described \"$saveText\":"
    echo "$facts"
    exit 1
  fi
fi
for i in "${!saveHas[@]}"; do
  facts=$("$qor2data" check-save "${saveHas[$i]}") || exit 1
  if ! grep -q -F -x -- "${saveLines[$i]}" <<< "$facts"; then
    echo "${saveHas[$i]} has no line \"${saveLines[$i]}\":"
    echo "$facts"
    exit 1
  fi
done
