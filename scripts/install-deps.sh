#!/bin/sh
# Installs what the build and the tests need and the machine lacks (Debian packages).
set -eu
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=sudo
fi
updated=false
# The 32-bit DLL's tests run under 32-bit Wine, a package of Debian's i386 architecture.
if [ "$(dpkg --print-architecture)" = amd64 ] &&
    ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "adding the i386 architecture"
    $sudo_cmd dpkg --add-architecture i386
    $sudo_cmd apt-get update -q
    updated=true
fi
needed=""
for package in cmake g++ googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386 clang \
    libclang-rt-14-dev help2man python3-jsonschema chromium nodejs; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        needed="$needed $package"
    fi
done
# Some builds of nodejs bring npm along; Debian's does not.
if ! command -v npm >/dev/null 2>&1; then
    needed="$needed npm"
fi
if [ -n "$needed" ]; then
    echo "installing:$needed"
    if [ "$updated" = false ]; then
        $sudo_cmd apt-get update -q
    fi
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $needed
fi
