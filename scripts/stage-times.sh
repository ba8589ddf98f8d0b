# Sourced by the test scripts: `stage NAME command...` runs the command and
# prints its wall time and the CPU time (user + system) of everything it ran,
# so a run's cost can be read stage by stage. With WP_STAGE_LOG set, each stage
# also appends "name wall user system" (seconds) to that file.
#
# The CPU time comes from the shell's `times` builtin, which must run in this
# shell itself (a subshell starts its children's count from zero): it reports
# the accumulated time of every child the shell has waited for.
stage() {
  local name=$1; shift
  local dir start end rc line
  dir=$(mktemp -d)
  start=$(date +%s.%N)
  times >"$dir/before"
  "$@"
  rc=$?
  times >"$dir/after"
  end=$(date +%s.%N)
  line=$(awk -v n="$name" -v s="$start" -v e="$end" '
      function secs(t,   p) { split(t, p, "m"); sub("s", "", p[2]); return p[1] * 60 + p[2] }
      FNR == 2 { u[FILENAME] = secs($1); y[FILENAME] = secs($2) }
      END { printf "%s %.1f %.1f %.1f\n", n, e - s, u[ARGV[2]] - u[ARGV[1]], y[ARGV[2]] - y[ARGV[1]] }
    ' "$dir/before" "$dir/after")
  rm -rf "$dir"
  set -- $line
  echo "=== stage $1: $2 s wall, $3 s user, $4 s system (exit $rc)" >&2
  if [ -n "${WP_STAGE_LOG:-}" ]; then echo "$line" >>"$WP_STAGE_LOG"; fi
  return $rc
}
