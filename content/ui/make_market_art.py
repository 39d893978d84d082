#!/usr/bin/python3
"""Draws the pictures of the market tab and packs them into the atlas of the package "market":
resources/UI/market_atlas.{png,json}. Same palette and drawing kit as make_skin.py; standard
library only, byte for byte the same on every run.

    /usr/bin/python3 content/ui/make_market_art.py [--out resources/UI]
"""
import math

from make_skin import (GOLD, GOLD_DARK, GOLD_HI, INK, PARCH_LIGHT, PARCH_SHADE, WOOD_DEEP, WOOD_LIGHT,
                       Canvas, clamp, cover, fbm, mix, rgba, sd_circle, sd_polygon, sd_round_box,
                       star_points, wood)
from make_screen_art import outlined, shadow_layer, atlas_main

CLOTH_RED = (0xB8, 0x39, 0x2B)
CLOTH_RED_DARK = (0x6E, 0x1A, 0x12)
CLOTH_CREAM = (0xF2, 0xE2, 0xBC)
CLOTH_CREAM_DARK = (0xB8, 0x98, 0x62)
INK_RED = (0xC4, 0x2A, 0x1E)


def awning(w=720, h=84):
    """The stall's canopy across the top of the tab: red and cream stripes on a wooden rod, its
    lower edge cut into scallops that throw a soft shadow."""
    cv = Canvas(w, h)
    stripe, rod, drop = 60, 14, 22
    body_bottom = h - drop - 8

    def edge(x):
        # the scallop's lowest point under each stripe's middle
        t = (x % stripe) / stripe
        return body_bottom + drop * math.sqrt(max(0.0, 1 - (2 * t - 1) ** 2))

    cv.layer(lambda x, y: rgba((0, 0, 0), 0.45 * clamp(1 - (y - edge(x)) / 8)) if edge(x) <= y < edge(x) + 8 else None)

    def cloth(x, y):
        if y < rod - 2 or y >= edge(x):
            return None
        red = int(x // stripe) % 2 == 0
        top, bottom = (CLOTH_RED, CLOTH_RED_DARK) if red else (CLOTH_CREAM, CLOTH_CREAM_DARK)
        t = clamp((y - rod) / (edge(x) - rod + 1))
        c = mix(top, bottom, 0.15 + 0.55 * t)
        # folds: the cloth bellies out between the seams
        fold = math.cos((x % stripe) / stripe * 2 * math.pi)
        c = mix(c, (0, 0, 0), 0.12 * (0.5 + 0.5 * fold))
        c = mix(c, (0xFF, 0xF4, 0xDC), 0.10 * (1 - abs(fold)))
        c = mix(c, (0, 0, 0), 0.10 * fbm(x * 0.08, y * 0.5, 41))
        a = clamp(edge(x) - y)
        return rgba(c, a)

    cv.layer(cloth)
    # a gold braid along the scallops
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp((y - body_bottom) / drop)), clamp(1.5 - abs(y - (edge(x) - 3)))))
    # the rod
    rod_shape = lambda x, y: sd_round_box(x, y, 0, 0, w, rod, 5)
    outlined(cv, rod_shape, lambda x, y, d: mix(mix(wood(x, y, True, 83), WOOD_LIGHT, 0.3), WOOD_DEEP, clamp(y / rod) * 0.6), 1.4)
    cv.layer(lambda x, y: rgba(GOLD_HI, 0.35 * cover(abs(y - 3.5) - 0.8)) if y < rod else None)
    return cv, None


def stamp(size=132):
    """A round ink stamp: two rings cut by a band across the middle, where the game writes its
    word in the player's language, and a star above and below."""
    cv = Canvas(size, size)
    c = size / 2
    band = 19
    grit = lambda x, y: 0.72 + 0.28 * fbm(x * 0.35, y * 0.35, 57) - 0.35 * max(0.0, fbm(x * 0.09, y * 0.09, 61) - 0.62)
    outer = lambda x, y: abs(sd_circle(x, y, c, c, c - 6)) - 4.2
    inner = lambda x, y: max(abs(sd_circle(x, y, c, c, c - 17)) - 1.6, band + 3 - abs(y - c))
    edges = lambda x, y: max(abs(abs(y - c) - band) - 1.8, abs(x - c) - (c - 8))
    cv.layer(lambda x, y: rgba((0xF6, 0xEA, 0xCC), 0.3 * cover(sd_circle(x, y, c, c, c - 8))))
    cv.layer(lambda x, y: rgba((0xF6, 0xEA, 0xCC), 0.45 * cover(max(abs(y - c) - band, abs(x - c) - (c - 8)))))
    for shape in (outer, inner, edges):
        cv.layer(lambda x, y, s=shape: rgba(INK_RED, grit(x, y) * cover(s(x, y))))
    for cy in (c - 38, c + 38):
        pts = star_points(c, cy + 1, 8, 3.4)
        cv.layer(lambda x, y, p=pts: rgba(INK_RED, grit(x, y) * cover(sd_polygon(x, y, p))))
    return cv, None


def ico_refresh(size=60):
    """Two arrows chasing each other round a circle: refresh the goods."""
    cv = Canvas(size, size)
    c, r = size / 2, size / 2 - 11

    def arc(x, y, start):
        a = (math.atan2(y - c, x - c) - start) % (2 * math.pi)
        ring = abs(math.hypot(x - c, y - c) - r) - 4.2
        return ring if a < math.radians(140) else 99

    def arrow(start):
        tip = start + math.radians(150)
        tx, ty = c + r * math.cos(tip), c + r * math.sin(tip)
        # the head points along the circle at the arc's end
        dx, dy = -math.sin(tip), math.cos(tip)
        nx, ny = math.cos(tip), math.sin(tip)
        back = start + math.radians(132)
        bx, by = c + r * math.cos(back), c + r * math.sin(back)
        return [(tx + dx * 4, ty + dy * 4), (bx + nx * 11, by + ny * 11), (bx - nx * 11, by - ny * 11)]

    for start in (math.radians(-60), math.radians(120)):
        pts = arrow(start)
        shape = lambda x, y, s=start, p=pts: min(arc(x, y, s), sd_polygon(x, y, p))
        shadow_layer(cv, shape, 2, 2, 0.4)
        outlined(cv, shape, lambda x, y, d: mix((0xFF, 0xFF, 0xFF), GOLD_HI, clamp((y - 8) / 44)), 1.6)
    return cv, None


def shelf(w=128, h=30):
    """A plank of dark wood the goods stand on, lit along its front edge (nine-sliced sideways)."""
    cv = Canvas(w, h)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.4 * clamp(1 - (y - 22) / 8)) if y >= 22 else None)
    plank = lambda x, y: sd_round_box(x, y, 1, 2, w - 1, 22, 4)
    outlined(cv, plank, lambda x, y, d: mix(wood(x * 0.7, y * 1.5, True, 91), WOOD_DEEP, clamp((y - 2) / 20) * 0.5), 1.4)
    cv.layer(lambda x, y: rgba(mix(GOLD, WOOD_LIGHT, 0.4), 0.5 * cover(abs(y - 5) - 0.8) * cover(plank(x, y))))
    return cv, (24, 0, 24, 0)


def coin_plate(w=64, h=44):
    """The little parchment plate under a price (nine-sliced)."""
    cv = Canvas(w, h)
    plate = lambda x, y: sd_round_box(x, y, 2, 2, w - 2, h - 3, 12)
    cv.layer(lambda x, y: rgba((0, 0, 0), 0.3 * cover(sd_round_box(x, y - 2, 2, 2, w - 2, h - 3, 12) / 2)))
    outlined(cv, plate, lambda x, y, d: mix(PARCH_LIGHT, PARCH_SHADE, 0.2 + 0.5 * clamp((y - 2) / (h - 5))), 1.3)
    cv.layer(lambda x, y: rgba(GOLD_DARK, 0.5 * cover(abs(plate(x, y) + 3) - 0.7)))
    return cv, (16, 14, 16, 14)


def market_sprites():
    return [("awning", awning()), ("stamp", stamp()), ("ico_refresh", ico_refresh()), ("shelf", shelf()),
            ("price_plate", coin_plate())]


def main():
    atlas_main(__doc__, [("market_atlas", market_sprites, 1024)])


if __name__ == "__main__":
    main()
