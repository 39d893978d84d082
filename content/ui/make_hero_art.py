#!/usr/bin/python3
"""Draws the pictures of the hero screens and packs them into the atlas of the package "hero":
resources/UI/hero_atlas.{png,json}. Same palette and drawing kit as make_skin.py; standard
library only, byte for byte the same on every run.

    /usr/bin/python3 content/ui/make_hero_art.py [--out resources/UI]
"""
import math

from make_skin import (GOLD, GOLD_DARK, GOLD_HI, INK, WOOD_DARK, WOOD_DEEP, WOOD_LIGHT, Canvas, clamp, cover, fbm, mix,
                       rgba, sd_circle, sd_polygon, sd_round_box, sd_segment, star_points)
from make_screen_art import (EMBER, EMBER_DARK, EMBER_HI, LEATHER, LEATHER_DARK, RED, RED_DARK, STEEL, STEEL_DARK,
                             STEEL_HI, gloss, outlined, sd_capsule, sd_ellipse, shadow_layer, union, atlas_main)

STONE_HI = (0x9A, 0x8C, 0x7C)
STONE = (0x5E, 0x52, 0x48)
STONE_DARK = (0x2C, 0x24, 0x20)
HEART = (0xE8, 0x4A, 0x3C)
HEART_HI = (0xFF, 0x9C, 0x8A)
WING = (0x9C, 0xE0, 0xF4)
WING_DARK = (0x2A, 0x7A, 0xA8)


def pedestal(w=380, h=110):
    """The round stone dais the figure stands on, rimmed with gold, lit from above."""
    cv = Canvas(w, h)
    cx, cy, rx, ry = w / 2, 44, w / 2 - 8, 34
    depth = 22
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.55 * clamp(1 - math.hypot((x - cx) / (rx + 6), (y - cy - depth) / (ry + 8))) ** 0.7))
    side = lambda x, y: union(sd_ellipse(x, y, cx, cy, rx, ry), sd_ellipse(x, y, cx, cy + depth, rx, ry),
                              max(abs(x - cx) - rx, cy - y, y - cy - depth))
    cv.layer(lambda x, y: rgba(INK, cover(side(x, y) - 1.5)))
    cv.layer(lambda x, y: rgba(mix(STONE, STONE_DARK, clamp((y - cy) / 50) + 0.25 * fbm(x * 0.08, y * 0.3, 5)), cover(side(x, y))))
    top = lambda x, y: sd_ellipse(x, y, cx, cy, rx, ry)
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - cy + ry) / (2 * ry))), cover(top(x, y))))
    inner = lambda x, y: sd_ellipse(x, y, cx, cy, rx - 9, ry - 6)

    def face(x, y):
        n = fbm(x * 0.05, y * 0.12, 9)
        base = mix(STONE_HI, STONE, clamp(math.hypot((x - cx) / rx, (y - cy + 8) / ry)) * 0.8 + 0.3 * n)
        return rgba(base, cover(inner(x, y)))
    cv.layer(face)
    # A faint rune ring and a warm light pooled in the middle.
    cv.layer(lambda x, y: rgba(GOLD, 0.45 * cover(abs(sd_ellipse(x, y, cx, cy, rx - 34, ry - 15)) - 1.2)))
    cv.layer(lambda x, y: rgba((0xFF, 0xD8, 0x8A), 0.35 * clamp(1 - math.hypot((x - cx) / (rx * 0.6), (y - cy) / (ry * 0.6))) ** 1.5))
    return cv, None


def ico_attack(size=40):
    """A sword, point up."""
    cv = Canvas(size, size)
    s = size / 40
    blade = lambda x, y: sd_polygon(x, y, [(20 * s, 2 * s), (24 * s, 8 * s), (24 * s, 27 * s), (16 * s, 27 * s), (16 * s, 8 * s)])
    outlined(cv, blade, lambda x, y, d: mix(STEEL_HI, STEEL_DARK, clamp((x - 16 * s) / (8 * s))), 1.2)
    guard = lambda x, y: sd_round_box(x, y, 9 * s, 26 * s, 31 * s, 31 * s, 2 * s)
    outlined(cv, guard, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 26 * s) / (5 * s))), 1.1)
    grip = lambda x, y: sd_round_box(x, y, 17.5 * s, 30 * s, 22.5 * s, 37 * s, 1.5 * s)
    outlined(cv, grip, lambda x, y, d: LEATHER, 1.0)
    return cv, None


def ico_hp(size=40):
    """A heart."""
    cv = Canvas(size, size)
    s = size / 40
    heart = lambda x, y: union(sd_circle(x, y, 13 * s, 15 * s, 8.5 * s), sd_circle(x, y, 27 * s, 15 * s, 8.5 * s),
                               sd_polygon(x, y, [(5.2 * s, 18 * s), (34.8 * s, 18 * s), (20 * s, 35 * s)]))
    shadow_layer(cv, heart, 1.5, 1.5, 0.3)
    outlined(cv, heart, lambda x, y, d: mix(HEART_HI, RED_DARK, clamp((y - 6 * s) / (30 * s))), 1.3)
    gloss(cv, lambda x, y: sd_circle(x, y, 12 * s, 13 * s, 4 * s), 8 * s, 18 * s, 0.6)
    return cv, None


def ico_defence(size=40):
    """A shield with a gold boss."""
    cv = Canvas(size, size)
    s = size / 40
    shield = lambda x, y: sd_polygon(x, y, [(6 * s, 5 * s), (34 * s, 5 * s), (34 * s, 20 * s), (20 * s, 37 * s), (6 * s, 20 * s)]) - 1.5 * s
    shadow_layer(cv, shield, 1.5, 1.5, 0.3)
    outlined(cv, shield, lambda x, y, d: mix((0x7A, 0xA8, 0xD8), (0x1E, 0x4A, 0x80), clamp((y - 5 * s) / (32 * s))), 1.3)
    cv.layer(lambda x, y: rgba(GOLD, cover(abs(shield(x, y) + 3 * s) - 1.1 * s)))
    outlined(cv, lambda x, y: sd_circle(x, y, 20 * s, 18 * s, 4.5 * s), lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 14 * s) / (9 * s))), 1.0)
    return cv, None


def ico_speed(size=40):
    """A winged boot."""
    cv = Canvas(size, size)
    s = size / 40
    wing = lambda x, y: sd_polygon(x, y, [(16 * s, 14 * s), (4 * s, 4 * s), (8 * s, 11 * s), (2 * s, 12 * s), (8 * s, 17 * s), (3 * s, 20 * s), (16 * s, 22 * s)])
    outlined(cv, wing, lambda x, y, d: mix((0xF4, 0xFC, 0xFF), WING_DARK, clamp((16 * s - x) / (14 * s))), 1.1)
    boot = lambda x, y: union(sd_round_box(x, y, 15 * s, 6 * s, 26 * s, 30 * s, 3 * s), sd_round_box(x, y, 15 * s, 25 * s, 37 * s, 35 * s, 4 * s))
    shadow_layer(cv, boot, 1.5, 1.5, 0.3)
    outlined(cv, boot, lambda x, y, d: mix((0xC0, 0x80, 0x48), LEATHER_DARK, clamp((y - 6 * s) / (30 * s))), 1.3)
    cv.layer(lambda x, y: rgba(GOLD, cover(max(boot(x, y) + 1.2, abs(y - 9 * s) - 1.6 * s))))
    return cv, None


def arrow(w=44, h=40):
    """A gold chevron pointing right: before, then after."""
    cv = Canvas(w, h)
    pts = [(6, 6), (20, 6), (38, 20), (20, 34), (6, 34), (22, 20)]
    shape = lambda x, y: sd_polygon(x, y, pts) - 1.0
    shadow_layer(cv, shape, 2, 1.5, 0.35)
    outlined(cv, shape, lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - 6) / 28)), 1.4)
    return cv, None


def stat_plate(w=96, h=48):
    """A dark inset plate for one value (nine-sliced)."""
    cv = Canvas(w, h)
    shape = lambda x, y: sd_round_box(x, y, 1, 1, w - 1, h - 1, 12)
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y))))
    cv.layer(lambda x, y: rgba(mix(WOOD_DARK, WOOD_DEEP, clamp(y / h)), cover(shape(x, y) + 1.5)))
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.35 * clamp(1 - (y - 2) / 10) * cover(shape(x, y) + 1.5)) if y < 12 else None)
    cv.layer(lambda x, y: rgba(WOOD_LIGHT, 0.6 * cover(abs(shape(x, y) + 1.5) - 0.6)) if y > h / 2 else None)
    return cv, (18, 18, 18, 18)


def burst(frame, frames=8, size=224):
    """One frame of the wake-up and evolve burst: a ring of light that swells and fades, with rays
    and sparks thrown outwards. Drawn near white so the clip's colour tints it."""
    cv = Canvas(size, size)
    c = size / 2
    t = (frame + 1) / frames
    ring_r = 18 + t * (c - 24)
    fade = 1 - t ** 1.6
    width = 3 + 10 * (1 - t)
    cv.layer(lambda x, y: rgba((255, 250, 230), 0.55 * fade * clamp(1 - math.hypot(x - c, y - c) / (ring_r * 0.95)) ** 1.2))
    cv.layer(lambda x, y: rgba((255, 255, 255), fade * clamp(1 - abs(math.hypot(x - c, y - c) - ring_r) / width)))
    rays = 12
    def ray(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        if r < 4:
            return None
        a = math.atan2(dy, dx) + t * 0.6
        k = abs(((a / (2 * math.pi) * rays) % 1) - 0.5) * 2  # 1 on a ray's axis
        along = clamp(1 - abs(r - ring_r * 0.8) / (ring_r * 0.6 + 1))
        return rgba((255, 246, 210), 0.6 * fade * along * clamp((k - 0.82) / 0.18))
    cv.layer(ray)
    for i in range(10):
        a = i * 2 * math.pi / 10 + 0.3
        r = ring_r * (1.05 + 0.1 * (i % 3))
        sx, sy = c + r * math.cos(a), c + r * math.sin(a)
        pts = star_points(sx, sy, 7 * fade + 2, 2.5 * fade + 1, 4)
        cv.layer(lambda x, y, p=pts: rgba((255, 255, 255), fade * cover(sd_polygon(x, y, p))))
    return cv, None


def hero_sprites():
    items = [("pedestal", pedestal()), ("ico_attack", ico_attack()), ("ico_hp", ico_hp()),
             ("ico_defence", ico_defence()), ("ico_speed", ico_speed()), ("arrow", arrow()),
             ("stat_plate", stat_plate())]
    items += [("burst_%d" % i, burst(i)) for i in range(8)]
    return items


def main():
    atlas_main(__doc__, [("hero_atlas", hero_sprites, 1024)])


if __name__ == "__main__":
    main()
