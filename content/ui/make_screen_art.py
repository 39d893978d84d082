#!/usr/bin/python3
"""Draws the pictures of the main frame and the adventure tab and packs them into the atlases of
the packages "main" and "adventure": resources/UI/main_atlas.{png,json} and
resources/UI/adventure_atlas.{png,json}. Same palette and drawing kit as make_skin.py (signed
distances, hashed noise); standard library only, byte for byte the same on every run.

    /usr/bin/python3 content/ui/make_screen_art.py [--out resources/UI]
"""
import argparse
import json
import math
import os

import mark_opaque

from make_skin import (GOLD, GOLD_DARK, GOLD_HI, INK, PARCH, PARCH_LIGHT, PARCH_SHADE, WOOD, WOOD_DARK, WOOD_DEEP,
                       WOOD_LIGHT, Canvas, clamp, cover, fbm, mix, pack, parchment, rgba, sd_circle, sd_polygon,
                       sd_round_box, sd_segment, smooth, star_points, wood, write_png)

STEEL_HI = (0xE4, 0xEC, 0xF2)
STEEL = (0x9C, 0xAB, 0xB8)
STEEL_DARK = (0x4E, 0x5C, 0x6A)
LEATHER = (0x9A, 0x5C, 0x2E)
LEATHER_DARK = (0x5A, 0x32, 0x16)
EMBER_HI = (0xFF, 0xF0, 0xA0)
EMBER = (0xFF, 0x9A, 0x2A)
EMBER_DARK = (0xC0, 0x3A, 0x12)
CRYSTAL_HI = (0xE8, 0xD8, 0xFF)
CRYSTAL = (0x9A, 0x6A, 0xF0)
CRYSTAL_DARK = (0x4A, 0x2A, 0x9A)
SKY = (0x6A, 0xB8, 0xE8)
SKY_DARK = (0x1E, 0x5A, 0x96)
RED = (0xC8, 0x3A, 0x2A)
RED_DARK = (0x7A, 0x18, 0x10)


# ---------------------------------------------------------------- helpers
def union(*ds):
    return min(ds)


def shadow_layer(cv, shape, dy=3, soft=2.5, alpha=0.4):
    cv.layer(lambda x, y: rgba((0, 0, 0), alpha * cover(shape(x, y - dy) / soft)))


def outlined(cv, shape, fill, width=1.6):
    """An ink outline `width` wide around `shape`, then `fill(x, y, d)` inside it."""
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y) - width)))
    def body(x, y):
        d = shape(x, y)
        c = cover(d)
        return rgba(fill(x, y, d), c) if c > 0 else None
    cv.layer(body)


def vgrad(top, bottom, y0, y1):
    return lambda x, y, d=0: mix(top, bottom, clamp((y - y0) / (y1 - y0)))


def gloss(cv, shape, y0, y1, alpha=0.35):
    cv.layer(lambda x, y: rgba((255, 255, 255), alpha * (1 - clamp((y - y0) / (y1 - y0))) * cover(shape(x, y) + 2.5)) if y < y1 else None)


def sd_capsule(px, py, ax, ay, bx, by, r):
    return sd_segment(px, py, ax, ay, bx, by) - r


def sd_ellipse(px, py, cx, cy, rx, ry):
    # A good-enough distance for small shapes: scaled circle distance.
    k = math.hypot((px - cx) / rx, (py - cy) / ry)
    return (k - 1) * min(rx, ry)


# ---------------------------------------------------------------- the main frame
def hud_bar(w=128, h=150):
    """The top bar: dark carved wood with a gold rim along its lower edge."""
    cv = Canvas(w, h)
    body, rim0, rim1 = 136, 136, 143
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * (1 - clamp((y - rim1) / (h - rim1)))) if y > rim1 else None)
    cv.layer(lambda x, y: rgba(mix(wood(x, y, True, 61), WOOD_DEEP, 0.25 + 0.35 * clamp(y / body)), 1.0) if y < body else None)
    cv.layer(lambda x, y: rgba((0xFF, 0xE0, 0xA0), 0.08 * (1 - clamp(y / 40))) if y < 40 else None)
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - rim0) / (rim1 - rim0))), 1.0) if rim0 <= y < rim1 else None)
    cv.layer(lambda x, y: rgba(INK, 0.9 * cover(abs(y - rim1) - 0.8)))
    cv.layer(lambda x, y: rgba(INK, 0.7 * cover(abs(y - rim0) - 0.6)))
    return cv, (44, 0, 44, 0)


def tab_bar(w=128, h=150):
    """The bottom bar: the same wood, its gold rim along the top."""
    cv = Canvas(w, h)
    rim0, rim1 = 6, 13
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.4 * clamp(y / rim0)) if y < rim0 else None)
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - rim0) / (rim1 - rim0))), 1.0) if rim0 <= y < rim1 else None)
    cv.layer(lambda x, y: rgba(mix(wood(x, y, True, 67), WOOD_DEEP, 0.2 + 0.4 * clamp((y - rim1) / (h - rim1))), 1.0) if y >= rim1 else None)
    cv.layer(lambda x, y: rgba(INK, 0.9 * cover(abs(y - rim0) - 0.8)))
    cv.layer(lambda x, y: rgba(INK, 0.6 * cover(abs(y - rim1) - 0.6)))
    return cv, (44, 0, 44, 0)


def tab_sel(w=140, h=150):
    """The chosen tab: a raised plate of lighter wood in a gold frame, lit from inside."""
    cv = Canvas(w, h)
    shape = lambda x, y: sd_round_box(x, y, 6, 4, w - 6, h + 20, 22)
    shadow_layer(cv, shape, 0, 4, 0.5)
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp(y / h)), cover(shape(x, y) + 1.5)))
    cv.layer(lambda x, y: rgba(mix(mix(WOOD_LIGHT, (0xB0, 0x6A, 0x2A), 0.5), WOOD_DARK, clamp(y / h) ** 0.8), cover(shape(x, y) + 5)))
    cv.layer(lambda x, y: rgba((0xFF, 0xC8, 0x60), 0.55 * clamp(1 - math.hypot((x - w / 2) / (w * 0.45), (y - h * 0.36) / (h * 0.4)))
                               * cover(shape(x, y) + 5)))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.18 * (1 - clamp((y - 8) / 30)) * cover(shape(x, y) + 6)) if y < 40 else None)
    return cv, None


def icon_swords(size=84):
    """Two crossed swords: the adventure."""
    cv = Canvas(size, size)
    s = size / 84
    def sword(flip):
        # hilt at the bottom corner, point at the opposite top corner
        hx, hy = (20 * s, 66 * s) if not flip else (64 * s, 66 * s)
        tx, ty = (70 * s, 14 * s) if not flip else (14 * s, 14 * s)
        dx, dy = tx - hx, ty - hy
        L = math.hypot(dx, dy)
        ux, uy = dx / L, dy / L
        nx, ny = -uy, ux
        bw = 5.2 * s
        gx, gy = hx + ux * 9 * s, hy + uy * 9 * s  # guard centre
        base = (gx + ux * 2 * s, gy + uy * 2 * s)
        near = (tx - ux * 11 * s, ty - uy * 11 * s)
        blade = [(base[0] + nx * bw, base[1] + ny * bw), (near[0] + nx * bw, near[1] + ny * bw), (tx, ty),
                 (near[0] - nx * bw, near[1] - ny * bw), (base[0] - nx * bw, base[1] - ny * bw)]
        guard = (gx + nx * 13 * s, gy + ny * 13 * s, gx - nx * 13 * s, gy - ny * 13 * s)
        grip = (hx - ux * 2 * s, hy - uy * 2 * s, gx, gy)
        pommel = (hx - ux * 6 * s, hy - uy * 6 * s)
        return blade, guard, grip, pommel, (nx, ny)
    for flip in (False, True):
        blade, guard, grip, pommel, (nx, ny) = sword(flip)
        bshape = lambda x, y, b=blade: sd_polygon(x, y, b)
        shadow_layer(cv, bshape, 3 * s, 2, 0.35)
        def steel(x, y, d, nx=nx, ny=ny, b=blade):
            side = (x - b[0][0]) * nx + (y - b[0][1]) * ny
            return mix(STEEL_HI, STEEL_DARK, clamp(side / (10.4 * s)))
        outlined(cv, bshape, steel, 1.6 * s)
        cv.layer(lambda x, y, b=blade: rgba((255, 255, 255), 0.55 * cover(sd_segment(x, y, (b[0][0] + b[4][0]) / 2, (b[0][1] + b[4][1]) / 2, b[2][0], b[2][1]) - 0.7 * s)))
        gr = lambda x, y, g=grip: sd_capsule(x, y, *g, 3.6 * s)
        outlined(cv, gr, lambda x, y, d: mix(LEATHER, LEATHER_DARK, clamp(-d / 3)), 1.4 * s)
        gd = lambda x, y, g=guard: sd_capsule(x, y, *g, 3.4 * s)
        outlined(cv, gd, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 50 * s) / (16 * s))), 1.4 * s)
        pm = lambda x, y, p=pommel: sd_circle(x, y, p[0], p[1], 4.6 * s)
        outlined(cv, pm, lambda x, y, d, p=pommel: mix(GOLD_HI, GOLD_DARK, clamp((y - p[1] + 4 * s) / (8 * s))), 1.4 * s)
    return cv, None


def icon_helmet(size=84):
    """A knight's helm with a red plume: the heroes."""
    cv = Canvas(size, size)
    cx = size / 2
    plume = [(cx - 2, 16), (cx + 8, 4), (cx + 26, 6), (cx + 34, 18), (cx + 30, 30), (cx + 18, 20), (cx + 6, 24)]
    pl = lambda x, y: sd_polygon(x, y, plume) - 1.5
    outlined(cv, pl, lambda x, y, d: mix((0xF2, 0x6A, 0x4E), RED_DARK, clamp((y - 4) / 26)), 1.5)
    dome = lambda x, y: union(sd_circle(x, y, cx, 42, 25), sd_round_box(x, y, cx - 25, 42, cx + 25, 74, 8))
    shadow_layer(cv, dome, 3, 2, 0.35)
    outlined(cv, dome, lambda x, y, d: mix(STEEL_HI, STEEL_DARK, clamp((x - cx + 18) / 50 + (y - 20) / 120)), 1.6)
    gloss(cv, lambda x, y: sd_circle(x, y, cx - 7, 34, 12), 22, 44, 0.5)
    band = lambda x, y: max(dome(x, y) + 1.5, abs(y - 44) - 3.5)
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 40) / 8)), cover(band(x, y))))
    ridge = lambda x, y: max(dome(x, y) + 1.5, abs(x - cx) - 2.6, y - 42)
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 18) / 24)), cover(ridge(x, y))))
    slit = lambda x, y: union(sd_round_box(x, y, cx - 17, 53, cx + 17, 58, 2), sd_round_box(x, y, cx - 2.5, 53, cx + 2.5, 70, 2))
    cv.layer(lambda x, y: rgba((0x14, 0x10, 0x18), cover(slit(x, y))))
    for hx in (cx - 12, cx + 12):
        cv.layer(lambda x, y, hx=hx: rgba((0x20, 0x1A, 0x22), 0.9 * cover(sd_circle(x, y, hx, 66, 1.6))))
    return cv, None


def icon_sack(size=84):
    """A coin purse with a gold coin in front of it: the market."""
    cv = Canvas(size, size)
    cx = 38
    body = lambda x, y: union(sd_circle(x, y, cx, 52, 24), sd_polygon(x, y, [(cx - 12, 20), (cx + 12, 20), (cx + 20, 40), (cx - 20, 40)]))
    shadow_layer(cv, body, 3, 2, 0.35)
    def burlap(x, y, d):
        n = fbm(x * 0.3, y * 0.3, 5)
        base = mix((0xD0, 0x9A, 0x5A), (0x7A, 0x4A, 0x22), clamp((x - cx + 20) / 50 + (y - 30) / 90))
        return mix(base, (0x5A, 0x34, 0x16), 0.25 * n)
    outlined(cv, body, burlap, 1.6)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.25 * smooth(-10, 0, body(x, y)) * cover(body(x, y))))
    top = lambda x, y: sd_polygon(x, y, [(cx - 16, 10), (cx - 6, 18), (cx, 12), (cx + 6, 18), (cx + 16, 10), (cx + 12, 22), (cx - 12, 22)])
    outlined(cv, top, lambda x, y, d: mix((0xC8, 0x92, 0x50), (0x8A, 0x56, 0x26), clamp((y - 10) / 12)), 1.4)
    tie = lambda x, y: sd_round_box(x, y, cx - 15, 21, cx + 15, 27, 3)
    outlined(cv, tie, lambda x, y, d: mix((0xE0, 0x50, 0x3A), RED_DARK, clamp((y - 21) / 6)), 1.2)
    coin = lambda x, y: sd_circle(x, y, 60, 62, 15)
    shadow_layer(cv, coin, 2, 2, 0.4)
    outlined(cv, coin, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 48) / 28)), 1.5)
    cv.layer(lambda x, y: rgba(GOLD_DARK, 0.8 * cover(abs(sd_circle(x, y, 60, 62, 10.5)) - 0.9)))
    star = star_points(60, 62.5, 6.5, 2.8)
    cv.layer(lambda x, y: rgba(GOLD_HI, cover(sd_polygon(x, y, star))))
    gloss(cv, coin, 47, 60, 0.4)
    return cv, None


def icon_tower(size=84):
    """A stone keep with an open gate and a pennant: the dungeons."""
    cv = Canvas(size, size)
    cx = size / 2
    def keep(x, y):
        body = sd_round_box(x, y, cx - 24, 26, cx + 24, 76, 3)
        merlons = min(sd_round_box(x, y, cx - 26 + i * 12, 16, cx - 18 + i * 12, 28, 1.5) for i in range(5))
        return union(body, merlons)
    shadow_layer(cv, keep, 3, 2, 0.35)
    def stone(x, y, d):
        row = math.floor((y - 16) / 9)
        off = 6 if row % 2 else 0
        col = math.floor((x - cx + 30 + off) / 12)
        n = 0.5 + 0.5 * math.sin(row * 12.9898 + col * 78.233)
        base = mix((0xC8, 0xBC, 0xA4), (0x7A, 0x6E, 0x5C), clamp((x - cx + 24) / 70 + 0.15 * n))
        joint_y = abs((y - 16) - row * 9 - 9)
        joint_x = (x - cx + 30 + off) % 12
        line = cover(min(joint_y, joint_x) - 0.6)
        return mix(base, (0x4E, 0x44, 0x38), 0.7 * line)
    outlined(cv, keep, stone, 1.6)
    gate = lambda x, y: union(sd_circle(x, y, cx, 56, 11), sd_round_box(x, y, cx - 11, 56, cx + 11, 77, 0))
    cv.layer(lambda x, y: rgba(INK, cover(gate(x, y) - 1.4)))
    cv.layer(lambda x, y: rgba(mix((0xFF, 0xB8, 0x50), (0x5A, 0x1E, 0x08), clamp((y - 46) / 28)), cover(gate(x, y))))
    for gx in (cx - 4, cx + 4):
        cv.layer(lambda x, y, gx=gx: rgba((0x2A, 0x17, 0x0B), 0.7 * cover(max(abs(x - gx) - 0.9, gate(x, y)))))
    win = lambda x, y: sd_round_box(x, y, cx - 3, 32, cx + 3, 42, 3)
    cv.layer(lambda x, y: rgba((0xFF, 0xC8, 0x60), cover(win(x, y))))
    pole = lambda x, y: sd_capsule(x, y, cx, 4, cx, 17, 1.3)
    cv.layer(lambda x, y: rgba(INK, cover(pole(x, y))))
    flag = lambda x, y: sd_polygon(x, y, [(cx + 1, 4), (cx + 20, 8), (cx + 1, 13)])
    outlined(cv, flag, lambda x, y, d: mix((0xF0, 0x60, 0x40), RED_DARK, clamp((y - 4) / 9)), 1.2)
    return cv, None


def icon_crystal(size=84):
    """A faceted summoning crystal in a ring of sparks: the summons."""
    cv = Canvas(size, size)
    cx, cy = size / 2, size / 2 + 2
    cv.layer(lambda x, y: rgba(CRYSTAL, 0.45 * clamp(1 - math.hypot(x - cx, y - cy) / 40) ** 1.5))
    pts = [(cx, 6), (cx + 20, 26), (cx + 14, 66), (cx, 78), (cx - 14, 66), (cx - 20, 26)]
    body = lambda x, y: sd_polygon(x, y, pts)
    shadow_layer(cv, body, 3, 2, 0.35)
    def facet(x, y, d):
        left = x < cx
        t = clamp((y - 6) / 72)
        if y < 26:
            return mix(CRYSTAL_HI, CRYSTAL, 0.3 if left else 0.6)
        return mix(CRYSTAL, CRYSTAL_DARK, (0.2 if left else 0.5) + t * 0.5)
    outlined(cv, body, facet, 1.6)
    for seg in ((cx - 20, 26, cx + 20, 26), (cx, 6, cx, 78), (cx - 20, 26, cx - 6, 60), (cx + 20, 26, cx + 6, 60),
                (cx - 6, 60, cx, 78), (cx + 6, 60, cx, 78), (cx - 6, 60, cx + 6, 60)):
        cv.layer(lambda x, y, s=seg: rgba(CRYSTAL_HI, 0.55 * cover(sd_segment(x, y, *s) - 0.5) * cover(body(x, y) + 1)))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.7 * cover(sd_polygon(x, y, [(cx - 4, 12), (cx - 14, 25), (cx - 9, 25)]))))
    for sx, sy, r in ((12, 20, 7), (72, 16, 6), (70, 60, 5), (14, 64, 4.5)):
        spark = star_points(sx, sy, r, r * 0.28, 4)
        cv.layer(lambda x, y, p=spark: rgba((255, 248, 220), cover(sd_polygon(x, y, p))))
    return cv, None


def head_ring(size=118):
    """The gold frame around the player's portrait."""
    cv = Canvas(size, size)
    outer = lambda x, y: sd_round_box(x, y, 2, 2, size - 2, size - 2, 24)
    inner = lambda x, y: sd_round_box(x, y, 10, 10, size - 10, size - 10, 17)
    def ring(x, y):
        c = cover(outer(x, y)) * (1 - cover(inner(x, y)))
        if c <= 0:
            return None
        return rgba(mix(GOLD_HI, GOLD_DARK, clamp(y / size) * 0.9 + 0.08 * math.sin(x * 0.25)), c)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * cover(sd_round_box(x, y - 3, 2, 2, size - 2, size - 2, 24) / 2)) if inner(x, y) > 0 else None)
    cv.layer(ring)
    cv.layer(lambda x, y: rgba(INK, cover(abs(outer(x, y)) - 0.9)))
    cv.layer(lambda x, y: rgba(INK, 0.85 * cover(abs(inner(x, y)) - 0.8)))
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * smooth(-8, 0, inner(x, y)) * cover(inner(x, y))))
    gem = [(size / 2, size - 13), (size / 2 + 8, size - 5), (size / 2, size + 3), (size / 2 - 8, size - 5)]
    gem = [(px, py - 2) for px, py in gem]
    cv.layer(lambda x, y: rgba(INK, cover(sd_polygon(x, y, gem) - 1.2)))
    cv.layer(lambda x, y: rgba(mix((0xFF, 0x8A, 0x6A), RED_DARK, clamp((y - size + 15) / 16)), cover(sd_polygon(x, y, gem))))
    return cv, None


def exp_fill(w=298, h=22):
    cv = Canvas(w, h)
    r = h / 2 - 1
    box = lambda x, y: sd_round_box(x, y, 1, 1, w - 1, h - 1, r)
    cv.layer(lambda x, y: rgba(mix((0xFF, 0xE7, 0x8A), (0xC8, 0x76, 0x14), clamp((y - 1) / (h - 2))), cover(box(x, y))))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.5 * cover(sd_round_box(x, y, 6, 3, w - 6, h * 0.42, 3)) * cover(box(x, y))))
    cv.layer(lambda x, y: rgba((0x7A, 0x40, 0x08), 0.5 * cover(abs(box(x, y)) - 0.6)))
    return cv, None


def flame_shape(cx, cy, w, h, seed=0.0):
    """A flame standing on (cx, cy): a round base of radius w / 2 drawn up into a swaying tip
    h above it."""
    r = w * 0.5
    def shape(x, y):
        if y >= cy:
            return sd_circle(x, y, cx, cy, r)
        t = clamp((cy - y) / h)
        sway = math.sin(t * 3.0 + seed) * w * 0.14 * t
        half = r * (1 - t) ** 1.15 * (1 + 0.5 * t * (1 - t))
        return max(abs(x - cx - sway) - half, (cy - h) - y) * 0.85
    return shape


def flame(cv, cx, cy, w, h, colours, seed=0.0):
    """Draws a flame with a bright core; returns the outer shape."""
    hi, mid, lo = colours
    outer = flame_shape(cx, cy, w, h, seed)
    core = flame_shape(cx, cy + w * 0.08, w * 0.5, h * 0.55, seed)
    cv.layer(lambda x, y: rgba(mix(lo, mid, clamp((cy + w * 0.5 - y) / (h * 0.9))), cover(outer(x, y))))
    cv.layer(lambda x, y: rgba(hi, 0.92 * cover(core(x, y))))
    return outer


def ico_power(size=36):
    """A small ember flame beside the power figure."""
    cv = Canvas(size, size)
    shape = flame_shape(size / 2, size * 0.7, size * 0.5, size * 0.58, 0.6)
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y) - 1.6)))
    flame(cv, size / 2, size * 0.7, size * 0.5, size * 0.58, (EMBER_HI, EMBER, EMBER_DARK), 0.6)
    return cv, None


def logo_ember(size=220):
    """The game's emblem: an ember burning inside a gold ring."""
    cv = Canvas(size, size)
    c = size / 2
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * cover(sd_circle(x, y - 5, c, c, c - 12) / 4)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_circle(x, y, c, c, c - 12))))
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp(y / size) * 0.9 + 0.06 * math.sin(x * 0.2)), cover(sd_circle(x, y, c, c, c - 14))))
    cv.layer(lambda x, y: rgba(INK, cover(sd_circle(x, y, c, c, c - 26))))
    cv.layer(lambda x, y: rgba(mix((0x4A, 0x1C, 0x10), (0x14, 0x08, 0x06), clamp(math.hypot(x - c, y - c * 0.9) / (c - 28))), cover(sd_circle(x, y, c, c, c - 28))))
    cv.layer(lambda x, y: rgba((0xFF, 0x8A, 0x2A), 0.6 * clamp(1 - math.hypot(x - c, y - c * 1.15) / (c * 0.75)) ** 2 * cover(sd_circle(x, y, c, c, c - 28))))
    # studs around the ring
    for i in range(12):
        a = i / 12 * 2 * math.pi
        sx, sy = c + math.cos(a) * (c - 20), c + math.sin(a) * (c - 20)
        cv.layer(lambda x, y, sx=sx, sy=sy: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - sy + 3) / 6)), cover(sd_circle(x, y, sx, sy, 3.2))))
        cv.layer(lambda x, y, sx=sx, sy=sy: rgba(INK, 0.6 * cover(abs(sd_circle(x, y, sx, sy, 3.2)) - 0.5)))
    outline = flame_shape(c, c + 34, 96, 112, 0.4)
    cv.layer(lambda x, y: rgba((0xFF, 0x7A, 0x20), 0.35 * clamp(1 - outline(x, y) / 18)) if outline(x, y) > 0 else None)
    cv.layer(lambda x, y: rgba(INK, cover(outline(x, y) - 2.5)))
    flame(cv, c, c + 34, 96, 112, ((0xFF, 0xC8, 0x50), EMBER, EMBER_DARK), 0.4)
    flame(cv, c, c + 40, 56, 76, (EMBER_HI, (0xFF, 0xC0, 0x40), EMBER), 0.4)
    flame(cv, c, c + 44, 24, 38, ((255, 255, 235), EMBER_HI, (0xFF, 0xC0, 0x40)), 0.4)
    for sx, sy, r in ((c - 52, c - 34, 5), (c + 48, c - 52, 4), (c + 58, c + 6, 3.5), (c - 60, c + 16, 3)):
        cv.layer(lambda x, y, sx=sx, sy=sy, r=r: rgba(EMBER_HI, cover(sd_circle(x, y, sx, sy, r))))
        cv.layer(lambda x, y, sx=sx, sy=sy, r=r: rgba(EMBER, 0.5 * clamp(1 - math.hypot(x - sx, y - sy) / (r * 3))))
    return cv, None


def ico_globe(size=36, h=40):
    cv = Canvas(size, h)
    c, cy, r = size / 2, h / 2, size / 2 - 3
    ball = lambda x, y: sd_circle(x, y, c, cy, r)
    outlined(cv, ball, lambda x, y, d: mix(SKY, SKY_DARK, clamp((y - cy + r) / (2 * r))), 1.5)
    lines = lambda x, y: min(abs(sd_ellipse(x, y, c, cy, r * 0.45, r)), abs(y - cy), abs(y - cy + r * 0.5) + 0.0, abs(y - cy - r * 0.5), abs(x - c))
    cv.layer(lambda x, y: rgba((0xEA, 0xF6, 0xFF), 0.85 * cover(lines(x, y) - 0.6) * cover(ball(x, y) + 0.5)))
    gloss(cv, lambda x, y: sd_circle(x, y, c - 4, cy - 5, 6), cy - 11, cy - 1, 0.5)
    return cv, None


def ico_gear(size=48):
    """The settings gear: eight square-ish teeth round a gold wheel with a dark hub."""
    cv = Canvas(size, size)
    c = size / 2
    r_in, r_out, hub = size * 0.33, size * 0.45, size * 0.14

    def gear(x, y):
        a = math.atan2(y - c, x - c)
        tooth = clamp(math.cos(8 * a) * 2.2 + 0.5)
        return math.hypot(x - c, y - c) - (r_in + (r_out - r_in) * tooth)

    shape = lambda x, y: max(gear(x, y), -(math.hypot(x - c, y - c) - hub))
    shadow_layer(cv, shape, dy=2, soft=2, alpha=0.45)
    outlined(cv, shape, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - c + r_out) / (2 * r_out))), 1.6)
    ring = lambda x, y: abs(math.hypot(x - c, y - c) - r_in * 0.72) - 1.0
    cv.layer(lambda x, y: rgba(GOLD_DARK, 0.7 * cover(ring(x, y)) * cover(shape(x, y) + 1.5)))
    gloss(cv, lambda x, y: sd_circle(x, y, c - 5, c - 7, 7), c - 14, c - 2, 0.45)
    return cv, None


def ico_hourglass(size=140):
    cv = Canvas(size, size)
    cx = size / 2
    glass = lambda x, y: sd_polygon(x, y, [(cx - 36, 24), (cx + 36, 24), (cx + 6, size / 2), (cx + 36, size - 24), (cx - 36, size - 24), (cx - 6, size / 2)]) - 2
    cv.layer(lambda x, y: rgba(INK, cover(glass(x, y) - 1.6)))
    cv.layer(lambda x, y: rgba((0xD8, 0xEE, 0xF4), 0.75 * cover(glass(x, y))))
    sand_top = lambda x, y: max(glass(x, y) + 3, 48 - y)
    sand_bot = lambda x, y: max(glass(x, y) + 3, sd_polygon(x, y, [(cx - 34, size - 26), (cx, size - 58), (cx + 34, size - 26)]))
    for shape in (sand_top, sand_bot):
        cv.layer(lambda x, y, s=shape: rgba(mix((0xFF, 0xD8, 0x80), (0xD8, 0x8A, 0x28), clamp((y - 30) / 90)), cover(s(x, y))))
    cv.layer(lambda x, y: rgba((0xE8, 0xA8, 0x40), cover(max(abs(x - cx) - 1.4, abs(y - size / 2 - 12) - 14))))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.5 * cover(sd_segment(x, y, cx - 24, 32, cx - 8, 56) - 2)))
    for y0 in (10, size - 26):
        plate = lambda x, y, y0=y0: sd_round_box(x, y, cx - 46, y0, cx + 46, y0 + 16, 5)
        shadow_layer(cv, plate, 3, 2, 0.3)
        outlined(cv, plate, lambda x, y, d: wood(x, y, True, 71), 1.6)
        cv.layer(lambda x, y, p=plate: rgba(GOLD, 0.8 * cover(abs(p(x, y) + 3) - 1)))
    for px in (cx - 40, cx + 40):
        post = lambda x, y, px=px: sd_round_box(x, y, px - 4, 24, px + 4, size - 24, 2)
        outlined(cv, post, lambda x, y, d: mix(WOOD_LIGHT, WOOD_DARK, clamp((x - px + 4) / 8)), 1.2)
    return cv, None


def ico_lock(w=44, h=48):
    cv = Canvas(w, h)
    cx = w / 2
    shackle = lambda x, y: abs(sd_round_box(x, y, cx - 12, 4, cx + 12, 34, 11)) - 3.2 if y < 24 else 99
    outlined(cv, shackle, lambda x, y, d: mix(STEEL_HI, STEEL_DARK, clamp((x - cx + 12) / 24)), 1.4)
    body = lambda x, y: sd_round_box(x, y, cx - 17, 20, cx + 17, h - 3, 6)
    outlined(cv, body, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 20) / 26)), 1.5)
    hole = lambda x, y: union(sd_circle(x, y, cx, 31, 3.6), sd_round_box(x, y, cx - 1.6, 31, cx + 1.6, 39, 1))
    cv.layer(lambda x, y: rgba(INK, cover(hole(x, y))))
    return cv, None


# ---------------------------------------------------------------- the adventure tab
def ico_bag(size=60):
    """A leather backpack with a buckled flap."""
    cv = Canvas(size, size)
    cx = size / 2
    loop = lambda x, y: abs(sd_round_box(x, y, cx - 9, 4, cx + 9, 22, 8)) - 2.4 if y < 16 else 99
    outlined(cv, loop, lambda x, y, d: LEATHER_DARK, 1.2)
    body = lambda x, y: sd_round_box(x, y, cx - 22, 14, cx + 22, size - 4, 11)
    shadow_layer(cv, body, 3, 2, 0.35)
    outlined(cv, body, lambda x, y, d: mix(mix(LEATHER, (0xC0, 0x80, 0x48), 0.3), LEATHER_DARK, clamp((y - 14) / 46)), 1.6)
    pocket = lambda x, y: sd_round_box(x, y, cx - 14, 38, cx + 14, size - 9, 5)
    cv.layer(lambda x, y: rgba(LEATHER_DARK, 0.9 * cover(abs(pocket(x, y)) - 0.9)))
    flap = lambda x, y: sd_round_box(x, y, cx - 23, 13, cx + 23, 34, 10)
    outlined(cv, flap, lambda x, y, d: mix((0xB8, 0x74, 0x3C), (0x6E, 0x3C, 0x1A), clamp((y - 13) / 21)), 1.4)
    gloss(cv, flap, 14, 24, 0.25)
    buckle = lambda x, y: sd_round_box(x, y, cx - 5, 27, cx + 5, 39, 2)
    outlined(cv, buckle, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 27) / 12)), 1.2)
    cv.layer(lambda x, y: rgba(INK, 0.8 * cover(sd_round_box(x, y, cx - 1.5, 30, cx + 1.5, 36, 0.5))))
    return cv, None


def ico_chest(size=60):
    """A wooden chest with gold bands, a gold glow escaping under the lid."""
    cv = Canvas(size, size)
    x0, x1 = 6, size - 6
    cv.layer(lambda x, y: rgba((0xFF, 0xD0, 0x60), 0.5 * clamp(1 - math.hypot(x - size / 2, y - 26) / 28) ** 1.5))
    lid = lambda x, y: max(sd_round_box(x, y, x0, 10, x1, 40, 12), y - 27)
    box = lambda x, y: sd_round_box(x, y, x0, 26, x1, size - 6, 3)
    shadow_layer(cv, box, 3, 2, 0.35)
    outlined(cv, box, lambda x, y, d: wood(x * 1.5, y * 1.5, True, 75), 1.6)
    outlined(cv, lid, lambda x, y, d: mix(wood(x * 1.5, y * 1.5, True, 77), WOOD_LIGHT, 0.25 * (1 - clamp((y - 10) / 16))), 1.6)
    cv.layer(lambda x, y: rgba((0xFF, 0xE0, 0x80), cover(max(abs(y - 27.5) - 1.2, abs(x - size / 2) - (x1 - x0) / 2 + 3))))
    for bx in (x0 + 9, x1 - 9):
        band = lambda x, y, bx=bx: max(min(lid(x, y), box(x, y)) + 1.2, abs(x - bx) - 3)
        cv.layer(lambda x, y, b=band: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - 10) / 44)), cover(b(x, y))))
    lock = lambda x, y: sd_round_box(x, y, size / 2 - 6, 24, size / 2 + 6, 38, 3)
    outlined(cv, lock, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 24) / 14)), 1.2)
    cv.layer(lambda x, y: rgba(INK, cover(sd_circle(x, y, size / 2, 30, 1.8))))
    return cv, None


def ico_swords_battle(size=64):
    cv, _ = icon_swords(size)
    return cv, None


def color_preview(w=300, h=180):
    """A little landscape for the colour window: sky, sun, hills, a lake and three banners in
    the primaries, so brightness, contrast, saturation and hue each show at a glance."""
    cv = Canvas(w, h)
    horizon = h * 0.55
    cv.layer(lambda x, y: rgba(mix((0x4A, 0x8E, 0xD8), (0xF6, 0xC8, 0x8A), clamp(y / horizon)), 1.0))
    cv.layer(lambda x, y: rgba(mix((0xFF, 0xF4, 0xC0), (0xFF, 0xB8, 0x3A), clamp(math.hypot(x - w * 0.78, y - h * 0.24) / 26)),
                               cover(sd_circle(x, y, w * 0.78, h * 0.24, 24))))
    far = lambda x, y: y - (horizon - 22 - 14 * math.sin(x / 23.0) - 8 * math.sin(x / 9.0 + 1))
    cv.layer(lambda x, y: rgba(mix((0x5E, 0x86, 0x6A), (0x3A, 0x5E, 0x4A), clamp((y - horizon + 30) / 40)), cover(-far(x, y))))
    near = lambda x, y: y - (horizon + 8 - 18 * math.sin(x / 41.0 + 2))
    cv.layer(lambda x, y: rgba(mix((0x7C, 0xC0, 0x4A), (0x2E, 0x6A, 0x22), clamp((y - horizon) / (h - horizon)) +
                                   0.25 * fbm(x / 9, y / 9, 5)), cover(-near(x, y))))
    lake = lambda x, y: sd_ellipse(x, y, w * 0.3, h * 0.84, 70, 16)
    cv.layer(lambda x, y: rgba(mix((0x9C, 0xD4, 0xF4), (0x2A, 0x6A, 0xB4), clamp((y - h * 0.78) / 24)), cover(lake(x, y))))
    for i, colour in enumerate(((0xD8, 0x30, 0x28), (0xF2, 0xC8, 0x20), (0x30, 0x58, 0xD0))):
        px = w * 0.56 + i * 30
        base = horizon + 18 - 18 * math.sin(px / 41.0 + 2)
        pole = lambda x, y, px=px, base=base: sd_segment(x, y, px, base, px, base - 52) - 1.6
        cv.layer(lambda x, y, p=pole: rgba(WOOD_DARK, cover(p(x, y))))
        flag = lambda x, y, px=px, base=base: sd_polygon(x, y, [(px + 1, base - 52), (px + 24, base - 45), (px + 1, base - 36)])
        cv.layer(lambda x, y, f=flag, c=colour: rgba(c, cover(f(x, y))))
    edge = lambda x, y: -sd_round_box(x, y, 0, 0, w, h, 10)
    cv.layer(lambda x, y: rgba(INK, cover(abs(edge(x, y) - 1.5) - 1.5)))
    return cv, None


def main_sprites():
    return [("hud_bar", hud_bar()), ("tab_bar", tab_bar()), ("tab_sel", tab_sel()), ("ico_adventure", icon_swords()),
            ("ico_hero", icon_helmet()), ("ico_market", icon_sack()), ("ico_lesson", icon_tower()),
            ("ico_summon", icon_crystal()), ("head_ring", head_ring()), ("exp_fill", exp_fill()),
            ("ico_power", ico_power()), ("logo_ember", logo_ember()), ("ico_globe", ico_globe()), ("ico_gear", ico_gear()),
            ("ico_hourglass", ico_hourglass()), ("ico_lock", ico_lock()),
            ("color_preview", color_preview())]


def adventure_sprites():
    return [("ico_bag", ico_bag()), ("ico_chest", ico_chest()), ("ico_swords", ico_swords_battle())]


def write_atlas(out, name, items, width=512):
    pos, height = pack(items, width)
    atlas = bytearray(width * height * 4)
    sprites = {}
    for i, (sprite, (cv, grid)) in enumerate(items):
        x0, y0 = pos[i]
        data = cv.rgba()
        for y in range(cv.h):
            row = data[y * cv.w * 4:(y + 1) * cv.w * 4]
            o = ((y0 + y) * width + x0) * 4
            atlas[o:o + len(row)] = row
        entry = {"rect": [x0, y0, cv.w, cv.h]}
        if grid:
            entry["grid"] = list(grid)
        sprites[sprite] = entry
    write_png(os.path.join(out, name + ".png"), width, height, atlas)
    lines = ['  "%s": %s' % (k, json.dumps(v, separators=(", ", ": "))) for k, v in sorted(sprites.items())]
    with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
        f.write('{"image": "UI/%s.png", "width": %d, "height": %d, "sprites": {\n' % (name, width, height))
        f.write(",\n".join(lines))
        f.write("\n}}\n")
    mark_opaque.mark(os.path.join(out, name + ".json"))
    print("%s: %d sprites, %dx%d" % (name, len(items), width, height))


def atlas_main(doc, atlases):
    """The command line of an art script: --out, then each (name, sprites, width) written as an atlas."""
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "UI"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, sprites, width in atlases:
        write_atlas(args.out, name, sprites(), width)


def main():
    atlas_main(__doc__, [("main_atlas", main_sprites, 512), ("adventure_atlas", adventure_sprites, 256)])


if __name__ == "__main__":
    main()
