#!/bin/sh
# Starts or stops the Wine session that the cross build's tests share.
# usage: wine-session.sh start|stop, with WINEPREFIX naming the prefix.
#
# Debian's wineserver wrapper starts the server with -p0, so it quits the moment its last
# client exits; a test that starts Wine in that moment can fail without a word. The session
# keeps one server for the whole run (and two minutes after its last client, should the stop
# never come), and creates the prefix once, before any test uses it.
set -e
: "${WINEPREFIX:?WINEPREFIX names the prefix}"
export WINEDEBUG=-all
server=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
case ${1-} in
start)
    run="$(dirname "$0")/wine-run.sh"
    # A server left from an earlier run would make the wait below last its lifetime; creating
    # the prefix restarts the server, so the persistent one comes after it.
    "$server" -k 2>/dev/null || true
    "$run" cmd /c exit
    "$server" -w
    # The server and the services that the session's first program starts outlive this
    # script: they must not hold the test runner's output pipes open.
    "$server" -p120 </dev/null >/dev/null 2>&1
    "$run" cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    "$server" -k || true
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
