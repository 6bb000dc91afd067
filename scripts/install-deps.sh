#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing phrase need.
# Run as root, or it prints the apt-get command to run and stops.
set -euo pipefail

packages=(
  g++ cmake ninja-build            # the build
  qt6-base-dev libgl-dev           # Qt 6 Widgets, Gui, Test
  qt6-base-private-dev             # Qt's input entry point and a window's platform side, in tests
  fonts-wine                       # the bitmap "MS Sans Serif" face
  qt6-translations-l10n            # Qt's own texts (editing menus, key names) in French
  libbenchmark-dev                 # the benchmarks
  librsvg2-bin                     # the icon's PNGs, rendered from its SVG
  dpkg-dev                         # the package's Depends, hardening flags, changelog date
  desktop-file-utils appstream     # validating the desktop entry and metainfo
  lintian man-db                   # checking the package and its manual pages
  xvfb xauth xdotool imagemagick   # screenshots under a virtual X server
  x11-xserver-utils                # xmodmap: a spare keycode bound as on-screen keyboards do
  openbox x11-utils                # and a window manager; xprop to check its hints
  dbus at-spi2-core python3-pyatspi  # what a screen reader reads (AT-SPI)
  orca speech-dispatcher locales   # what Orca says, in French (the test builds the locale)
  qt6-wayland mutter               # the dialog under GNOME's Wayland compositor, nested
  weston                           # and under the reference Wayland compositor
  pipewire pipewire-bin            # mutter's remote-desktop session (real touch injected)
  xclip wl-clipboard               # reading what the program copied, under X11 and Wayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "phrase: these packages are missing: ${missing[*]}" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
