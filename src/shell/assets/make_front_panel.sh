#!/usr/bin/env bash
# Draws the front-panel picture of the ARX-7300-02 that the main window
# shows: a 236 x 381 tower front (model name, a two-line display with its
# keys, status lights, eight drive bays, power button and USB port) on the
# window's background colour, written as front_panel.jpg beside this script.
#
#   src/shell/assets/make_front_panel.sh
#
# Needs ImageMagick's convert and the DejaVu fonts (Debian: imagemagick,
# fonts-dejavu-core, which fontconfig brings). The output is the same on
# every run: the noise that gives the metal its grain has a fixed seed and
# the file carries no time stamp.
set -euo pipefail
cd "$(dirname "$0")"

command -v convert >/dev/null || { echo "make_front_panel: convert not found (Debian: imagemagick)" >&2; exit 1; }

sans=DejaVu-Sans
bold=DejaVu-Sans-Bold
mono=DejaVu-Sans-Mono

# The main window's background: RGB(193, 201, 202).
background='#c1c9ca'

# Eight drive bays, as many as the device's disks, 27 pixels apart from
# y = 102, each 193 x 24: the module draws each disk's state over its bay's
# latch (FrontPanelBayRect in front_panel_overlay.cpp keeps these numbers).
bays=()
for i in 0 1 2 3 4 5 6 7; do
  y=$((102 + i * 27))
  y2=$((y + 23))
  mid=$((y + 12))
  bays+=(
    # The tray, its darker latch on the right and the grille between.
    -fill '#4b5258' -stroke '#6d757c' -draw "roundrectangle 22,$y 214,$y2 2,2"
    -fill '#3a4045' -stroke '#2a2e32' -draw "rectangle 176,$((y + 3)) 210,$((y2 - 3))"
    -fill '#8a939a' -stroke none -draw "rectangle 181,$((mid - 2)) 205,$((mid + 1))"
    -fill '#2a2f33' -draw "rectangle 52,$((y + 5)) 168,$((y2 - 5))"
    # The tray's number and its two lights: power (blue) and activity (green).
    -fill '#d8dde0' -font "$sans" -pointsize 8 -draw "text 27,$((mid + 3)) '$((i + 1))'"
    -fill '#3fa0ff' -stroke '#1d4f80' -draw "circle 41,$((mid - 5)) 43,$((mid - 5))"
    -fill '#5cff6a' -stroke '#237a2b' -draw "circle 41,$((mid + 5)) 43,$((mid + 5))"
    -stroke none
  )
  # The grille's ventilation slots.
  for x in $(seq 56 6 162); do
    bays+=(-fill '#15181b' -draw "rectangle $x,$((y + 8)) $((x + 3)),$((y2 - 8))")
  done
done

convert -size 236x381 "xc:$background" \
  \( -size 208x368 -seed 7300 gradient:'#454b51'-'#2c3034' -attenuate 0.5 +noise Gaussian -modulate 100,0 \) \
  -geometry +14+6 -compose over -composite \
  -fill none -stroke '#6b7278' -strokewidth 1 -draw "roundrectangle 14,6 221,373 6,6" \
  -stroke '#1d2023' -draw "roundrectangle 15,7 220,372 5,5" \
  -stroke none \
  -fill '#e9eef0' -font "$bold" -pointsize 15 -draw "text 22,27 'ARX-7300-02'" \
  -fill '#9aa4ab' -font "$sans" -pointsize 7 -draw "text 23,38 'NETWORK STORAGE  NAS / iSCSI'" \
  -fill '#111416' -draw "roundrectangle 21,44 147,88 3,3" \
  -fill '#8fc4e8' -draw "rectangle 25,48 143,84" \
  -fill '#163a55' -font "$mono" -pointsize 10 \
  -draw "text 29,62 'ARX-7300-02'" -draw "text 29,78 'RAID5   READY'" \
  -fill '#5d666d' -stroke '#22262a' \
  -draw "circle 160,54 165,54" -draw "circle 160,78 165,78" -draw "roundrectangle 153,62 167,70 2,2" \
  -stroke none -fill '#cfd5d9' -font "$sans" -pointsize 6 \
  -draw "text 157,56 '▲'" -draw "text 157,80 '▼'" -draw "text 155,68.5 'OK'" \
  -fill '#c9d0d5' -font "$sans" -pointsize 7 \
  -draw "text 186,30 'PWR'" -draw "text 186,46 'SYS'" -draw "text 186,62 'LAN1'" -draw "text 186,78 'LAN2'" \
  -fill '#39e650' -stroke '#1b6e27' -draw "circle 178,28 180.5,28" -draw "circle 178,44 180.5,44" \
  -fill '#ffb533' -stroke '#7a5310' -draw "circle 178,60 180.5,60" \
  -fill '#39e650' -stroke '#1b6e27' -draw "circle 178,76 180.5,76" \
  -stroke none -fill '#23272b' -draw "rectangle 20,95 215,97" \
  "${bays[@]}" \
  -fill '#23272b' -draw "rectangle 20,323 215,325" \
  -fill '#1b1e21' -stroke '#7c858c' -strokewidth 2 -draw "circle 44,348 56,348" \
  -fill none -stroke '#3fa0ff' -strokewidth 2 -draw "arc 38,342 50,354 -60,240" -draw "line 44,340 44,347" \
  -stroke none -fill '#b5bdc3' -font "$sans" -pointsize 6 -draw "text 34,370 'POWER'" \
  -fill '#15181b' -stroke '#7c858c' -strokewidth 1 -draw "rectangle 74,343 96,352" \
  -fill '#3a6fc4' -stroke none -draw "rectangle 78,346 92,349" \
  -fill '#b5bdc3' -draw "text 78,362 'USB'" \
  -fill '#0d0f11' -draw "circle 116,348 117.5,348" -fill '#b5bdc3' -draw "text 106,362 'RESET'" \
  -fill '#9aa4ab' -font "$bold" -pointsize 9 -draw "text 150,352 'Quillon'" \
  -strip -interlace none -sampling-factor 1x1 -quality 95 front_panel.jpg

echo "front_panel.jpg: $(stat -c %s front_panel.jpg) bytes"
