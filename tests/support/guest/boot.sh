#!/bin/sh
# Boots Debian's kernel (unpacked by scripts/install-deps.sh --test into KERNEL_DIR) under QEMU, with the
# host's root and EXCHANGE_DIR shared over 9p, and runs EXCHANGE_DIR/run in it (see init).
# Usage: boot.sh KERNEL_DIR EXCHANGE_DIR
set -eu
kernel_dir=$1
exchange=$2
here=$(dirname "$0")
ird=$exchange/.initramfs
rm -rf "$ird"
mkdir -p "$ird/bin" "$ird/modules" "$ird/proc" "$ird/sys" "$ird/dev" "$ird/mnt"
cp /bin/busybox "$ird/bin/busybox"
cp "$kernel_dir"/modules/*.ko "$ird/modules/"
cp "$here/init" "$ird/init"
(cd "$ird" && find . | busybox cpio -o -H newc 2>/dev/null) | gzip -1 > "$exchange/.initramfs.gz"
rm -rf "$ird"
# Software emulation: a nested KVM guest hangs at its kernel's start on some hosts.
exec qemu-system-x86_64 -machine q35 -accel tcg -m 1536 -smp 2 -nographic -no-reboot \
    -kernel "$kernel_dir/vmlinuz" -initrd "$exchange/.initramfs.gz" \
    -append "console=ttyS0 quiet panic=-1" \
    -fsdev local,id=root,path=/,security_model=passthrough,multidevs=remap \
    -device virtio-9p-pci,fsdev=root,mount_tag=hostroot \
    -fsdev local,id=exchange,path="$exchange",security_model=passthrough \
    -device virtio-9p-pci,fsdev=exchange,mount_tag=exchange
