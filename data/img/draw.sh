#!/usr/bin/env bash
# Draws the pictures of the bundled banks with ImageMagick. The file name is dom + the
# official number of the question that shows the picture (see the IM: lines of data/banks).
# Run from anywhere: bash data/img/draw.sh
set -euo pipefail
cd "$(dirname "$0")"

FONT=DejaVu-Sans
FONTB=DejaVu-Sans-Bold
RED='#c8102e'
BLUE='#0b4ea2'

gif() { convert "$@" -colors 32 +dither -strip "$OUT"; }

# vr_pmu 17: "dare precedenza", triangle with a vertex at the bottom, red border, white field.
OUT=dom17.gif gif -size 240x230 xc:white \
  -fill "$RED" -draw "polygon 20,30 220,30 120,203" \
  -fill white -draw "polygon 58,52 182,52 120,159"

# vr_pmu 18: "divieto di sosta", blue field, red ring, one red diagonal.
OUT=dom18.gif gif -size 240x240 xc:white \
  -fill "$RED" -draw "circle 120,120 120,20" \
  -fill "$BLUE" -draw "circle 120,120 120,42" \
  -stroke "$RED" -strokewidth 18 -draw "line 65,65 175,175"

# vr_pmu 19: "divieto di fermata", blue field, red ring, two crossed red diagonals.
OUT=dom19.gif gif -size 240x240 xc:white \
  -fill "$RED" -draw "circle 120,120 120,20" \
  -fill "$BLUE" -draw "circle 120,120 120,42" \
  -stroke "$RED" -strokewidth 18 -draw "line 65,65 175,175" -draw "line 175,65 65,175"

# vr_pmu 20: "senso vietato", red disc with a white horizontal bar.
OUT=dom20.gif gif -size 240x240 xc:white \
  -fill "$RED" -stroke '#808080' -strokewidth 1 -draw "circle 120,120 120,20" \
  -fill white -stroke none -draw "rectangle 50,104 190,136"

# vr_ing 3: simply supported beam, span 6 m, concentrated load P = 20 kN at mid-span.
OUT=dom3.gif gif -size 300x180 xc:white \
  -fill black -stroke black -strokewidth 1 \
  -draw "rectangle 30,76 270,84" \
  -fill white -strokewidth 2 -draw "polygon 30,85 17,108 43,108" \
  -draw "polygon 270,85 257,104 283,104" \
  -draw "circle 262,109 262,105" -draw "circle 278,109 278,105" \
  -draw "line 10,112 50,112" -draw "line 250,114 290,114" \
  -strokewidth 3 -draw "line 150,22 150,66" \
  -fill black -strokewidth 1 -draw "polygon 150,74 142,60 158,60" \
  -stroke none -font "$FONTB" -pointsize 15 -draw "text 160,30 'P = 20 kN'" \
  -font "$FONT" -pointsize 14 -draw "text 22,70 'A'" -draw "text 268,70 'B'" \
  -stroke black -strokewidth 1 -draw "line 30,140 270,140" \
  -draw "line 30,132 30,148" -draw "line 150,132 150,148" -draw "line 270,132 270,148" \
  -stroke none -draw "text 77,134 '3 m'" -draw "text 197,134 '3 m'" \
  -font "$FONTB" -draw "text 120,168 'L = 6 m'"

# vr_arc 37: L-shaped room, outer 6,00 x 5,00 m with a 2,00 x 3,00 m corner left out.
OUT=dom37.gif gif -size 300x250 xc:white \
  -fill '#f0e6c8' -stroke black -strokewidth 4 \
  -draw "polygon 45,220 261,220 261,148 189,148 189,40 45,40" \
  -stroke none -fill black -font "$FONT" -pointsize 15 \
  -draw "text 136,241 '6,00'" -draw "text 4,136 '5,00'" -draw "text 98,31 '4,00'" \
  -draw "text 266,190 '2,00'" -draw "text 208,140 '2,00'" -draw "text 196,99 '3,00'"

# vr_isi 11: star topology, five computers each cabled to one central switch.
OUT=dom11.gif gif -size 300x270 xc:white \
  -stroke black -strokewidth 2 \
  -draw "line 150,135 150,35" -draw "line 150,135 245,104" -draw "line 150,135 209,216" \
  -draw "line 150,135 91,216" -draw "line 150,135 55,104" \
  -fill '#cfe3f5' -strokewidth 2 \
  -draw "rectangle 120,120 180,150" \
  -draw "rectangle 128,21 172,49" -draw "rectangle 223,90 267,118" \
  -draw "rectangle 187,202 231,230" -draw "rectangle 69,202 113,230" \
  -draw "rectangle 33,90 77,118" \
  -stroke none -fill black -font "$FONT" -pointsize 12 \
  -draw "text 129,140 'Switch'" \
  -draw "text 138,40 'PC1'" -draw "text 233,109 'PC2'" -draw "text 197,221 'PC3'" \
  -draw "text 79,221 'PC4'" -draw "text 43,109 'PC5'"
