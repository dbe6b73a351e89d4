#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. With --test also what the tests
# need beyond the build: pppd, strace to hold it at chosen steps, and a guest with Debian's kernel to run it in
# (build/guest).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev qt6-translations-l10n libxcb1-dev
    googletest libgtest-dev libgmock-dev qt6-base-private-dev
    libtdb-dev iproute2 fonts-dejavu-core fonts-liberation2 locales
)
if [ "${1:-}" = "--test" ]; then
    packages+=(ppp strace qemu-system-x86 busybox-static)
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run under the German locale too, as our users' desktops do.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the locale de_DE.UTF-8"
    if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen
fi

# The kernel pppd runs on in the tests: Debian's, with the modules its guest loads (tests/support/guest); a tree
# unpacked before the guest needed veth is unpacked again.
guest=build/guest
if [ "${1:-}" = "--test" ] && { [ ! -s "$guest/vmlinuz" ] || [ ! -s "$guest/modules/veth.ko" ]; }; then
    kernel=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-/ {print $2; exit}')
    if [ -z "$kernel" ]; then
        $SUDO apt-get update -qq
        kernel=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-/ {print $2; exit}')
    fi
    echo "Unpacking the guest kernel $kernel into $guest"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get download -qq "$kernel" 2>/dev/null)
    dpkg-deb --fsys-tarfile "$work"/*.deb | tar -x -C "$work" --wildcards './boot/vmlinuz-*' \
        './lib/modules/*/kernel/drivers/virtio/*' './lib/modules/*/kernel/net/9p/*' './lib/modules/*/kernel/fs/9p/*' \
        './lib/modules/*/kernel/fs/netfs/*' './lib/modules/*/kernel/fs/fscache/*' \
        './lib/modules/*/kernel/drivers/net/slip/*' './lib/modules/*/kernel/drivers/net/ppp/*' \
        './lib/modules/*/kernel/drivers/net/veth.ko'
    mkdir -p "$guest/modules"
    find "$work/lib/modules" -name '*.ko' -exec cp {} "$guest/modules/" \;
    cp "$work"/boot/vmlinuz-* "$guest/vmlinuz.part"
    echo "$kernel" > "$guest/kernel"
    mv "$guest/vmlinuz.part" "$guest/vmlinuz"
fi
