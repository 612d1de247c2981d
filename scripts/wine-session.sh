# Sourced by the test scripts: a throw-away Wine prefix and an Xvfb display
# for the cross-built tests, with Wine's services kept warm while CTest runs.
#   wine_session_start DIR   creates DIR/prefix, starts Xvfb and wineserver,
#                            exports WINEPREFIX and DISPLAY; returns non-zero
#                            with a message when the display does not start
#   wine_session_stop        ends everything wine_session_start started
# Wine itself always runs through cmake/wine-run.sh, which sets its environment.

QUORVEL_WINE_RUN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/wine-run.sh"

wine_session_start() {
  local dir=$1
  mkdir -p "$dir"
  export WINEPREFIX="$dir/prefix"

  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  QUORVEL_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$QUORVEL_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$QUORVEL_XVFB_PID" 2>/dev/null; then
    echo "wine-session: Xvfb did not start on display :$n (see $dir/xvfb.log):" >&2
    tail -n 5 "$dir/xvfb.log" >&2
    wine_session_stop
    return 1
  fi
  export DISPLAY=":$n"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$QUORVEL_WINE_RUN" wineboot -i >"$dir/wineboot.log" 2>&1
    wineserver -w
    # Without a window manager Wine draws its own frames; closing a window
    # then takes milliseconds instead of waiting for a manager.
    "$QUORVEL_WINE_RUN" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p
  "$QUORVEL_WINE_RUN" wineboot >/dev/null 2>&1
}

wine_session_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "${QUORVEL_XVFB_PID:-}" ]; then
    kill "$QUORVEL_XVFB_PID" 2>/dev/null || true
    wait "$QUORVEL_XVFB_PID" 2>/dev/null || true
    QUORVEL_XVFB_PID=
  fi
}
