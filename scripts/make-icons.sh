#!/usr/bin/env bash
# Draws the program's own tool-bar pictures, data/Icons/<size>/<name>.png at
# 16, 24 and 32 pixels, for the commands that the freedesktop icon names do
# not cover (the split panes, the script's elements, revisions, ...). A
# desktop icon theme that has a picture of the same name is used instead.
# Each is drawn on a 96-pixel canvas and scaled down. Needs ImageMagick and
# the Liberation fonts (both in scripts/install-deps.sh).
#   bash scripts/make-icons.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/Icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ink='#4a4a4a'
blue='#2f6fbf'
red='#c0392b'
green='#2e8b3a'
yellow='#f2cf4a'
sans=Liberation-Sans-Bold

# A page: white with a grey edge, in the middle of the canvas.
page=(-fill white -stroke "$ink" -strokewidth 5 -draw 'roundrectangle 18,6 78,90 5,5')
# A window: a title bar over a white area.
window=(-fill white -stroke "$ink" -strokewidth 5 -draw 'rectangle 6,12 90,86'
  -fill "$blue" -stroke none -draw 'rectangle 9,15 87,28')
# Grey lines of text: "lines Y... -- FROM TO" sets the array `text`.
lines() {
  local ys=() from to d=""
  while [[ $1 != -- ]]; do ys+=("$1"); shift; done
  from=$2 to=$3
  for y in "${ys[@]}"; do d+="line $from,$y $to,$y "; done
  text=(-stroke '#8a8a8a' -strokewidth 6 -draw "$d")
}

draw() {  # name, then the drawing options
  local name=$1
  shift
  convert -size 96x96 xc:none "$@" "$work/$name.png"
  for size in 16 24 32; do
    mkdir -p "$out/$size"
    convert "$work/$name.png" -filter Lanczos -resize "${size}x${size}" "$out/$size/$name.png"
  done
}

# Letters on a page, as the elements show them.
lettered() {  # name, letters, point size, colour
  draw "$1" "${page[@]}" -font "$sans" -pointsize "$3" -fill "$4" -stroke none -gravity center -annotate +0+2 "$2"
}

# The panes of a script window.
draw quillmate-unsplit "${window[@]}"
draw quillmate-split-side-by-side "${window[@]}" -stroke "$ink" -strokewidth 5 -draw 'line 48,28 48,86'
draw quillmate-split-stacked "${window[@]}" -stroke "$ink" -strokewidth 5 -draw 'line 6,57 90,57'

# The navigator: a small palette with a list, one row chosen.
lines 38 52 66 80 -- 26 70
draw quillmate-navigator -fill white -stroke "$ink" -strokewidth 5 -draw 'rectangle 14,8 82,88' \
  -fill "$blue" -stroke none -draw 'rectangle 17,11 79,22' "${text[@]}" \
  -fill "$blue" -stroke none -draw 'rectangle 24,33 72,43'

# A new scene: a page with a heading line and a green plus.
lines 40 52 -- 28 68
draw quillmate-new-scene "${page[@]}" -stroke "$ink" -strokewidth 7 -draw 'line 28,24 66,24' "${text[@]}" \
  -stroke "$green" -strokewidth 12 -draw 'line 66,58 66,90 line 50,74 82,74'

# The title page: centred title lines.
lines 50 62 -- 38 58
draw quillmate-title-page "${page[@]}" -stroke "$ink" -strokewidth 7 -draw 'line 32,36 64,36' \
  "${text[@]}" -stroke '#8a8a8a' -strokewidth 5 -draw 'line 52,80 70,80'

# A new script from a template: a page with a stencilled T and a plus.
draw quillmate-new-from-template "${page[@]}" -font "$sans" -pointsize 44 -fill "$blue" -stroke none \
  -gravity center -annotate +0+4 T -gravity northwest \
  -stroke "$green" -strokewidth 10 -draw 'line 70,6 70,30 line 58,18 82,18'

# Find the next: a magnifier and an arrow.
draw quillmate-find-next -fill none -stroke "$ink" -strokewidth 8 -draw 'circle 38,38 38,62' \
  -strokewidth 12 -draw 'line 55,55 76,76' -fill "$blue" -stroke none -draw 'polygon 62,8 92,26 62,44'

# Bookmarks: a ribbon marker, with an arrow for the previous and the next.
marker=(-fill "$red" -stroke '#7a1f16' -strokewidth 3 -draw 'polygon 34,8 62,8 62,88 48,72 34,88')
draw quillmate-bookmarks "${marker[@]}"
draw quillmate-previous-bookmark "${marker[@]}" -fill "$blue" -stroke none -draw 'polygon 4,48 28,30 28,66'
draw quillmate-next-bookmark "${marker[@]}" -fill "$blue" -stroke none -draw 'polygon 92,48 68,30 68,66'

# A script note: a yellow note with a folded corner.
lines 30 46 62 -- 22 72
draw quillmate-script-note -fill "$yellow" -stroke '#9a7d12' -strokewidth 4 \
  -draw 'polygon 10,10 86,10 86,66 66,86 10,86' -fill '#d9b12c' -draw 'polygon 86,66 66,66 66,86' "${text[@]}"

# Send to Script: an index card and an arrow into a page.
draw quillmate-send-to-script -fill white -stroke "$ink" -strokewidth 4 -draw 'rectangle 4,14 52,48' \
  -stroke '#8a8a8a' -strokewidth 4 -draw 'line 10,26 46,26 line 10,36 40,36' \
  -fill white -stroke "$ink" -strokewidth 4 -draw 'rectangle 50,40 90,90' \
  -fill "$green" -stroke none -draw 'polygon 22,56 44,56 44,48 64,64 44,80 44,72 22,72'

# Toggle Case, Show Invisibles.
draw quillmate-toggle-case -font "$sans" -pointsize 58 -fill "$ink" -stroke none -gravity center -annotate +0+0 Aa
draw quillmate-show-invisibles -font "$sans" -pointsize 86 -fill "$blue" -stroke none -gravity center \
  -annotate +0+4 $'\u00b6'

# Dual dialogue: two columns of speech on a page.
lines 34 46 58 70 -- 26 44
left=("${text[@]}")
lines 34 46 58 -- 52 70
draw quillmate-dual-dialogue "${page[@]}" -stroke "$ink" -strokewidth 6 -draw 'line 26,20 44,20 line 52,20 70,20' \
  "${left[@]}" "${text[@]}"

# Revisions: a page with a red star in its margin.
lines 26 42 58 74 -- 28 58
revised=("${page[@]}" "${text[@]}" -font "$sans" -pointsize 54 -fill "$red" -stroke none -draw 'text 60,76 "*"')
draw quillmate-revision-mode "${revised[@]}" -fill none -stroke "$red" -strokewidth 5 -draw 'rectangle 3,3 93,93'
draw quillmate-mark-revised "${revised[@]}" -stroke "$green" -strokewidth 10 -draw 'line 72,60 72,92 line 56,76 88,76'
draw quillmate-clear-revised "${revised[@]}" -stroke "$ink" -strokewidth 8 -draw 'line 56,44 88,80 line 88,44 56,80'
draw quillmate-previous-revision "${revised[@]}" -fill "$blue" -stroke none -draw 'polygon 2,32 15,8 28,32'
draw quillmate-next-revision "${revised[@]}" -fill "$blue" -stroke none -draw 'polygon 2,64 15,88 28,64'

# The six standard elements: their letters on a page.
lettered quillmate-element-scene-heading SH 36 "$blue"
lettered quillmate-element-action A 50 "$ink"
lettered quillmate-element-character C 50 "$green"
lettered quillmate-element-parenthetical '( )' 40 "$ink"
lettered quillmate-element-dialogue D 50 "$blue"
lettered quillmate-element-transition T 50 "$red"

# Line spacing: lines 1, 1.5 and 2 apart.
lines 22 34 46 58 70 82 -- 28 68
draw quillmate-spacing-1 "${page[@]}" "${text[@]}"
lines 22 40 58 76 -- 28 68
draw quillmate-spacing-1-5 "${page[@]}" "${text[@]}"
lines 24 48 72 -- 28 68
draw quillmate-spacing-2 "${page[@]}" "${text[@]}"

# Save for a script of a cloud project: a disk under a cloud.
draw quillmate-save-cloud -fill "$blue" -stroke '#1f4a80' -strokewidth 4 -draw 'roundrectangle 14,34 82,92 6,6' \
  -fill white -stroke none -draw 'rectangle 28,38 68,58' -fill '#d0d0d0' -draw 'rectangle 30,72 66,90' \
  -fill white -stroke "$ink" -strokewidth 3 -draw 'circle 36,22 36,10 circle 56,16 56,2 circle 72,24 72,14' \
  -stroke none -draw 'rectangle 36,16 72,32'

# The highlighter: a marker pen over a yellow stroke.
draw quillmate-highlighter -fill "$yellow" -stroke none -draw 'rectangle 8,76 88,90' \
  -fill '#555555' -stroke "$ink" -strokewidth 3 -draw 'polygon 52,8 82,38 46,74 16,44' \
  -fill "$yellow" -draw 'polygon 16,44 46,74 30,82 8,60'

echo "$(ls "$out/16" | wc -l) pictures in $out"
