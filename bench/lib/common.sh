# Helpers shared by the figure scripts; sourced, not run. bench/run exports:
#   VYN          the vyn host           VYN_PACK   the bundle writer (may be missing)
#   VYN_BUILD    the build directory, holding the benchmark programs in bin/
#   VYN_WEBENGINE_BUILD  the build on Qt 6 and Qt WebEngine, holding its vyn and floor program in bin/
#   BENCH_DIR    bench/                 BENCH_TMP  scratch directory, removed after the run
#   BENCH_RUNS   runs per start-up figure (median taken)
#   BENCH_SMALL  1 with --small: the floor and growth figures use smaller sizes and fewer runs
# HOME and the XDG directories point into BENCH_TMP, so no contender touches the user's own.

MEASURE="$BENCH_DIR/lib/measure.py"
PAGES="$BENCH_DIR/pages"
FLOOR="$VYN_BUILD/bin/vyn-bench-floor"
WEBENGINE_FLOOR="${VYN_WEBENGINE_BUILD:-}/bin/vyn-bench-floor-webengine"
WEBENGINE_VYN="${VYN_WEBENGINE_BUILD:-}/bin/vyn"
BENCH_SMALL=${BENCH_SMALL:-0}
export QT_QPA_PLATFORM=offscreen

# figure NAME OURS BASELINE UNIT TARGET [NOTE]: one table row (see bench/README.md).
figure() {
  printf 'FIGURE\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "${6:-}"
}

# na NAME UNIT TARGET REASON: a row that cannot be measured in this build.
na() {
  figure "$1" n/a n/a "$2" "$3" "n/a: $4"
}

# median: the median of the numbers on stdin, one per line ("n/a" when there are none).
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "n/a"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# page_in PROGRAM PAGE [ARG...]: runs a bench page in PROGRAM (vyn or a floor program) with ARG...
# as the application's arguments and prints the lines the page logged that begin with RESULT,
# without that word; a run still going after PAGE_TIMEOUT seconds (default 600) is ended.
page_in() {
  local program=$1 page=$2
  shift 2
  timeout "${PAGE_TIMEOUT:-600}" "$program" "$PAGES/$page" -- "$@" 2>&1 | sed -n 's/^RESULT\t//p'
}

# run_page PAGE [ARG...]: page_in vyn.
run_page() { page_in "$VYN" "$@"; }
# floor_page PAGE [ARG...]: page_in the floor program (bench/floor).
floor_page() { page_in "$FLOOR" "$@"; }
# webengine_floor_page PAGE [ARG...]: page_in the floor program of Qt WebEngine
# (bench/floor-webengine).
webengine_floor_page() { page_in "$WEBENGINE_FLOOR" "$@"; }

# webengine_vyn_page PAGE [ARG...]: page_in vyn of the build on Qt WebEngine, ended after 120 s: a
# call that never returns (one waiting for its own page) must not hold up the run.
WEBENGINE_PAGE_TIMEOUT=120
webengine_vyn_page() { PAGE_TIMEOUT=$WEBENGINE_PAGE_TIMEOUT page_in "$WEBENGINE_VYN" "$@"; }

# webengine_missing: why the WebEngine rows cannot be measured (empty when both its vyn and its
# floor are built): the backend's vyn is missing until the build on Qt WebEngine has it.
webengine_missing() {
  if [ ! -x "$WEBENGINE_FLOOR" ]; then
    echo "vyn-bench-floor-webengine not built (scripts/build --engine webengine failed)"
  elif [ ! -x "$WEBENGINE_VYN" ]; then
    echo "$VYN_WEBENGINE_BUILD has no bin/vyn (the runtime is not built on Qt WebEngine there)"
  fi
}

# per_call FILE SHAPE: the least microseconds per call of SHAPE ("us:SHAPE" lines) over the runs
# whose RESULT lines are in FILE: the other work on the machine only ever adds to a call's time.
per_call() { awk -F'\t' -v k="us:$2" '$1 == k { print $2 }' "$1" | sort -g | head -n 1; }
# checks FILE SHAPE: the distinct check values ("check:SHAPE" lines) that those runs gave.
checks() { awk -F'\t' -v k="check:$2" '$1 == k { print $2 }' "$1" | sort -u | tr '\n' ' '; }

# scaled FULL SMALL: FULL, or SMALL with --small.
scaled() {
  if [ "$BENCH_SMALL" = 1 ]; then echo "$2"; else echo "$1"; fi
}

# file_sizes: the sizes in MiB at which the growth figures measure a file or bundle.
file_sizes() { scaled "1 4 16 64 256 1024" "1 4 16 64"; }
# runs_for_size SIZE_MIB: runs per point of those, fewer for the sizes that take long.
runs_for_size() { if [ "$1" -gt 64 ]; then echo 3; else echo 5; fi; }
# size_files PREFIX SIZE_MIB...: random files PREFIX-SIZE of each size (the largest last), cut
# from one of the largest, and read once so that they are in the page cache.
size_files() {
  local prefix=$1 largest=${!#} s
  shift
  head -c "${largest}M" /dev/urandom >"$prefix-$largest"
  for s in "$@"; do
    [ "$s" = "$largest" ] || head -c "${s}M" "$prefix-$largest" >"$prefix-$s"
  done
  cat "$prefix"-* >/dev/null
}

# result KEY: the value logged for KEY by run_page output on stdin.
result() {
  awk -F'\t' -v k="$1" '$1 == k { print $2; exit }'
}

# wall_ms COMMAND...: wall time of one run of COMMAND in milliseconds.
wall_ms() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

# median_ms N COMMAND...: median wall time of N runs of COMMAND.
median_ms() {
  local n=$1
  shift
  for _ in $(seq "$n"); do wall_ms "$@"; done | median
}

# filler DIR MB: MB files of one MiB each, from the kernel's random source (incompressible).
filler() {
  mkdir -p "$1"
  for i in $(seq "$2"); do head -c 1048576 /dev/urandom >"$1/filler-$i.bin"; done
}

MARKER=BENCH-LOADED
MINIBROWSER=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser

# bundle_source: a folder holding the start-up page and 20 MiB of filler, made once per run.
bundle_source() {
  local dir="$BENCH_TMP/bundle-src"
  if [ ! -f "$dir/index.html" ]; then
    mkdir -p "$dir"
    cp "$PAGES/startup/"* "$dir/"
    filler "$dir/filler" 20
  fi
  echo "$dir"
}

# bundle_settings: a settings file naming the 20 MiB bundle of bundle_source, packed once per run;
# fails when vyn-pack is not built.
bundle_settings() {
  local bundle="$BENCH_TMP/b.bin" settings="$BENCH_TMP/bundle-settings.json"
  [ -x "$VYN_PACK" ] || return 1
  if [ ! -f "$settings" ]; then
    "$VYN_PACK" "$(bundle_source)" -o "$bundle" >&2 || return 1
    printf '{"vynResources": ["%s"]}\n' "$bundle" >"$settings"
  fi
  echo "$settings"
}

# bundle_keys: the build's key directory: VYN_KEY_DIR as configured (relative to the source tree),
# or the key set that the build generated.
bundle_keys() {
  local keys
  keys=$(sed -n 's/^VYN_KEY_DIR:[A-Z]*=//p' "$VYN_BUILD/CMakeCache.txt")
  if [ -z "$keys" ]; then
    echo "$VYN_BUILD/keys"
  else
    (cd "$BENCH_DIR/.." && realpath -m "$keys")
  fi
}

# bundle_payload BUNDLE OUT: writes the encrypted payload of BUNDLE (without its two key blocks)
# to OUT and prints the content key and the IV in hexadecimal, "KEY IV", the key unwrapped from the
# key blocks with the build's private key: what openssl needs to decrypt OUT as the runtime does.
bundle_payload() {
  local keys size blocks="$BENCH_TMP/key-block"
  keys=$(bundle_keys)
  size=$(stat -c %s "$1")
  tail -c +257 "$1" | head -c $((size - 512)) >"$2"
  head -c 256 "$1" >"$blocks-a"
  tail -c 256 "$1" >"$blocks-b"
  local key
  key=$(for block in "$blocks-a" "$blocks-b"; do
          openssl pkeyutl -decrypt -inkey "$keys/private_key.pem" -passin "file:$keys/passphrase" \
            -pkeyopt rsa_padding_mode:pkcs1 -in "$block"
        done | head -c 32 | od -An -v -tx1 | tr -d ' \n')
  rm -f "$blocks-a" "$blocks-b"
  echo "$key $(tr -d ' \n' <"$keys/iv")"
}

# chromium_cmd URL: the headless dump-DOM run of Chromium, with a fresh profile directory.
chromium_cmd() {
  local profile
  profile=$(mktemp -d "$BENCH_TMP/chromium-profile.XXXXXX")
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
               --disable-component-update --disable-sync "--user-data-dir=$profile"
               --enable-logging=stderr --v=0)
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  echo chromium "${flags[@]}" --dump-dom "$1"
}

# measure_runs N MARKER COMMAND...: N measured runs of the command that COMMAND prints, after one
# warm-up run; prints the medians "wall_ms marker_ms pss_mib rss_mib", or n/a four times when the
# warm-up run never shows the marker. The printed command is word-split: paths hold no spaces.
measure_runs() {
  local n=$1 marker=$2
  shift 2
  local out="$BENCH_TMP/measure.$$"
  : >"$out"
  for i in $(seq 0 "$n"); do
    local line
    line=$(python3 "$MEASURE" --timeout 30 --marker "$marker" --log "$BENCH_TMP/measure.log" -- $("$@"))
    if [ "$i" -eq 0 ]; then
      # A warm-up run that never reaches the marker (a page that did not load) ends the series.
      [[ $line == *" - "* ]] && { echo "n/a n/a n/a n/a"; rm -f "$out"; return; }
    else
      echo "$line" >>"$out"
    fi
  done
  medians_of "$out"
  rm -f "$out"
}

# op_run OP ARG...: runs OP in the files page (pages/io.js); prints its RESULT lines.
op_run() {
  run_page io.html "$@"
}

# floor_run OP ARG...: the same in the floor program, for the operations it has.
floor_run() {
  floor_page io.html "$@"
}

# measure_alternating N MARKER A B...: as measure_runs for the commands that the functions A, B, ...
# print, run by turns (A, B, ..., A, B, ...) so that all meet the same load on the machine; prints
# the medians of each on a line of its own, in the order given (n/a for all when a warm-up run
# never shows the marker).
measure_alternating() {
  local n=$1 marker=$2
  shift 2
  local commands=("$@") outs=() k
  for k in "${!commands[@]}"; do
    outs[k]="$BENCH_TMP/measure-$k.$$"
    : >"${outs[k]}"
  done
  for i in $(seq 0 "$n"); do
    for k in "${!commands[@]}"; do
      local line
      line=$(python3 "$MEASURE" --timeout 30 --marker "$marker" --log "$BENCH_TMP/measure.log" -- $("${commands[k]}"))
      if [ "$i" -gt 0 ]; then
        echo "$line" >>"${outs[k]}"
      elif [[ $line == *" - "* ]]; then
        for _ in "${commands[@]}"; do echo "n/a n/a n/a n/a"; done
        rm -f "${outs[@]}"
        return
      fi
    done
  done
  for k in "${!commands[@]}"; do medians_of "${outs[k]}"; done
  rm -f "${outs[@]}"
}

# medians_of FILE: "wall_ms marker_ms pss_mib rss_mib", the medians of the measure.py lines in FILE.
medians_of() {
  local wall mark pss rss
  wall=$(awk '{ print $1 }' "$1" | median)
  mark=$(awk '$2 != "-" { print $2 }' "$1" | median)
  pss=$(awk '{ printf "%.1f\n", $3 / 1024 }' "$1" | median)
  rss=$(awk '{ printf "%.1f\n", $4 / 1024 }' "$1" | median)
  echo "$wall $mark $pss $rss"
}

# growth OPERATION BASELINE SIZE_UNIT COST_UNIT POINTS [NOTE]: one row of the growth table (see
# bench/README.md); POINTS are space-separated LABEL=SIZE,OURS,BASELINE items. The target is an
# exponent of at most 1.1.
growth() {
  printf 'GROWTH\t%s\t%s\t%s\t%s\tours<=1.1\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "${6:-}"
}

# flat_tree DIR N: a directory DIR of N empty files.
flat_tree() {
  mkdir -p "$1"
  (cd "$1" && seq -f 'entry-%07g' "$2" | xargs touch)
}

# op_row NAME BASELINE_MS TARGET NOTE RESULTS...: the row for operation times (the median of the
# RESULTS outputs of op_run) against BASELINE_MS; n/a when the build lacks the slot, and when a
# run logged an error or a check failed (CHECK_FAILED non-empty).
op_row() {
  local name=$1 baseline=$2 target=$3 note=$4
  shift 4
  local missing
  missing=$(printf '%s\n' "$@" | result missing)
  if [ -n "$missing" ]; then
    figure "$name" n/a "$baseline" ms "$target" "n/a: the $missing slot is not in this build"
  elif [ -n "${CHECK_FAILED:-}" ]; then
    na "$name" ms "$target" "$CHECK_FAILED"
  else
    figure "$name" "$(for r in "$@"; do result ms <<<"$r"; done | median)" "$baseline" ms "$target" "$note"
  fi
}
