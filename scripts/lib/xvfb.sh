# Sourced: start_xvfb DIR starts a virtual X server of our own (it says which display it took),
# sets `xvfb` to its process id for the caller's clean-up and exports DISPLAY. Uses the
# caller's `fail`.
start_xvfb() {
  local dir="$1"
  command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/setup installs it)"
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$dir/display")"
}
