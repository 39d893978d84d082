#!/usr/bin/python3
"""Draws the pictures of the equipment windows (change, detail, refining) and packs them into the
atlas of the package "equip": resources/UI/equip_atlas.{png,json}. Same palette and drawing kit
as make_skin.py; standard library only, byte for byte the same on every run.

    /usr/bin/python3 content/ui/make_equip_art.py [--out resources/UI]
"""
import math

from make_skin import GOLD, GOLD_DARK, GOLD_HI, INK, Canvas, clamp, cover, mix, rgba, sd_circle, sd_polygon
from make_screen_art import (EMBER, EMBER_DARK, EMBER_HI, RED, RED_DARK, STEEL_DARK, STEEL_HI, LEATHER,
                             LEATHER_DARK, gloss, outlined, sd_capsule, shadow_layer, union, atlas_main)


def ico_attack(size=40):
    """A short sword, point up and to the right: the attack value."""
    cv = Canvas(size, size)
    s = size / 40
    hx, hy, tx, ty = 9 * s, 31 * s, 34 * s, 6 * s
    L = math.hypot(tx - hx, ty - hy)
    ux, uy = (tx - hx) / L, (ty - hy) / L
    nx, ny = -uy, ux
    gx, gy = hx + ux * 6 * s, hy + uy * 6 * s
    bw = 3.4 * s
    near = (tx - ux * 6 * s, ty - uy * 6 * s)
    blade = [(gx + nx * bw, gy + ny * bw), (near[0] + nx * bw, near[1] + ny * bw), (tx, ty),
             (near[0] - nx * bw, near[1] - ny * bw), (gx - nx * bw, gy - ny * bw)]
    bshape = lambda x, y: sd_polygon(x, y, blade)
    shadow_layer(cv, bshape, 2 * s, 1.5, 0.35)
    outlined(cv, bshape, lambda x, y, d: mix(STEEL_HI, STEEL_DARK, clamp(((x - gx) * nx + (y - gy) * ny + bw) / (2 * bw))), 1.3)
    guard = lambda x, y: sd_capsule(x, y, gx + nx * 8 * s, gy + ny * 8 * s, gx - nx * 8 * s, gy - ny * 8 * s, 2.4 * s)
    outlined(cv, guard, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - gy + 6) / 12)), 1.1)
    grip = lambda x, y: sd_capsule(x, y, hx, hy, gx, gy, 2.4 * s)
    outlined(cv, grip, lambda x, y, d: mix(LEATHER, LEATHER_DARK, clamp(-d / 2.4)), 1.1)
    pommel = lambda x, y: sd_circle(x, y, hx - ux * 2 * s, hy - uy * 2 * s, 3.2 * s)
    outlined(cv, pommel, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - hy + 3) / 6)), 1.1)
    return cv, None


def heart_shape(cx, cy, r):
    """A heart of two circles over a triangle, about 2r wide."""
    lobe_l = lambda x, y: sd_circle(x, y, cx - r * 0.5, cy - r * 0.25, r * 0.56)
    lobe_r = lambda x, y: sd_circle(x, y, cx + r * 0.5, cy - r * 0.25, r * 0.56)
    tip = [(cx - r * 1.02, cy - r * 0.05), (cx + r * 1.02, cy - r * 0.05), (cx, cy + r * 1.05)]
    return lambda x, y: union(lobe_l(x, y), lobe_r(x, y), sd_polygon(x, y, tip))


def ico_hp(size=40):
    """A red heart: the hit points."""
    cv = Canvas(size, size)
    shape = heart_shape(size / 2, size / 2 - 1, size * 0.38)
    shadow_layer(cv, shape, 2, 1.5, 0.35)
    outlined(cv, shape, lambda x, y, d: mix((0xFF, 0x8A, 0x70), RED_DARK, clamp(y / size) ** 0.9), 1.4)
    gloss(cv, lambda x, y: sd_circle(x, y, size * 0.36, size * 0.36, size * 0.12), size * 0.2, size * 0.5, 0.55)
    return cv, None


def arrow(w=64, h=56):
    """A gold arrow pointing right, between what a piece is and what it becomes."""
    cv = Canvas(w, h)
    cy = h / 2
    pts = [(6, cy - 9), (w * 0.52, cy - 9), (w * 0.52, 6), (w - 6, cy), (w * 0.52, h - 6), (w * 0.52, cy + 9), (6, cy + 9)]
    shape = lambda x, y: sd_polygon(x, y, pts) - 1.5
    shadow_layer(cv, shape, 3, 2, 0.4)
    outlined(cv, shape, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 6) / (h - 12))), 1.6)
    gloss(cv, shape, 6, cy, 0.3)
    return cv, None


def ember_glow(size=120):
    """A soft ember light behind the selected piece of a list."""
    cv = Canvas(size, size)
    c = size / 2
    cv.layer(lambda x, y: rgba(mix(EMBER_HI, EMBER, clamp(math.hypot(x - c, y - c) / c)),
                               0.85 * clamp(1 - math.hypot(x - c, y - c) / c) ** 1.6))
    return cv, None


def seal(size=132):
    """A round wax seal with a gold rim: stamped on a piece that has reached its top."""
    cv = Canvas(size, size)
    c = size / 2
    r = size * 0.44
    blob = lambda x, y: sd_circle(x, y, c, c, r) + 2.2 * math.sin(7 * math.atan2(y - c, x - c))
    shadow_layer(cv, blob, 3, 2.5, 0.45)
    outlined(cv, blob, lambda x, y, d: mix(mix(RED, EMBER_DARK, 0.3), RED_DARK, clamp(math.hypot(x - c + 10, y - c + 10) / (2 * r))), 1.6)
    ring = lambda x, y: abs(sd_circle(x, y, c, c, r * 0.78)) - 2.2
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD, clamp((y - c + r) / (2 * r))), 0.9 * cover(ring(x, y))))
    return cv, None


def equip_sprites():
    return [("ico_attack", ico_attack()), ("ico_hp", ico_hp()), ("arrow", arrow()), ("select_glow", ember_glow()),
            ("seal", seal())]


def main():
    atlas_main(__doc__, [("equip_atlas", equip_sprites, 256)])


if __name__ == "__main__":
    main()
