#!/usr/bin/python3
"""Draws the shared UI skin (dark wood, parchment and gold) and packs it into the atlas of the
package "common": resources/UI/common_atlas.png and resources/UI/common_atlas.json.

Standard library only; the output is the same byte for byte on every run. Each sprite is a
function of the pixel centre, built from signed distances (so edges are antialiased without
supersampling) and a little hashed value noise for wood grain and parchment.

    /usr/bin/python3 content/ui/make_skin.py [--out resources/UI]
"""
import argparse
import json
import math
import os
import struct
import zlib

import mark_opaque

# ---------------------------------------------------------------- palette (see STYLE.md)
WOOD_DEEP = (0x2E, 0x1B, 0x0F)
WOOD_DARK = (0x4A, 0x2D, 0x18)
WOOD = (0x6B, 0x43, 0x24)
WOOD_LIGHT = (0x8C, 0x5D, 0x34)
PARCH_LIGHT = (0xF6, 0xEA, 0xCC)
PARCH = (0xEA, 0xD6, 0xA8)
PARCH_SHADE = (0xC9, 0xA9, 0x6E)
GOLD_HI = (0xFF, 0xEB, 0x9C)
GOLD = (0xE0, 0xB0, 0x48)
GOLD_DARK = (0x8E, 0x62, 0x18)
INK = (0x2A, 0x17, 0x0B)
RED = (0xB8, 0x39, 0x2B)
GREEN = (0x5E, 0x9E, 0x3A)
QUALITY = {  # the game's quality colours
    "white": (0xFF, 0xFF, 0xFF),
    "green": (0xB2, 0xDD, 0x8B),
    "blue": (0x74, 0xB7, 0xDF),
    "purple": (0xC1, 0x9D, 0xF6),
    "orange": (0xFA, 0xD5, 0x3A),
}
BUTTONS = {
    "yellow": ((0xFF, 0xD8, 0x6A), (0xD9, 0x8E, 0x1E)),
    "blue": ((0x7F, 0xC4, 0xF0), (0x23, 0x62, 0xA8)),
    "purple": ((0xCF, 0xA6, 0xF7), (0x6A, 0x3A, 0xB0)),
    "red": ((0xF2, 0x8A, 0x6E), (0xA3, 0x2A, 0x1E)),
    "green": ((0xB4, 0xE0, 0x7A), (0x4A, 0x8A, 0x2A)),
}
BARS = {
    "green": ((0xB8, 0xEC, 0x78), (0x4C, 0x9A, 0x2C)),
    "gold": ((0xFF, 0xE7, 0x8A), (0xC8, 0x86, 0x1C)),
    "blue": ((0x9A, 0xDA, 0xFF), (0x2A, 0x78, 0xC8)),
    "red": ((0xFF, 0x9A, 0x7E), (0xB0, 0x2C, 0x20)),
}


# ---------------------------------------------------------------- maths
def clamp(v, a=0.0, b=1.0):
    return a if v < a else b if v > b else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def smooth(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def cover(d):
    """Coverage of a pixel by a shape whose signed distance at its centre is d."""
    return clamp(0.5 - d)


def sd_round_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    out = math.hypot(max(qx, 0), max(qy, 0))
    return out + min(max(qx, qy), 0) - r


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


def sd_polygon(px, py, pts):
    d = 1e9
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, sd_segment(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash2(ix, iy, seed), hash2(ix + 1, iy, seed)
    c, d = hash2(ix, iy + 1, seed), hash2(ix + 1, iy + 1, seed)
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(x, y, seed, octaves=3):
    v, amp, tot = 0.0, 1.0, 0.0
    for o in range(octaves):
        v += noise(x, y, seed + o * 17) * amp
        tot += amp
        x, y, amp = x * 2.03, y * 2.03, amp * 0.5
    return v / tot


def wood(px, py, horizontal=True, seed=3):
    """Wood colour with grain running along the given direction."""
    u, v = (px, py) if horizontal else (py, px)
    warp = fbm(u * 0.02, v * 0.12, seed) * 6.0
    grain = 0.5 + 0.5 * math.sin(v * 0.9 + warp * 2.2)
    grain = grain ** 3
    fleck = fbm(u * 0.15, v * 0.6, seed + 5)
    base = mix(WOOD_DARK, WOOD, 0.45 + 0.35 * fleck)
    return mix(base, WOOD_DEEP, grain * 0.55)


def parchment(px, py, seed=11):
    n = fbm(px * 0.045, py * 0.045, seed)
    m = fbm(px * 0.18, py * 0.18, seed + 9)
    c = mix(PARCH_LIGHT, PARCH, n)
    return mix(c, PARCH_SHADE, max(0.0, m - 0.62) * 1.2)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def layer(self, fn):
        """fn(x, y) -> (r, g, b, a) in 0..255 colour and 0..1 alpha, or None; composited over."""
        for y in range(self.h):
            for x in range(self.w):
                c = fn(x + 0.5, y + 0.5)
                if c is None:
                    continue
                a = c[3]
                if a <= 0:
                    continue
                d = self.px[y * self.w + x]
                da = d[3]
                oa = a + da * (1 - a)
                if oa <= 0:
                    continue
                for i in range(3):
                    d[i] = (c[i] * a + d[i] * da * (1 - a)) / oa
                d[3] = oa

    def rgba(self):
        out = bytearray()
        for d in self.px:
            out += bytes((int(round(clamp(d[0], 0, 255))), int(round(clamp(d[1], 0, 255))),
                          int(round(clamp(d[2], 0, 255))), int(round(clamp(d[3]) * 255))))
        return out


def rgba(c, a):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- sprites
def panel(w=128, h=128):
    """The big dialog panel: a carved wood frame, a gold trim and a parchment field."""
    cv = Canvas(w, h)
    frame, trim = 26, 4
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * cover(sd_round_box(x, y - 3, 2, 2, w - 2, h - 2, 22) / 3)))
    cv.layer(lambda x, y: rgba(wood(x, y, abs(x - w / 2) < abs(y - h / 2) * w / h), cover(sd_round_box(x, y, 2, 2, w - 2, h - 4, 20))))
    # bevel: light on the top-left edge, dark on the bottom-right
    def bevel(x, y):
        d = sd_round_box(x, y, 2, 2, w - 2, h - 4, 20)
        if d > 0 or d < -5:
            return None
        t = (x - y) / (w + h) + 0.5
        return rgba(mix(WOOD_LIGHT, WOOD_DEEP, t), 0.7 * (1 + d / 5))
    cv.layer(bevel)
    cv.layer(lambda x, y: rgba(INK, cover(abs(sd_round_box(x, y, 2, 2, w - 2, h - 4, 20)) - 1.0)))
    # gold trim around the field
    f0, f1 = frame - trim, frame
    def gold_ring(x, y):
        d = sd_round_box(x, y, f0, f0, w - f0, h - f0 - 2, 10)
        c = cover(abs(d + trim / 2) - trim / 2)
        if c <= 0:
            return None
        t = clamp((y - f0) / (h - 2 * f0))
        return rgba(mix(GOLD_HI, GOLD_DARK, t * 0.8 + 0.1 * math.sin(x * 0.3)), c)
    cv.layer(gold_ring)
    def field(x, y):
        d = sd_round_box(x, y, f1, f1, w - f1, h - f1 - 2, 7)
        c = cover(d)
        if c <= 0:
            return None
        edge = smooth(0, 14, -d)
        return rgba(mix(PARCH_SHADE, parchment(x, y), edge), c)
    cv.layer(field)
    # rivets in the corners
    for cx, cy in ((13, 13), (w - 13, 13), (13, h - 15), (w - 13, h - 15)):
        cv.layer(lambda x, y, cx=cx, cy=cy: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - cy + 4) / 8)), cover(sd_circle(x, y, cx, cy, 4.2))))
        cv.layer(lambda x, y, cx=cx, cy=cy: rgba(INK, 0.6 * cover(abs(sd_circle(x, y, cx, cy, 4.2)) - 0.5)))
    return cv, (44, 44, 44, 46)


def panel_dark(w=96, h=96):
    """An inset of dark wood with a thin gold line: lists and sections inside panels."""
    cv = Canvas(w, h)
    cv.layer(lambda x, y: rgba(mix(WOOD_DEEP, WOOD_DARK, 0.3 + 0.3 * fbm(x * 0.05, y * 0.05, 7)), 0.92 * cover(sd_round_box(x, y, 1, 1, w - 1, h - 1, 12))))
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * smooth(0, 10, 10 + sd_round_box(x, y, 1, 1, w - 1, h - 1, 12)) * cover(sd_round_box(x, y, 1, 1, w - 1, h - 1, 12))))
    cv.layer(lambda x, y: rgba(GOLD, 0.85 * cover(abs(sd_round_box(x, y, 1.5, 1.5, w - 1.5, h - 1.5, 12)) - 0.8)))
    return cv, (24, 24, 24, 24)


def frame_small(w=64, h=64):
    """A parchment card with a brown edge: small frames and list items."""
    cv = Canvas(w, h)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.3 * cover(sd_round_box(x, y - 2, 2, 2, w - 2, h - 2, 10) / 2)))
    cv.layer(lambda x, y: rgba(parchment(x, y, 21), cover(sd_round_box(x, y, 2, 2, w - 2, h - 4, 10))))
    cv.layer(lambda x, y: rgba(PARCH_SHADE, 0.6 * smooth(0, 8, 8 + sd_round_box(x, y, 2, 2, w - 2, h - 4, 10)) * cover(sd_round_box(x, y, 2, 2, w - 2, h - 4, 10))))
    cv.layer(lambda x, y: rgba(WOOD, cover(abs(sd_round_box(x, y, 3, 3, w - 3, h - 5, 9)) - 1.2)))
    return cv, (20, 20, 20, 22)


def title_bar(w=200, h=76):
    """The wooden plaque with gold rims that carries a screen's title."""
    cv = Canvas(w, h)
    def shape(x, y):
        return sd_round_box(x, y, 4, 8, w - 4, h - 10, 14)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.4 * cover((shape(x, y - 4)) / 3)))
    cv.layer(lambda x, y: rgba(wood(x, y, True, 31), cover(shape(x, y))))
    cv.layer(lambda x, y: rgba((0xFF, 0xF0, 0xC0), 0.18 * smooth(h * 0.55, 8, y) * cover(shape(x, y) + 3)))
    def rim(x, y):
        d = shape(x, y)
        c = cover(abs(d + 3) - 2.5)
        return rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 8) / (h - 18))), c) if c > 0 else None
    cv.layer(rim)
    cv.layer(lambda x, y: rgba(INK, cover(abs(shape(x, y)) - 0.8)))
    # gold studs on both ends
    for cx in (18, w - 18):
        cv.layer(lambda x, y, cx=cx: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - h / 2 + 5) / 10)), cover(sd_circle(x, y, cx, h / 2 - 1, 5))))
    return cv, (60, 0, 60, 0)


def button(top, bottom, w=128, h=76):
    """A round-cornered button: dark outline, gold rim, a gradient body and a glossy top."""
    cv = Canvas(w, h)
    r = 22
    body = lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - 7, r)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * cover(sd_round_box(x, y, 3, 6, w - 3, h - 2, r) / 2)))
    cv.layer(lambda x, y: rgba(INK, cover(body(x, y))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 4) / (h - 12))), cover(body(x, y) + 2)))
    def fill(x, y):
        c = cover(body(x, y) + 5)
        if c <= 0:
            return None
        t = clamp((y - 8) / (h - 20))
        return rgba(mix(top, bottom, t * t * 0.4 + t * 0.6), c)
    cv.layer(fill)
    def gloss(x, y):
        d = sd_round_box(x, y, 10, 9, w - 10, h * 0.48, 14)
        c = cover(d)
        return rgba((255, 255, 255), 0.32 * c * (1 - clamp((y - 9) / (h * 0.4)))) if c > 0 else None
    cv.layer(gloss)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.18 * smooth(h * 0.5, h - 8, y) * cover(body(x, y) + 5)))
    return cv, (30, 30, 30, 34)


def pointed_button(top, bottom, w=150, h=76):
    """A button whose right end is an arrow point."""
    cv = Canvas(w, h)
    cy = (h - 4) / 2
    pts = [(6, 4), (w - 34, 4), (w - 5, cy), (w - 34, h - 8), (6, h - 8)]
    def body(x, y, grow=0.0):
        return max(sd_polygon(x, y, pts) - grow, -1e9) if x > 20 else sd_round_box(x, y, 3, 4 - grow, 60, h - 8 + grow, 16) - grow
    def shape(x, y, g=0.0):
        return min(sd_round_box(x, y, 3 - g, 4 - g, 60, h - 8 + g, 16), sd_polygon(x, y, pts) - g)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * cover((shape(x, y - 4)) / 2)))
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 4) / (h - 12))), cover(shape(x, y) + 2)))
    cv.layer(lambda x, y: rgba(mix(top, bottom, clamp((y - 8) / (h - 20))), cover(shape(x, y) + 5)))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.3 * (1 - clamp((y - 9) / (h * 0.4))) * cover(shape(x, y) + 7) * (1 if y < h * 0.48 else 0)))
    del body
    return cv, (30, 30, 50, 34)


def round_button(face, symbol, size=64):
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 4
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.4 * cover(sd_circle(x, y, c, c + 2.5, r) / 2)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_circle(x, y, c, c, r))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, y / size), cover(sd_circle(x, y, c, c, r - 1.5))))
    cv.layer(lambda x, y: rgba(mix(mix(face, (255, 255, 255), 0.35), mix(face, (0, 0, 0), 0.25), y / size), cover(sd_circle(x, y, c, c, r - 4))))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.3 * cover(sd_circle(x, y, c, c - r * 0.35, r * 0.55)) * cover(sd_circle(x, y, c, c, r - 5))))
    k = r * 0.42
    if symbol == "x":
        segs = [(c - k, c - k, c + k, c + k), (c - k, c + k, c + k, c - k)]
    else:
        segs = [(c - k, c, c + k, c), (c, c - k, c, c + k)]
    width = size * 0.075
    cv.layer(lambda x, y: rgba(INK, 0.5 * cover(min(sd_segment(x, y - 1.5, *s) for s in segs) - width - 1)))
    cv.layer(lambda x, y: rgba((255, 255, 255), cover(min(sd_segment(x, y, *s) for s in segs) - width)))
    return cv, None


def item_frame(q, size=104):
    """The frame around an item or hero icon, in the quality's colour; its middle is open."""
    cv = Canvas(size, size)
    col = QUALITY[q]
    r = 14
    outer = lambda x, y: sd_round_box(x, y, 2, 2, size - 2, size - 2, r)
    inner = lambda x, y: sd_round_box(x, y, 9, 9, size - 9, size - 9, r - 6)
    def ring(x, y):
        c = cover(outer(x, y)) * (1 - cover(inner(x, y)))
        if c <= 0:
            return None
        t = clamp(y / size)
        return rgba(mix(mix(col, (255, 255, 255), 0.45), mix(col, (0, 0, 0), 0.35), t), c)
    cv.layer(ring)
    cv.layer(lambda x, y: rgba(INK, cover(abs(outer(x, y)) - 0.9)))
    cv.layer(lambda x, y: rgba(INK, 0.7 * cover(abs(inner(x, y)) - 0.7)))
    # inner glow of the quality colour
    cv.layer(lambda x, y: rgba(col, 0.35 * smooth(-12, 0, inner(x, y)) * cover(inner(x, y))))
    # corner gems
    for cx, cy in ((10, 10), (size - 10, 10), (10, size - 10), (size - 10, size - 10)):
        cv.layer(lambda x, y, cx=cx, cy=cy: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - cy + 3) / 6)), cover(sd_polygon(x, y, [(cx, cy - 4.5), (cx + 4.5, cy), (cx, cy + 4.5), (cx - 4.5, cy)]))))
    return cv, (24, 24, 24, 24)


def item_bg(size=104):
    cv = Canvas(size, size)
    cv.layer(lambda x, y: rgba(mix((0x5A, 0x42, 0x30), (0x24, 0x16, 0x0E), clamp(math.hypot(x - size / 2, y - size * 0.4) / (size * 0.7))), cover(sd_round_box(x, y, 3, 3, size - 3, size - 3, 13))))
    return cv, (24, 24, 24, 24)


def bar_track(w=64, h=30):
    cv = Canvas(w, h)
    r = (h - 4) / 2
    cv.layer(lambda x, y: rgba(GOLD_DARK, cover(sd_round_box(x, y, 1, 1, w - 1, h - 1, r + 1))))
    cv.layer(lambda x, y: rgba(mix((0x1A, 0x0F, 0x08), (0x3A, 0x26, 0x18), clamp((y - 2) / (h - 4))), cover(sd_round_box(x, y, 2.5, 2.5, w - 2.5, h - 2.5, r - 0.5))))
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.5 * smooth(h * 0.5, 3, y) * cover(sd_round_box(x, y, 2.5, 2.5, w - 2.5, h - 2.5, r - 0.5))))
    return cv, (15, 0, 15, 0)


def bar_fill(top, bottom, w=64, h=30):
    cv = Canvas(w, h)
    r = (h - 6) / 2
    box = lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - 3, r)
    cv.layer(lambda x, y: rgba(mix(top, bottom, clamp((y - 3) / (h - 6))), cover(box(x, y))))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.45 * cover(sd_round_box(x, y, 7, 5, w - 7, h * 0.42, 3)) * cover(box(x, y))))
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * cover(abs(box(x, y)) - 0.6)))
    return cv, (15, 0, 15, 0)


def slider_grip(size=52):
    cv = Canvas(size, size)
    c = size / 2
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.4 * cover(sd_circle(x, y, c, c + 3, c - 4) / 2)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_circle(x, y, c, c, c - 4))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, y / size), cover(sd_circle(x, y, c, c, c - 5.5))))
    cv.layer(lambda x, y: rgba(mix((0xF4, 0x8C, 0x5A), (0x9A, 0x22, 0x18), y / size), cover(sd_circle(x, y, c, c, c * 0.42))))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.55 * cover(sd_circle(x, y, c - 3, c - 4, c * 0.15))))
    return cv, None


def tab(on, w=150, h=66):
    """Tabs: rounded at the top, square at the bottom where they meet their page."""
    cv = Canvas(w, h)
    shape = lambda x, y: max(sd_round_box(x, y, 3, 3, w - 3, h + 30, 18), y - h)
    if on:
        cv.layer(lambda x, y: rgba(INK, cover(shape(x, y))))
        cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp(y / h)), cover(shape(x, y) + 1.5)))
        cv.layer(lambda x, y: rgba(parchment(x, y, 41), cover(shape(x, y) + 4.5)))
        cv.layer(lambda x, y: rgba((255, 255, 255), 0.25 * (1 - clamp(y / (h * 0.5))) * cover(shape(x, y) + 5)))
    else:
        cv.layer(lambda x, y: rgba(INK, 0.9 * cover(shape(x, y))))
        cv.layer(lambda x, y: rgba(mix(WOOD_LIGHT, WOOD_DARK, clamp(y / h)), cover(shape(x, y) + 1.5)))
        cv.layer(lambda x, y: rgba(wood(x, y, True, 51), cover(shape(x, y) + 4)))
        cv.layer(lambda x, y: rgba((0, 0, 0), 0.25 * clamp(y / h) * cover(shape(x, y) + 4)))
    return cv, (30, 30, 30, 8)


def star(kind, size=44):
    cv = Canvas(size, size)
    c = size / 2
    pts = star_points(c, c + 1, size * 0.46, size * 0.2)
    inner = star_points(c, c + 1, size * 0.33, size * 0.14)
    fills = {"light": (GOLD_HI, (0xE8, 0x9A, 0x1A)), "red": ((0xFF, 0x9C, 0x80), (0xC0, 0x24, 0x18)),
             "dark": ((0x6A, 0x5C, 0x50), (0x34, 0x2A, 0x22))}
    top, bottom = fills[kind]
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * cover(sd_polygon(x, y - 2, pts) / 1.5)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_polygon(x, y, pts) - 1)))
    cv.layer(lambda x, y: rgba(mix(top, bottom, y / size), cover(sd_polygon(x, y, pts) + 0.6)))
    if kind != "dark":
        cv.layer(lambda x, y: rgba((255, 255, 255), 0.35 * cover(sd_polygon(x, y, inner)) * (1 - clamp((y - 6) / (size * 0.5)))))
    return cv, None


def divider(w=180, h=14):
    cv = Canvas(w, h)
    c = h / 2
    cv.layer(lambda x, y: rgba(GOLD, (1 - abs(x - w / 2) / (w / 2)) ** 0.5 * cover(abs(y - c) - 1.2)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_polygon(x, y, [(w / 2, 0.5), (w / 2 + 8, c), (w / 2, h - 0.5), (w / 2 - 8, c)]))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, y / h), cover(sd_polygon(x, y, [(w / 2, 2), (w / 2 + 6, c), (w / 2, h - 2), (w / 2 - 6, c)]))))
    return cv, (70, 0, 70, 0)


def spinner(size=76):
    """Twelve gold beads fading round the ring; a loading panel turns it."""
    cv = Canvas(size, size)
    c = size / 2
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        bx, by = c + math.cos(a) * (c - 9), c + math.sin(a) * (c - 9)
        alpha = 0.15 + 0.85 * (i / 11)
        cv.layer(lambda x, y, bx=bx, by=by, al=alpha: rgba(mix(GOLD_HI, GOLD, 0.4), al * cover(sd_circle(x, y, bx, by, 5.5))))
    return cv, None


def glow(size=96):
    cv = Canvas(size, size)
    c = size / 2
    cv.layer(lambda x, y: rgba((0xFF, 0xE6, 0x90), (1 - smooth(0, c, math.hypot(x - c, y - c))) ** 2))
    return cv, None


def badge(size=28):
    cv = Canvas(size, size)
    c = size / 2
    cv.layer(lambda x, y: rgba((255, 255, 255), cover(sd_circle(x, y, c, c, c - 2))))
    cv.layer(lambda x, y: rgba(mix((0xFF, 0x70, 0x50), RED, y / size), cover(sd_circle(x, y, c, c, c - 4.5))))
    return cv, None


def check(on, size=48):
    cv = Canvas(size, size)
    cv.layer(lambda x, y: rgba(INK, cover(sd_round_box(x, y, 4, 4, size - 4, size - 4, 8))))
    cv.layer(lambda x, y: rgba(parchment(x, y, 61), cover(sd_round_box(x, y, 7, 7, size - 7, size - 7, 6))))
    if on:
        pts = [(12, 25), (20, 33), (37, 13)]
        d = lambda x, y: min(sd_segment(x, y, *pts[0], *pts[1]), sd_segment(x, y, *pts[1], *pts[2]))
        cv.layer(lambda x, y: rgba(INK, cover(d(x, y) - 4.5)))
        cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, y / size), cover(d(x, y) - 3)))
    return cv, None


def input_field(w=64, h=58):
    cv = Canvas(w, h)
    box = lambda x, y: sd_round_box(x, y, 2, 2, w - 2, h - 2, 10)
    cv.layer(lambda x, y: rgba(WOOD, cover(box(x, y))))
    cv.layer(lambda x, y: rgba(mix((0xFB, 0xF3, 0xDE), PARCH, 0.5), cover(box(x, y) + 3)))
    cv.layer(lambda x, y: rgba(PARCH_SHADE, 0.7 * smooth(h * 0.45, 5, y) * cover(box(x, y) + 3)))
    return cv, (20, 20, 20, 20)


def white(size=8):
    cv = Canvas(size, size)
    cv.layer(lambda x, y: (255, 255, 255, 1.0))
    return cv, None


def sprites():
    out = [("panel", panel()), ("panel_dark", panel_dark()), ("frame_small", frame_small()),
           ("title_bar", title_bar()), ("bar_track", bar_track()), ("slider_grip", slider_grip()),
           ("tab_on", tab(True)), ("tab_off", tab(False)), ("divider", divider()), ("spinner", spinner()),
           ("glow", glow()), ("badge", badge()), ("check_off", check(False)), ("check_on", check(True)),
           ("input_bg", input_field()), ("item_bg", item_bg()), ("white", white()),
           ("btn_close", round_button(RED, "x")), ("btn_plus", round_button(GREEN, "+", 46))]
    for name, (top, bottom) in BUTTONS.items():
        out.append(("btn_" + name, button(top, bottom)))
    out.append(("btn_pointed_blue", pointed_button(*BUTTONS["blue"])))
    for name, (top, bottom) in BARS.items():
        out.append(("bar_" + name, bar_fill(top, bottom)))
    for q in QUALITY:
        out.append(("frame_" + q, item_frame(q)))
    for k in ("light", "red", "dark"):
        out.append(("star_" + k, star(k)))
    return out


# ---------------------------------------------------------------- packing and writing
def pack(items, width=512, pad=2):
    """Shelf packing, tallest first; returns positions and the atlas height (a multiple of 4)."""
    order = sorted(range(len(items)), key=lambda i: (-items[i][1][0].h, items[i][0]))
    pos = {}
    x = y = pad
    shelf = 0
    for i in order:
        cv = items[i][1][0]
        if x + cv.w + pad > width:
            x = pad
            y += shelf + pad
            shelf = 0
        pos[i] = (x, y)
        x += cv.w + pad
        shelf = max(shelf, cv.h)
    height = (y + shelf + pad + 3) // 4 * 4
    return pos, height


def write_png(path, w, h, data):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw += data[y * w * 4:(y + 1) * w * 4]
    def chunk(tag, body):
        c = struct.pack(">I", len(body)) + tag + body
        return c + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "UI"))
    args = ap.parse_args()
    items = sprites()
    width = 512
    pos, height = pack(items, width)
    atlas = bytearray(width * height * 4)
    desc = {"image": "UI/common_atlas.png", "width": width, "height": height, "sprites": {}}
    for i, (name, (cv, grid)) in enumerate(items):
        x0, y0 = pos[i]
        data = cv.rgba()
        for y in range(cv.h):
            row = data[y * cv.w * 4:(y + 1) * cv.w * 4]
            o = ((y0 + y) * width + x0) * 4
            atlas[o:o + len(row)] = row
        entry = {"rect": [x0, y0, cv.w, cv.h]}
        if grid:
            entry["grid"] = list(grid)
        desc["sprites"][name] = entry
    desc["sprites"] = dict(sorted(desc["sprites"].items()))
    os.makedirs(args.out, exist_ok=True)
    write_png(os.path.join(args.out, "common_atlas.png"), width, height, atlas)
    # One sprite a line, so a change shows as a small diff.
    lines = ['  "%s": %s' % (k, json.dumps(v, separators=(", ", ": "))) for k, v in desc["sprites"].items()]
    with open(os.path.join(args.out, "common_atlas.json"), "w", encoding="utf-8") as f:
        f.write('{"image": "%s", "width": %d, "height": %d, "sprites": {\n' % (desc["image"], width, height))
        f.write(",\n".join(lines))
        f.write("\n}}\n")
    mark_opaque.mark(os.path.join(args.out, "common_atlas.json"))
    print("common atlas: %d sprites, %dx%d" % (len(items), width, height))


if __name__ == "__main__":
    main()
