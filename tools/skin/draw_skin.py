#!/usr/bin/env python3
"""Draws the window's skin as SVG files, one per picture.

Every picture is drawn on the window's blue so that it sits seamlessly on the
frame. Lines that must meet across pictures (panel borders, the tab bar, the
golden-saying frame) are drawn as whole-pixel rectangles at the offsets named
below, so that strips stretched by the window continue their neighbours.

Usage: draw_skin.py OUTPUT_DIR   (regenerate.sh turns the SVGs into PNGs)
"""
import math
import os
import sys

BLUE = "#465b85"          # the window's background; imgHeader's top-left pixel
FRAME_LINE = "#27324c"    # border of the white reading panels and the tab bar
PAPER = "#ffffff"
INK = "#1b1b1b"           # the golden-saying ornaments
GOLD = "#c49a2c"
PALE_GOLD = "#e2cf98"
BAND_TOP = "#9aa8c4"      # the tab bar between the tabs
BAND_BOTTOM = "#71809f"

FONT_SANS = "Liberation Sans"
FONT_TITLE = "P052"
FONT_SCRIPT = "Z003"

# Tab bar rows (37 px high): dark line, band, dark line, white panel top.
TAB_BAND_LINE_TOP = 8
TAB_BAND_LINE_BOTTOM = 28
TAB_FACE_TOP = 2
TAB_PANEL_TOP = 29

# Reading panels: the dark border column counted from the outer side of each strip.
UPPER_LEFT_BORDER = 11    # in a 17 px strip
LOWER_LEFT_BORDER = 6     # in a 12 px strip
RIGHT_BORDER_FROM_RIGHT = 12  # 17 px strip: 11 px of blue outside the border
PANEL_BOTTOM_WHITE = 5    # rows of white above the bottom border line
PANEL_RADIUS = 6


def svg(width, height, body, background=BLUE, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{COMMON_DEFS}{defs}</defs>\n'
            f'<rect width="{width}" height="{height}" fill="{background}"/>\n{body}\n</svg>\n')


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>'


def text(x, y, s, size, fill, family=FONT_SANS, weight="bold", style="normal", anchor="middle", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'font-style="{style}" text-anchor="{anchor}" fill="{fill}" {extra}>{s}</text>')


COMMON_DEFS = f"""
<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="1.8"/>
</filter>
<filter id="softshadow" x="-20%" y="-20%" width="140%" height="140%">
  <feGaussianBlur stdDeviation="0.6"/>
</filter>
<filter id="faded" x="0" y="0" width="100%" height="100%">
  <feColorMatrix type="saturate" values="0.25"/>
</filter>
<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{BAND_TOP}"/><stop offset="1" stop-color="{BAND_BOTTOM}"/>
</linearGradient>
<linearGradient id="tabActive" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#b8573d"/><stop offset="0.55" stop-color="#953b28"/>
  <stop offset="1" stop-color="#7a2d1d"/>
</linearGradient>
<linearGradient id="tabInactive" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#a3b19e"/><stop offset="0.55" stop-color="#879782"/>
  <stop offset="1" stop-color="#6f7f6b"/>
</linearGradient>
<radialGradient id="sun" cx="0.5" cy="0.45" r="0.55">
  <stop offset="0" stop-color="#fff3c4"/><stop offset="0.55" stop-color="#f1c659"/>
  <stop offset="1" stop-color="#b98a22"/>
</radialGradient>
"""


# ---------------------------------------------------------------- title row

def open_book(cx, cy, scale, page="#ffffff", edge="#2b3a5e"):
    """An open book seen from the front, centred on (cx, cy); about 20 x 12 at scale 1."""
    s = scale
    left = (f"M {cx} {cy - 3*s} C {cx - 3*s} {cy - 6*s} {cx - 7*s} {cy - 6*s} {cx - 10*s} {cy - 4.5*s} "
            f"L {cx - 10*s} {cy + 5*s} C {cx - 7*s} {cy + 3.5*s} {cx - 3*s} {cy + 3.5*s} {cx} {cy + 6*s} Z")
    right = (f"M {cx} {cy - 3*s} C {cx + 3*s} {cy - 6*s} {cx + 7*s} {cy - 6*s} {cx + 10*s} {cy - 4.5*s} "
             f"L {cx + 10*s} {cy + 5*s} C {cx + 7*s} {cy + 3.5*s} {cx + 3*s} {cy + 3.5*s} {cx} {cy + 6*s} Z")
    lines = ""
    for i in range(3):
        y = cy - 1.5*s + i * 2.3*s
        lines += (f'<path d="M {cx - 8*s} {y} C {cx - 5.5*s} {y - 1.2*s} {cx - 3*s} {y - 1.2*s} {cx - 1.5*s} {y}" '
                  f'stroke="{edge}" stroke-opacity="0.35" stroke-width="{0.7*s}" fill="none"/>')
        lines += (f'<path d="M {cx + 1.5*s} {y} C {cx + 3*s} {y - 1.2*s} {cx + 5.5*s} {y - 1.2*s} {cx + 8*s} {y}" '
                  f'stroke="{edge}" stroke-opacity="0.35" stroke-width="{0.7*s}" fill="none"/>')
    return (f'<path d="{left}" fill="{page}" stroke="{edge}" stroke-width="{0.9*s}" stroke-linejoin="round"/>'
            f'<path d="{right}" fill="{page}" stroke="{edge}" stroke-width="{0.9*s}" stroke-linejoin="round"/>'
            f'{lines}<path d="M {cx} {cy - 3*s} L {cx} {cy + 6*s}" stroke="{edge}" stroke-width="{0.9*s}"/>')


def logo(cx, cy, r, rays=True):
    """The program's mark: an open book before a rising golden light."""
    out = ""
    if rays:
        for i in range(12):
            a = math.pi * 2 * i / 12
            x1, y1 = cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95
            x2, y2 = cx + math.cos(a) * r * 1.25, cy + math.sin(a) * r * 1.25
            out += (f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" stroke="{PALE_GOLD}" '
                    f'stroke-width="{r*0.12:.2f}" stroke-linecap="round" stroke-opacity="0.8"/>')
    out += f'<circle cx="{cx}" cy="{cy}" r="{r*0.92:.2f}" fill="url(#sun)" stroke="#8a6414" stroke-width="{r*0.06:.2f}"/>'
    out += open_book(cx, cy + r * 0.18, r * 0.078)
    return out


def header():
    body = logo(21, 18, 13.5)
    body += text(43, 27, "Lumora", 25, "#1f2a44", family=FONT_TITLE, anchor="start",
                 extra='opacity="0.6" transform="translate(1,1)" filter="url(#softshadow)"')
    body += text(43, 27, "Lumora", 25, "#ffffff", family=FONT_TITLE, anchor="start")
    body += rect(133, 9, 1, 20, PALE_GOLD, 'opacity="0.55"')
    body += text(141, 18, "napi igeolvasó", 12, PALE_GOLD, family=FONT_TITLE, weight="normal",
                 style="italic", anchor="start")
    body += text(141, 31, "a Szentírás minden napra", 10, "#c8d3e8", family=FONT_TITLE, weight="normal",
                 style="italic", anchor="start")
    return svg(348, 36, body)


def header_rule():
    defs = f"""<linearGradient id="rule" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="{PALE_GOLD}" stop-opacity="0"/>
      <stop offset="0.3" stop-color="{PALE_GOLD}" stop-opacity="0.9"/>
      <stop offset="0.7" stop-color="{PALE_GOLD}" stop-opacity="0.9"/>
      <stop offset="1" stop-color="{PALE_GOLD}" stop-opacity="0"/></linearGradient>"""
    body = rect(0, 3, 185, 1, "url(#rule)")
    body += f'<path d="M 92.5 0.5 L 95.5 3.5 L 92.5 6.5 L 89.5 3.5 Z" fill="{GOLD}" stroke="{PALE_GOLD}" stroke-width="0.6"/>'
    body += f'<circle cx="84" cy="3.5" r="1" fill="{PALE_GOLD}"/><circle cx="101" cy="3.5" r="1" fill="{PALE_GOLD}"/>'
    return svg(185, 7, body, defs=defs)


# ---------------------------------------------------------------- tool buttons

BUTTON_COLOURS = {
    "green": ("#78bb6e", "#3f7f3a", "#2c5a28"),
    "blue": ("#6f9be0", "#325fa6", "#223f70"),
    "red": ("#e8675a", "#aa2c22", "#741b15"),
    "grey": ("#a9acb2", "#74777d", "#4e5055"),
}
SHELF_Y = 28          # the title bar's frame line under the tool buttons
SHELF_COLOUR = "#91a4c9"


def gear(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 2):
        a0 = math.pi * i / teeth
        r = r_out if i % 2 == 0 else r_in
        for da in (-0.18, 0.18):
            a = a0 + da
            pts.append(f"{cx + math.cos(a) * r:.2f},{cy + math.sin(a) * r:.2f}")
    return (f'<polygon points="{" ".join(pts)}" fill="#ffffff"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r_in*0.45:.2f}" fill="#3f7f3a"/>')


def tool_button(width, square_x, colour, glyph, hover, shelf="full"):
    top, mid, edge = BUTTON_COLOURS[colour]
    gid = f"btn{colour}{'h' if hover else ''}"
    if hover:
        top, mid = lighten(top, 0.25), lighten(mid, 0.2)
    defs = f"""<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{mid}"/></linearGradient>"""
    x, y, s = square_x, 3, 24
    body = ""
    if shelf == "diagonal-left":
        body += f'<path d="M 0.5 {SHELF_Y - 7} L 7.5 {SHELF_Y + 0.5} L {width} {SHELF_Y + 0.5}" stroke="{SHELF_COLOUR}" fill="none"/>'
    elif shelf == "diagonal-right":
        body += f'<path d="M 0 {SHELF_Y + 0.5} L {width - 7.5} {SHELF_Y + 0.5} L {width - 0.5} {SHELF_Y - 7}" stroke="{SHELF_COLOUR}" fill="none"/>'
    else:
        body += rect(0, SHELF_Y, width, 1, SHELF_COLOUR)
    if hover:
        body += (f'<rect x="{x - 1}" y="{y - 1}" width="{s + 2}" height="{s + 2}" rx="6" fill="#fff6d8" '
                 f'opacity="0.95" filter="url(#glow)"/>')
    body += f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{s - 1}" height="{s - 1}" rx="5" fill="url(#{gid})" stroke="{edge}"/>'
    body += (f'<rect x="{x + 2}" y="{y + 1.5}" width="{s - 4}" height="{s / 2 - 2}" rx="4" fill="#ffffff" '
             f'opacity="{0.28 if hover else 0.2}"/>')
    cx, cy = x + s / 2, y + s / 2
    body += glyph(cx, cy)
    return svg(width, 30, body, defs=defs)


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (round(c + (255 - c) * amount) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def glyph_gear(cx, cy):
    return gear(cx, cy, 8.2, 6.0)


def glyph_question(cx, cy):
    return (text(cx, cy + 6.5, "?", 18, "#1f3a1c", extra='opacity="0.35" transform="translate(0.7,0.7)"')
            + text(cx, cy + 6.5, "?", 18, "#ffffff"))


def glyph_bar(cx, cy):
    return rect(cx - 6, cy + 4, 12, 3, "#ffffff", 'rx="0.8"')


def glyph_window(cx, cy):
    return (f'<rect x="{cx - 6.5}" y="{cy - 5.5}" width="13" height="11" fill="none" stroke="#ffffff" stroke-width="1.4"/>'
            + rect(cx - 6.5, cy - 5.5, 13, 3, "#ffffff"))


def glyph_x(colour):
    def draw(cx, cy):
        return (f'<path d="M {cx - 5} {cy - 5} L {cx + 5} {cy + 5} M {cx + 5} {cy - 5} L {cx - 5} {cy + 5}" '
                f'stroke="{colour}" stroke-width="2.6" stroke-linecap="round"/>')
    return draw


# ---------------------------------------------------------------- tabs

def icon_scroll(x, y):
    return (f'<g transform="translate({x},{y})">'
            f'<rect x="3" y="3" width="12" height="12" fill="#f4e4b8" stroke="#7c4f22" stroke-width="0.9"/>'
            f'<ellipse cx="3" cy="9" rx="1.8" ry="6.2" fill="#e6cf94" stroke="#7c4f22" stroke-width="0.9"/>'
            f'<ellipse cx="15" cy="9" rx="1.8" ry="6.2" fill="#e6cf94" stroke="#7c4f22" stroke-width="0.9"/>'
            f'<path d="M 6 6.5 H 12.5 M 6 9 H 12.5 M 6 11.5 H 11" stroke="#8a5a2b" stroke-width="0.8"/></g>')


def icon_book(x, y):
    return f'<g transform="translate({x},{y})">{open_book(9, 8.5, 0.85, page="#ffffff", edge="#27407a")}</g>'


def icon_sheet(x, y):
    return (f'<g transform="translate({x},{y})">'
            f'<path d="M 3.5 1.5 H 11.5 L 15.5 5.5 V 16.5 H 3.5 Z" fill="#ffffff" stroke="#3a4660" stroke-width="0.9"/>'
            f'<path d="M 11.5 1.5 V 5.5 H 15.5" fill="#d7deea" stroke="#3a4660" stroke-width="0.9"/>'
            f'<path d="M 5.5 7.5 H 13.5 M 5.5 10 H 13.5 M 5.5 12.5 H 11" stroke="#4a7bc4" stroke-width="1"/></g>')


def icon_exclamation(x, y):
    return (f'<g transform="translate({x},{y})">'
            f'<circle cx="9" cy="9" r="7.6" fill="#f2b632" stroke="#8a5c00" stroke-width="0.9"/>'
            + text(9, 14.2, "!", 13, "#4a2d00") + '</g>')


def icon_question_exclamation(x, y):
    return (f'<g transform="translate({x},{y})">'
            f'<path d="M 2 3 H 16 Q 17 3 17 4 V 12 Q 17 13 16 13 H 8 L 4.5 16.5 V 13 H 2 Q 1 13 1 12 V 4 Q 1 3 2 3 Z" '
            f'fill="#7fc3ef" stroke="#1f5a86" stroke-width="0.9"/>'
            + text(9, 12, "?!", 10, "#0d2f4d") + '</g>')


def icon_note(x, y):
    return (f'<g transform="translate({x},{y})">'
            f'<ellipse cx="6.5" cy="13.5" rx="3.4" ry="2.5" transform="rotate(-20 6.5 13.5)" fill="#f5d04a" stroke="#6a4d00" stroke-width="0.8"/>'
            f'<path d="M 9.3 12.8 V 2.2 Q 13.5 3.8 14.5 7.5 Q 13 5.8 9.9 5.4" fill="#f5d04a" stroke="#6a4d00" stroke-width="0.8" stroke-linejoin="round"/></g>')


def tab_background(width, left_border=None, right_border=None):
    """The tab bar behind the tabs: blue, the band between two dark lines and the panel's white top.

    left_border/right_border: x of the panel's border column when the picture ends the row."""
    x0 = left_border if left_border is not None else 0
    x1 = right_border + 1 if right_border is not None else width
    out = rect(x0, TAB_BAND_LINE_TOP, x1 - x0, 1, FRAME_LINE)
    out += rect(x0, TAB_BAND_LINE_TOP + 1, x1 - x0, TAB_BAND_LINE_BOTTOM - TAB_BAND_LINE_TOP - 1, "url(#band)")
    out += rect(x0, TAB_BAND_LINE_BOTTOM, x1 - x0, 1, FRAME_LINE)
    out += rect(x0, TAB_PANEL_TOP, x1 - x0, 37 - TAB_PANEL_TOP, PAPER)
    if left_border is not None:
        out += rect(left_border, TAB_BAND_LINE_TOP, 1, 37 - TAB_BAND_LINE_TOP, FRAME_LINE)
    if right_border is not None:
        out += rect(right_border, TAB_BAND_LINE_TOP, 1, 37 - TAB_BAND_LINE_TOP, FRAME_LINE)
    return out


def tab(width, label, icon, active, left_border=None, right_border=None, font_size=14):
    fx0 = left_border if left_border is not None else 1
    fx1 = (right_border + 1) if right_border is not None else width - 1
    r = 6
    bottom = TAB_BAND_LINE_BOTTOM + 1
    body = tab_background(width, left_border, right_border)
    outer = (f"M {fx0} {bottom} V {TAB_FACE_TOP + r} Q {fx0} {TAB_FACE_TOP} {fx0 + r} {TAB_FACE_TOP} "
             f"H {fx1 - r} Q {fx1} {TAB_FACE_TOP} {fx1} {TAB_FACE_TOP + r} V {bottom} Z")
    inner_bottom = bottom if active else bottom - 1
    ri = r - 1
    inner = (f"M {fx0 + 1} {inner_bottom} V {TAB_FACE_TOP + 1 + ri} Q {fx0 + 1} {TAB_FACE_TOP + 1} {fx0 + 1 + ri} {TAB_FACE_TOP + 1} "
             f"H {fx1 - 1 - ri} Q {fx1 - 1} {TAB_FACE_TOP + 1} {fx1 - 1} {TAB_FACE_TOP + 1 + ri} V {inner_bottom} Z")
    body += f'<path d="{outer}" fill="{FRAME_LINE}"/>'
    body += f'<path d="{inner}" fill="url(#{"tabActive" if active else "tabInactive"})"/>'
    body += rect(fx0 + 3, TAB_FACE_TOP + 2, fx1 - fx0 - 6, 1, "#ffffff", f'opacity="{0.35 if active else 0.3}"')
    icon_x = fx1 - 4 - 18
    text_cx = (fx0 + 3 + icon_x) / 2
    baseline = 21
    if active:
        body += text(text_cx + 1, baseline + 1, label, font_size, "#3b120a", extra='opacity="0.55"')
        body += text(text_cx, baseline, label, font_size, "#ffffff")
        body += icon(icon_x, 6.5)
    else:
        body += text(text_cx, baseline, label, font_size, "#edf1e8", extra='opacity="0.92"')
        body += f'<g filter="url(#faded)" opacity="0.55">{icon(icon_x, 6.5)}</g>'
    return svg(width, 37, body)


def tab_gap():
    return svg(1, 37, tab_background(1))


# ---------------------------------------------------------------- reading panel frames

def panel_side(width, border_x, white_on_left):
    if white_on_left:
        return svg(width, 1, rect(0, 0, border_x, 1, PAPER) + rect(border_x, 0, 1, 1, FRAME_LINE))
    return svg(width, 1, rect(border_x, 0, 1, 1, FRAME_LINE) + rect(border_x + 1, 0, width - border_x - 1, 1, PAPER))


def panel_bottom():
    return svg(1, 18, rect(0, 0, 1, PANEL_BOTTOM_WHITE, PAPER) + rect(0, PANEL_BOTTOM_WHITE, 1, 1, FRAME_LINE))


def panel_corner(width, border_x, left):
    """Rounded bottom corner; border_x is the border column, the bottom border sits on row PANEL_BOTTOM_WHITE."""
    r = PANEL_RADIUS
    yb = PANEL_BOTTOM_WHITE + 1  # outer boundary of the bottom border
    if left:
        outer = f"M {border_x} -1 V {yb - r} A {r} {r} 0 0 0 {border_x + r} {yb} H {width} V -1 Z"
        inner = f"M {border_x + 1} -1 V {yb - r} A {r - 1} {r - 1} 0 0 0 {border_x + r} {yb - 1} H {width} V -1 Z"
    else:
        xo = border_x + 1
        outer = f"M {xo} -1 V {yb - r} A {r} {r} 0 0 1 {xo - r} {yb} H 0 V -1 Z"
        inner = f"M {xo - 1} -1 V {yb - r} A {r - 1} {r - 1} 0 0 1 {xo - r} {yb - 1} H 0 V -1 Z"
    return svg(width, 18, f'<path d="{outer}" fill="{FRAME_LINE}"/><path d="{inner}" fill="{PAPER}"/>')


# ---------------------------------------------------------------- golden-saying box
# Profile from the outside in: blue, dark line, two white, gold hairline, white.
SAY_MARGIN_SIDE = 7
SAY_MARGIN_TOP = 7
SAY_MARGIN_BOTTOM = 6


def saying_profile(length, extent, margin, horizontal):
    """The frame's profile across a strip: blue margin, dark line, white, gold line, white to the end.

    length: size across the edge; extent: size along it; horizontal: the strip lines a top or bottom edge."""
    def r(pos, size, fill):
        return rect(0, pos, extent, size, fill) if horizontal else rect(pos, 0, size, extent, fill)
    out = r(margin, 1, INK)
    out += r(margin + 1, length - margin - 1, PAPER)
    out += r(margin + 3, 1, GOLD)
    return out


def mirrored(width, height, body, flip_x, flip_y):
    sx, sy = (-1 if flip_x else 1), (-1 if flip_y else 1)
    tx, ty = (width if flip_x else 0), (height if flip_y else 0)
    return f'<g transform="translate({tx},{ty}) scale({sx},{sy})">{body}</g>'


def saying_corner(width, height, right, bottom):
    mx = SAY_MARGIN_SIDE
    my = SAY_MARGIN_BOTTOM if bottom else SAY_MARGIN_TOP
    r = 7
    outer = f"M {mx} {height + 1} V {my + r} A {r} {r} 0 0 1 {mx + r} {my} H {width + 1} V {height + 1} Z"
    inner = f"M {mx + 1} {height + 1} V {my + r} A {r - 1} {r - 1} 0 0 1 {mx + r} {my + 1} H {width + 1} V {height + 1} Z"
    g = mx + 3  # gold hairline
    body = f'<path d="{outer}" fill="{INK}"/><path d="{inner}" fill="{PAPER}"/>'
    body += rect(g, g + 2 - mx + my, 1, height, GOLD) + rect(g + 2, my + 3, width, 1, GOLD)
    # A square spiral turning inwards from the corner of the gold frame.
    ox, oy = g + 0.5, my + 3.5
    pts = [(ox, oy + 14), (ox, oy), (ox + 13, oy), (ox + 13, oy + 10), (ox + 4, oy + 10),
           (ox + 4, oy + 4), (ox + 9, oy + 4), (ox + 9, oy + 7)]
    d = "M " + " L ".join(f"{x} {y}" for x, y in pts)
    body += f'<path d="{d}" stroke="{INK}" stroke-width="1.6" fill="none" stroke-linejoin="miter" stroke-linecap="square"/>'
    return svg(width, height, mirrored(width, height, body, right, bottom))


def saying_side(width, right, ornament):
    height = 7 if ornament else 1
    body = saying_profile(width, height, SAY_MARGIN_SIDE, horizontal=False)
    if ornament:
        g = SAY_MARGIN_SIDE + 3
        body += rect(g, 0, 1, height, PAPER)
        body += f'<path d="M {SAY_MARGIN_SIDE + 1} 0.5 L {g + 5.5} 3.5 L {SAY_MARGIN_SIDE + 1} 6.5 Z" fill="{INK}"/>'
        body += f'<circle cx="{g + 7.5}" cy="3.5" r="1" fill="{GOLD}"/>'
    return svg(width, height, mirrored(width, height, body, right, False))


def saying_edge(height, bottom, ornament_width=0, big=False):
    width = max(1, ornament_width)
    margin = SAY_MARGIN_BOTTOM if bottom else SAY_MARGIN_TOP
    body = saying_profile(height, width, margin, horizontal=True)
    if ornament_width:
        c = width / 2
        if big:
            body += f'<path d="M 0 {margin + 1} H {width} L {c} {margin + 8} Z" fill="{INK}"/>'
            body += f'<circle cx="{c}" cy="{margin + 10}" r="1.1" fill="{GOLD}"/>'
        else:
            g = margin + 3.5
            body += f'<path d="M {c} {g - 2.5} L {c + 2.5} {g} L {c} {g + 2.5} L {c - 2.5} {g} Z" fill="{INK}"/>'
    return svg(width, height, mirrored(width, height, body, False, bottom))


def saying_title():
    body = text(2, 16, "Aranymondás:", 19, "#111111", family=FONT_SCRIPT, weight="normal", style="italic",
                anchor="start")
    return svg(108, 21, body, background=PAPER)


def saying_quill():
    body = ('<g transform="translate(4,17) rotate(-18)">'
            '<path d="M 0 0 C 10 -2 24 -9 44 -8 C 36 -3 24 2 8 1.5 Z" fill="#b07a45" stroke="#5e3814" stroke-width="0.7"/>'
            '<path d="M 2 0.2 C 14 -2 28 -6 42 -7.6" stroke="#5e3814" stroke-width="0.8" fill="none"/>'
            '<path d="M 14 -2.6 L 17 -6 M 20 -4 L 23 -7.2 M 26 -5 L 29 -7.8 M 32 -6 L 35 -8 M 12 -1.8 L 15 1.2 M 19 -3 L 22 0.6 M 26 -4.2 L 29 -1" '
            'stroke="#5e3814" stroke-width="0.5" opacity="0.7"/>'
            '<path d="M -3 1.2 L 2 0.2" stroke="#2b1a0a" stroke-width="1.2" stroke-linecap="round"/></g>')
    return svg(50, 21, body, background=PAPER)


# ---------------------------------------------------------------- calendar frame
CAL_LEFT, CAL_RIGHT, CAL_TOP, CAL_BOTTOM = 11, 19, 10, 14
CAL_BORDER_LEFT = 4                # column of the border in the left strip
CAL_BORDER_RIGHT = 6               # column of the border in the right strip
CAL_BORDER_TOP = 4                 # row of the border in the top strip
CAL_BORDER_BOTTOM = 5              # row of the border in the bottom strip
CAL_WIDTH = 228


def calendar_side(width, border, white_on_left):
    if white_on_left:
        body = rect(0, 0, border, 139, PAPER) + rect(border, 0, 1, 139, FRAME_LINE)
    else:
        body = rect(border, 0, 1, 139, FRAME_LINE) + rect(border + 1, 0, width - border - 1, 139, PAPER)
    return svg(width, 139, body)


def calendar_end(height, bottom):
    r = 5
    x0 = CAL_BORDER_LEFT
    x1 = CAL_WIDTH - CAL_RIGHT + CAL_BORDER_RIGHT + 1
    if not bottom:
        y = CAL_BORDER_TOP
        outer = f"M {x0} {height + 1} V {y + r} A {r} {r} 0 0 1 {x0 + r} {y} H {x1 - r} A {r} {r} 0 0 1 {x1} {y + r} V {height + 1} Z"
        inner = (f"M {x0 + 1} {height + 1} V {y + r} A {r - 1} {r - 1} 0 0 1 {x0 + r} {y + 1} H {x1 - r} "
                 f"A {r - 1} {r - 1} 0 0 1 {x1 - 1} {y + r} V {height + 1} Z")
    else:
        y = CAL_BORDER_BOTTOM + 1
        outer = f"M {x0} -1 V {y - r} A {r} {r} 0 0 0 {x0 + r} {y} H {x1 - r} A {r} {r} 0 0 0 {x1} {y - r} V -1 Z"
        inner = (f"M {x0 + 1} -1 V {y - r} A {r - 1} {r - 1} 0 0 0 {x0 + r} {y - 1} H {x1 - r} "
                 f"A {r - 1} {r - 1} 0 0 0 {x1 - 1} {y - r} V -1 Z")
    return svg(CAL_WIDTH, height, f'<path d="{outer}" fill="{FRAME_LINE}"/><path d="{inner}" fill="{PAPER}"/>')


# ---------------------------------------------------------------- font-size buttons

def font_button(height, sign, hover):
    colour = "#ffffff" if hover else "#c9d5ea"
    size = 25 if sign == "+" else 18
    base = height - 5
    body = ""
    if hover:
        body += (f'<g filter="url(#glow)" opacity="0.9">'
                 + text(15, base, "A", size, "#fff4cf", family=FONT_TITLE, extra='stroke="#fff4cf" stroke-width="3"')
                 + f'<rect x="23" y="3" width="10" height="10" rx="3" fill="#fff4cf"/></g>')
    body += text(15.5, base + 0.8, "A", size, "#23304c", family=FONT_TITLE, extra='opacity="0.55"')
    body += text(15, base, "A", size, colour, family=FONT_TITLE)
    bar = f'<rect x="23.5" y="7" width="9" height="2.2" fill="{colour}"/>'
    if sign == "+":
        bar += f'<rect x="26.9" y="3.6" width="2.2" height="9" fill="{colour}"/>'
    body += bar
    return svg(36, height, body)


# ---------------------------------------------------------------- the catalogue

def catalogue():
    u_left, u_right = UPPER_LEFT_BORDER, RIGHT_BORDER_FROM_RIGHT
    pics = {
        "imgHeader": header(),
        "imgHeaderRule": header_rule(),
        "imgSettingsNormal": tool_button(36, 9, "green", glyph_gear, False, "diagonal-left"),
        "imgSettingsHover": tool_button(36, 9, "green", glyph_gear, True, "diagonal-left"),
        "imgInfoNormal": tool_button(30, 3, "green", glyph_question, False),
        "imgInfoHover": tool_button(30, 3, "green", glyph_question, True),
        "imgMinimizeNormal": tool_button(30, 3, "blue", glyph_bar, False),
        "imgMinimizeHover": tool_button(30, 3, "blue", glyph_bar, True),
        "imgFullScreenNormal": tool_button(30, 3, "blue", glyph_window, False),
        "imgFullScreenHover": tool_button(30, 3, "blue", glyph_window, True),
        "imgCloseInactive": tool_button(36, 3, "grey", glyph_x("#e6e6e6"), False, "diagonal-right"),
        "imgCloseNormal": tool_button(36, 3, "red", glyph_x("#ffffff"), False, "diagonal-right"),
        "imgCloseHover": tool_button(36, 3, "red", glyph_x("#ffffff"), True, "diagonal-right"),
        "imgTabGap": tab_gap(),
        "imgUpperFrameEdgeLeft": panel_side(17, u_left, white_on_left=False),
        "imgUpperFrameEdgeRight": panel_side(17, 17 - u_right, white_on_left=True),
        "imgUpperFrameCornerBottomLeft": panel_corner(17, u_left, left=True),
        "imgUpperFrameCornerBottomRight": panel_corner(17, 17 - u_right, left=False),
        "imgUpperFrameEdgeBottom": panel_bottom(),
        "imgLowerFrameEdgeLeft": panel_side(12, LOWER_LEFT_BORDER, white_on_left=False),
        "imgLowerFrameEdgeRight": panel_side(17, 17 - u_right, white_on_left=True),
        "imgLowerFrameCornerBottomLeft": panel_corner(12, LOWER_LEFT_BORDER, left=True),
        "imgLowerFrameCornerBottomRight": panel_corner(17, 17 - u_right, left=False),
        "imgLowerFrameEdgeBottom": panel_bottom(),
        "imgSayingCornerTopLeft": saying_corner(29, 25, right=False, bottom=False),
        "imgSayingCornerTopRight": saying_corner(30, 25, right=True, bottom=False),
        "imgSayingCornerBottomLeft": saying_corner(29, 27, right=False, bottom=True),
        "imgSayingCornerBottomRight": saying_corner(30, 27, right=True, bottom=True),
        "imgSayingEdgeLeft": saying_side(29, right=False, ornament=False),
        "imgSayingEdgeRight": saying_side(30, right=True, ornament=False),
        "imgSayingOrnamentLeft": saying_side(29, right=False, ornament=True),
        "imgSayingOrnamentRight": saying_side(30, right=True, ornament=True),
        "imgSayingEdgeTop": saying_edge(17, bottom=False),
        "imgSayingOrnamentTopSmall": saying_edge(17, bottom=False, ornament_width=5),
        "imgSayingOrnamentTop": saying_edge(17, bottom=False, ornament_width=7, big=True),
        "imgSayingEdgeBottom": saying_edge(20, bottom=True),
        "imgSayingOrnamentBottomSmall": saying_edge(20, bottom=True, ornament_width=5),
        "imgSayingOrnamentBottom": saying_edge(20, bottom=True, ornament_width=7, big=True),
        "imgSayingTitle": saying_title(),
        "imgSayingQuill": saying_quill(),
        "imgCalendarEdgeTop": calendar_end(CAL_TOP, bottom=False),
        "imgCalendarEdgeBottom": calendar_end(CAL_BOTTOM, bottom=True),
        "imgCalendarEdgeLeft": calendar_side(CAL_LEFT, CAL_BORDER_LEFT, white_on_left=False),
        "imgCalendarEdgeRight": calendar_side(CAL_RIGHT, CAL_BORDER_RIGHT, white_on_left=True),
        "imgFontLargerNormal": font_button(32, "+", False),
        "imgFontLargerHover": font_button(32, "+", True),
        "imgFontSmallerNormal": font_button(27, "-", False),
        "imgFontSmallerHover": font_button(27, "-", True),
    }
    # Tabs: the first of a row starts at its panel's left border, the last ends at the right one.
    tabs = [
        ("Karoli", 194, "Károli", icon_scroll, u_left, None, 14),
        ("Bibliatarsulat", 183, "Bibliatársulat", icon_book, None, None, 14),
        ("Kommentar", 155, "Kommentár", icon_sheet, None, 155 - u_right, 14),
        ("Magyarazat", 123, "Magyarázat", icon_exclamation, LOWER_LEFT_BORDER, None, 13),
        ("Kate", 69, "Káté", icon_question_exclamation, None, None, 13),
        ("Enek", 73, "Ének", icon_note, None, 73 - u_right, 13),
    ]
    for name, width, label, icon, left, right, size in tabs:
        for active in (True, False):
            key = f"imgTab{name}{'Active' if active else 'Inactive'}"
            pics[key] = tab(width, label, icon, active, left, right, size)
    return pics


def program_icon(size_hint):
    """The program icon: the title's mark on a rounded tile of the window's blue."""
    simple = size_hint <= 16
    body = (f'<rect x="1" y="1" width="46" height="46" rx="9" fill="{BLUE}" stroke="{FRAME_LINE}" stroke-width="2"/>'
            f'<rect x="4" y="3.5" width="40" height="14" rx="6" fill="#ffffff" opacity="0.08"/>')
    body += logo(24, 24, 15 if simple else 14, rays=not simple)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
            f'<defs>{COMMON_DEFS}</defs>{body}</svg>\n')


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw_skin.py OUTPUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, content in catalogue().items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(content)
    with open(os.path.join(out, "icon.svg"), "w", encoding="utf-8") as f:
        f.write(program_icon(48))
    with open(os.path.join(out, "icon-small.svg"), "w", encoding="utf-8") as f:
        f.write(program_icon(16))


if __name__ == "__main__":
    main()
