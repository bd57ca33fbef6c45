#!/usr/bin/env bash
# Registers the built program with the desktop: a launcher entry in the user's applications folder
# that also handles "verdamira:" links (pairing links, opened by a browser or a QR scanner app),
# so a link starts the program, or hands the link to the copy that is already running.
# usage: install-desktop-entry.sh <path to the verdamira program>
set -eu
program=$(readlink -f "$1")
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
entry="$apps/verdamira.desktop"
cat > "$entry.tmp" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Verdamira
Comment=Records and advice for your garden, homestead or small farm
Exec="$program" %u
Terminal=false
Categories=Office;Utility;
MimeType=x-scheme-handler/verdamira;
StartupNotify=true
DESKTOP
mv "$entry.tmp" "$entry"
# The scheme handler is a preference of the desktop; without these tools the entry still launches.
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default verdamira.desktop x-scheme-handler/verdamira >/dev/null 2>&1 || true
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$apps" >/dev/null 2>&1 || true
fi
