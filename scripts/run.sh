#!/usr/bin/env bash
# One command to try the system: set up the machine, build the program and the companion service
# (normal build, no sanitizers, in build/run), start `varn-service` with the demo data on
# 127.0.0.1:8080 - the address of the build's default service URL - and open `varn` against it.
# Closing the program stops the service. Without a display it says how to run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARN_BUILD_TESTS=OFF -DVARN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target varn varn-service

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TEXT'
run.sh: the program is built, but this session has no display ($DISPLAY and $WAYLAND_DISPLAY
are empty), so its window cannot be shown. Run it under a virtual X display (Xvfb, installed by
the set-up) instead:

    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run.sh

or start the service and the program yourself on a machine with a display:

    build/run/service/varn-service --database sqlite:build/run/demo/varn-service.db seed-demo
    build/run/service/varn-service --database sqlite:build/run/demo/varn-service.db &
    build/run/desktop/varn
TEXT
  exit 0
fi

# The demo database lives in the build folder; seed-demo loads the data only into an empty one.
mkdir -p "$build/demo"
database="sqlite:$build/demo/varn-service.db"
service="$build/service/varn-service"
"$service" --database "$database" seed-demo

log="$build/demo/varn-service.log"
if (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; then
  echo "run.sh: something already listens on 127.0.0.1:8080; the program will use it" \
       "(stop it and run again to get the demo service)."
else
  "$service" --database "$database" --listen 127.0.0.1:8080 2>"$log" &
  service_pid=$!
  trap 'kill "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    grep -q "serving on" "$log" 2>/dev/null && break
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "run.sh: varn-service did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "run.sh: varn-service serves the demo data on 127.0.0.1:8080 (log: $log)"
fi

cat <<'TEXT'

Demo accounts (public passwords, demonstration data only):

  resident       mieszkaniec@wrzosowa-dolina.example   Wrzos-Mieszkaniec-2026
  administrator  admin@wrzosowa-dolina.example         Wrzos-Admin-2026

Opening VarN; closing its window stops the service.
TEXT
"$build/desktop/varn" "$@"
