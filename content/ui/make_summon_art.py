#!/usr/bin/python3
"""Draws the pictures of the summon screens and packs them into the atlas of the package
"summon": resources/UI/summon_atlas.{png,json}. Same palette and drawing kit as make_skin.py;
standard library only, byte for byte the same on every run. The two banners and the altar are
drawn at half size and shown at twice that: they are soft backdrops.

    /usr/bin/python3 content/ui/make_summon_art.py [--out resources/UI]
"""
import math

from make_skin import (GOLD, GOLD_DARK, GOLD_HI, INK, PARCH, PARCH_LIGHT, WOOD_DARK, WOOD_DEEP, Canvas, clamp,
                       cover, fbm, mix, rgba, sd_circle, sd_polygon, sd_round_box, sd_segment, star_points, wood)
from make_screen_art import CRYSTAL, CRYSTAL_DARK, CRYSTAL_HI, EMBER, EMBER_HI, outlined, shadow_layer, atlas_main

NIGHT_TOP = (0x14, 0x1E, 0x3C)
NIGHT_LOW = (0x3A, 0x2A, 0x40)
DUSK = (0xC8, 0x7A, 0x3A)
VIOLET_TOP = (0x1A, 0x0C, 0x2E)
VIOLET_LOW = (0x5A, 0x22, 0x6A)
RIBBON = (0xD8, 0x3A, 0x2A)
RIBBON_DARK = (0x7A, 0x18, 0x10)


def sparkles(cv, w, h, n, seed, colour, rmax=3.0):
    """Four-pointed glints scattered by a fixed hash."""
    for i in range(n):
        sx = ((i * 97 + seed * 31) % 1000) / 1000 * w
        sy = ((i * 61 + seed * 17) % 1000) / 1000 * h * 0.7
        r = 1.2 + ((i * 37 + seed) % 10) / 10 * rmax
        pts = star_points(sx, sy, r, r * 0.3, 4)
        cv.layer(lambda x, y, p=pts, sx=sx, sy=sy, r=r: rgba(colour, cover(sd_polygon(x, y, p)))
                 if abs(x - sx) <= r + 1 and abs(y - sy) <= r + 1 else None)


# ---------------------------------------------------------------- the two banners of the tab
def banner(super_kind, w=294, h=130):
    cv = Canvas(w, h)
    top, low = (VIOLET_TOP, VIOLET_LOW) if super_kind else (NIGHT_TOP, NIGHT_LOW)
    glow_c = CRYSTAL_HI if super_kind else EMBER_HI
    ring_c = CRYSTAL if super_kind else GOLD
    cx, cy = w * 0.62, h * 0.52

    def sky(x, y):
        t = clamp(y / h)
        c = mix(top, low, t)
        n = fbm(x / 38, y / 26, 5 if super_kind else 9)
        c = mix(c, mix(low, DUSK if not super_kind else CRYSTAL, 0.5), 0.35 * n * t)
        return rgba(c, 1.0)
    cv.layer(sky)
    cv.layer(lambda x, y: rgba(glow_c, 0.75 * clamp(1 - math.hypot(x - cx, (y - cy) * 1.3) / 70) ** 1.6))
    sparkles(cv, w, h, 26, 3 if super_kind else 7, (255, 246, 220), 2.2)
    # rays behind the portal
    def rays(x, y):
        a = math.atan2(y - cy, x - cx)
        d = math.hypot(x - cx, y - cy)
        s = 0.5 + 0.5 * math.cos(a * (12 if super_kind else 9))
        return rgba(glow_c, 0.28 * s ** 4 * clamp(1 - d / 120)) if d < 120 else None
    cv.layer(rays)
    # the portal: a ring of light with a bright core
    cv.layer(lambda x, y: rgba(ring_c, cover(abs(math.hypot(x - cx, (y - cy) * 1.15) - 34) - 2.6)))
    cv.layer(lambda x, y: rgba(GOLD_HI, 0.8 * cover(abs(math.hypot(x - cx, (y - cy) * 1.15) - 34) - 1.0)))
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.85 * clamp(1 - math.hypot(x - cx, (y - cy) * 1.15) / 30) ** 2))
    if super_kind:
        # a floating crystal in the portal
        pts = [(cx, cy - 26), (cx + 13, cy - 8), (cx + 8, cy + 20), (cx, cy + 28), (cx - 8, cy + 20), (cx - 13, cy - 8)]
        body = lambda x, y: sd_polygon(x, y, pts)
        outlined(cv, body, lambda x, y, d: mix(CRYSTAL_HI, CRYSTAL_DARK, clamp((y - cy + 26) / 54) * (0.6 if x > cx else 0.35)), 1.2)
        cv.layer(lambda x, y: rgba((255, 255, 255), 0.6 * cover(sd_polygon(x, y, [(cx - 3, cy - 20), (cx - 10, cy - 8), (cx - 6, cy - 8)]))))
    else:
        # a summoning scroll unrolled across the portal
        body = lambda x, y: sd_round_box(x, y, cx - 22, cy - 12, cx + 22, cy + 16, 3)
        outlined(cv, body, lambda x, y, d: mix(PARCH_LIGHT, PARCH, clamp((y - cy + 12) / 28)), 1.2)
        for yy in (cy - 4, cy + 3, cy + 10):
            cv.layer(lambda x, y, yy=yy: rgba(WOOD_DARK, 0.55 * cover(sd_segment(x, y, cx - 14, yy, cx + 14, yy) - 0.6)))
        for ex in (cx - 24, cx + 24):
            cv.layer(lambda x, y, ex=ex: rgba(WOOD_DARK, cover(sd_round_box(x, y, ex - 3, cy - 15, ex + 3, cy + 19, 2))))
    # hills in front, a darker band at the foot for the name
    def hills(x, y):
        ridge = h * 0.78 - 10 * math.sin(x / 33 + (1.3 if super_kind else 0.2)) - 6 * math.sin(x / 13)
        return rgba(mix(top, (0, 0, 0), 0.45), cover(ridge - y)) if y > ridge - 2 else None
    cv.layer(hills)
    return cv, None


# ---------------------------------------------------------------- the altar behind the cards
def altar(size=330):
    """A rune circle drawn in pale light, tinted per summon kind by the screen."""
    cv = Canvas(size, size)
    c = size / 2
    white = (255, 250, 236)

    def ring(r, wdt, a):
        return lambda x, y: rgba(white, a * cover(abs(math.hypot(x - c, y - c) - r) - wdt))
    cv.layer(lambda x, y: rgba(white, 0.22 * clamp(1 - math.hypot(x - c, y - c) / (c - 4)) ** 1.4))
    cv.layer(ring(150, 1.6, 0.85))
    cv.layer(ring(140, 0.8, 0.6))
    cv.layer(ring(96, 1.2, 0.7))
    cv.layer(ring(60, 0.8, 0.5))

    def ticks(x, y):
        d = math.hypot(x - c, y - c)
        if not 142 <= d <= 149:
            return None
        a = math.atan2(y - c, x - c)
        s = abs(((a / (2 * math.pi) * 48) % 1) - 0.5)
        return rgba(white, 0.8 * clamp((0.12 - s) * 12))
    cv.layer(ticks)
    # runes: small marks around the middle ring
    for i in range(12):
        a = i / 12 * 2 * math.pi
        rx, ry = c + math.cos(a) * 118, c + math.sin(a) * 118
        k = i % 3
        segs = [((-5, -6), (5, 6)), ((-5, 6), (0, -6)), ((0, -6), (5, 6))][: k + 1] + [((-6, 0), (6, 0))] * (k == 1)
        for (ax, ay), (bx, by) in segs:
            cv.layer(lambda x, y, s=(rx + ax, ry + ay, rx + bx, ry + by), rx=rx, ry=ry:
                     rgba(white, 0.8 * cover(sd_segment(x, y, *s) - 1.0)) if abs(x - rx) < 9 and abs(y - ry) < 9 else None)
    # the hexagram
    for rot in (0, math.pi):
        pts = [(c + math.cos(rot - math.pi / 2 + k * 2 * math.pi / 3) * 96, c + math.sin(rot - math.pi / 2 + k * 2 * math.pi / 3) * 96)
               for k in range(3)]
        for k in range(3):
            a, b = pts[k], pts[(k + 1) % 3]
            cv.layer(lambda x, y, a=a, b=b: rgba(white, 0.65 * cover(sd_segment(x, y, a[0], a[1], b[0], b[1]) - 1.0)))
    return cv, None


# ---------------------------------------------------------------- the card
def card_back(w=150, h=200):
    cv = Canvas(w, h)
    shape = lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - 3, 12)
    shadow_layer(cv, shape, 3, 2.5, 0.45)
    cv.layer(lambda x, y: rgba(INK, cover(shape(x, y) + 1.5)))

    def face(x, y):
        d = shape(x, y)
        if d > 0:
            return None
        t = clamp(y / h)
        base = mix((0x4A, 0x24, 0x5E), (0x22, 0x10, 0x30), t)
        lattice = 0.5 + 0.5 * math.cos((x + y) / 6.0) * math.cos((x - y) / 6.0)
        base = mix(base, (0x6A, 0x3A, 0x86), 0.25 * lattice ** 6)
        return rgba(base, cover(d + 3))
    cv.layer(face)
    # a gold rim and an inner line
    cv.layer(lambda x, y: rgba(mix(GOLD_HI, GOLD_DARK, clamp(y / h)), cover(abs(shape(x, y) + 6) - 2.2)))
    inner = lambda x, y: sd_round_box(x, y, 16, 16, w - 16, h - 16, 8)
    cv.layer(lambda x, y: rgba(GOLD, 0.7 * cover(abs(inner(x, y)) - 0.8)))
    # the emblem: a ring, a four-pointed star and a crystal
    cx, cy = w / 2, h / 2
    cv.layer(lambda x, y: rgba(CRYSTAL_HI, 0.35 * clamp(1 - math.hypot(x - cx, y - cy) / 52) ** 1.5))
    cv.layer(lambda x, y: rgba(GOLD, cover(abs(math.hypot(x - cx, y - cy) - 34) - 2.0)))
    star = star_points(cx, cy, 46, 9, 4)
    outlined(cv, lambda x, y: sd_polygon(x, y, star), lambda x, y, d: mix(GOLD_HI, GOLD_DARK, clamp((y - cy + 46) / 92)), 1.2)
    pts = [(cx, cy - 16), (cx + 9, cy - 4), (cx + 5, cy + 12), (cx, cy + 17), (cx - 5, cy + 12), (cx - 9, cy - 4)]
    outlined(cv, lambda x, y: sd_polygon(x, y, pts),
             lambda x, y, d: mix(CRYSTAL_HI, CRYSTAL_DARK, clamp((y - cy + 16) / 33) * (0.7 if x > cx else 0.4)), 1.0)
    for sx, sy in ((28, 30), (w - 28, 30), (28, h - 30), (w - 28, h - 30)):
        p = star_points(sx, sy, 6, 1.8, 4)
        cv.layer(lambda x, y, p=p: rgba(GOLD_HI, cover(sd_polygon(x, y, p))))
    return cv, None


def burst(size=200):
    """The light behind a hero new to the roster: soft gold rays round a bright core."""
    cv = Canvas(size, size)
    c = size / 2

    def rays(x, y):
        d = math.hypot(x - c, y - c)
        if d >= c:
            return None
        a = math.atan2(y - c, x - c)
        s = (0.5 + 0.5 * math.cos(a * 16)) ** 2
        fall = clamp((1 - d / c) * 1.6) ** 0.8
        return rgba(mix(GOLD_HI, EMBER, d / c), clamp(0.95 * s * fall + 0.7 * clamp(1 - d / (0.7 * c)) ** 1.5))
    cv.layer(rays)
    return cv, None


def rare_flash(size=240):
    """The flash behind a purple or orange card as it turns: a soft glow, a ring of light round
    the card and long spikes. Drawn white; the card tints it with its quality's colour."""
    cv = Canvas(size, size)
    c = size / 2

    def flash(x, y):
        d = math.hypot(x - c, y - c) / c
        if d >= 1:
            return None
        a = math.atan2(y - c, x - c)
        # The card covers the middle: what shows is the glow round it, a ring and the spikes.
        spikes = (0.5 + 0.5 * math.cos(a * 12)) ** 3 * clamp(1 - d) ** 0.6
        ring = math.exp(-((d - 0.72) / 0.07) ** 2) * 0.9
        glow = 0.6 * clamp(1 - d) ** 1.4
        return rgba((255, 255, 255), clamp(glow + ring + 0.9 * spikes))
    cv.layer(flash)
    return cv, None


def card_halo(w=174, h=224, m=12):
    """A tight gold halo round a new hero's card, for the ten-card spread where rays would cross
    the neighbours."""
    cv = Canvas(w, h)

    def halo(x, y):
        d = sd_round_box(x, y, m, m, w - m, h - m, 12)
        if d < -3 or d > m:
            return None
        t = clamp(d / m)
        return rgba(mix(GOLD_HI, EMBER, t), (1 - t) ** 1.8 * (0.95 if d > 0 else 0.95 * clamp((d + 3) / 3)))
    cv.layer(halo)
    return cv, None


def card_shine(w=150, h=200):
    """The flash as a card turns: white light, brightest in the middle."""
    cv = Canvas(w, h)
    shape = lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - 3, 12)
    cv.layer(lambda x, y: rgba((255, 252, 240), cover(shape(x, y)) * (0.35 + 0.65 * clamp(1 - math.hypot((x - w / 2) / w, (y - h / 2) / h) * 2.2))))
    return cv, None


def tag_new(w=72, h=40):
    """The red ribbon over a new hero's card."""
    cv = Canvas(w, h)
    pts = [(2, 6), (w - 2, 6), (w - 10, h / 2 + 2), (w - 2, h - 4), (2, h - 4), (10, h / 2 + 2)]
    body = lambda x, y: sd_polygon(x, y, pts)
    shadow_layer(cv, body, 2, 1.5, 0.45)
    outlined(cv, body, lambda x, y, d: mix((0xF0, 0x5A, 0x40), RIBBON_DARK, clamp((y - 6) / (h - 10))), 1.6)
    cv.layer(lambda x, y: rgba((255, 255, 255), 0.25 * cover(body(x, y) + 2) * (1 - clamp((y - 6) / 10))) if y < 16 else None)
    return cv, None


# ---------------------------------------------------------------- small icons
def ico_clock(size=40):
    cv = Canvas(size, size)
    c = size / 2
    face = lambda x, y: sd_circle(x, y, c, c, 16)
    outlined(cv, face, lambda x, y, d: mix(PARCH_LIGHT, PARCH, clamp((y - 4) / 32)), 2.0)
    cv.layer(lambda x, y: rgba(GOLD_DARK, cover(abs(sd_circle(x, y, c, c, 16)) - 1.4)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_segment(x, y, c, c, c, c - 10) - 1.4)))
    cv.layer(lambda x, y: rgba(INK, cover(sd_segment(x, y, c, c, c + 7, c + 3) - 1.4)))
    return cv, None


def ico_card(size=68):
    """Two cards fanned out: the draw buttons."""
    cv = Canvas(size, size)

    def card(angle, ox):
        ca, sa = math.cos(angle), math.sin(angle)
        cx, cy = size / 2 + ox, size / 2 + 2

        def shape(x, y):
            u, v = (x - cx) * ca + (y - cy) * sa, -(x - cx) * sa + (y - cy) * ca
            return sd_round_box(u, v, -15, -22, 15, 22, 4)
        return shape
    for angle, ox, fill in ((-0.32, -8, ((0x6A, 0x3A, 0x86), (0x2A, 0x14, 0x40))), (0.22, 8, (PARCH_LIGHT, PARCH))):
        shape = card(angle, ox)
        shadow_layer(cv, shape, 2, 1.5, 0.4)
        outlined(cv, shape, lambda x, y, d, f=fill: mix(f[0], f[1], clamp(y / size)), 1.6)
        cv.layer(lambda x, y, s=shape: rgba(GOLD, cover(abs(s(x, y) + 4) - 1.0)))
    p = star_points(size / 2 + 9, size / 2 + 2, 9, 3, 4)
    cv.layer(lambda x, y: rgba(EMBER, cover(sd_polygon(x, y, p))))
    return cv, None


def ico_odds(size=48):
    """A scroll with a pie of chances."""
    cv = Canvas(size, size)
    body = lambda x, y: sd_round_box(x, y, 8, 6, size - 8, size - 6, 3)
    shadow_layer(cv, body, 2, 1.5, 0.35)
    outlined(cv, body, lambda x, y, d: mix(PARCH_LIGHT, PARCH, clamp(y / size)), 1.4)
    c = size / 2
    pie = lambda x, y: sd_circle(x, y, c, c, 11)

    def slices(x, y):
        if pie(x, y) > 0.5:
            return None
        a = (math.atan2(y - c, x - c) + math.pi) / (2 * math.pi)
        col = EMBER if a < 0.12 else CRYSTAL if a < 0.35 else (0x74, 0xB7, 0xDF) if a < 0.7 else (0x8C, 0xC8, 0x5E)
        return rgba(col, cover(pie(x, y)))
    cv.layer(slices)
    cv.layer(lambda x, y: rgba(INK, cover(abs(pie(x, y)) - 0.9)))
    return cv, None


def ico_history(size=48):
    """A closed book with a bookmark."""
    cv = Canvas(size, size)
    body = lambda x, y: sd_round_box(x, y, 10, 6, size - 10, size - 6, 3)
    shadow_layer(cv, body, 2, 1.5, 0.35)
    outlined(cv, body, lambda x, y, d: mix((0x9A, 0x3A, 0x2A), (0x5A, 0x1A, 0x10), clamp(y / size)), 1.4)
    cv.layer(lambda x, y: rgba(PARCH_LIGHT, cover(sd_round_box(x, y, size - 14, 8, size - 11, size - 8, 1))))
    cv.layer(lambda x, y: rgba(GOLD, cover(abs(sd_round_box(x, y, 15, 12, size - 17, size - 12, 2)) - 0.8)))
    p = star_points(size / 2 - 1, size / 2, 6, 2, 4)
    cv.layer(lambda x, y: rgba(GOLD_HI, cover(sd_polygon(x, y, p))))
    cv.layer(lambda x, y: rgba(GOLD, cover(sd_polygon(x, y, [(20, 4), (26, 4), (26, 18), (23, 15), (20, 18)]))))
    return cv, None


def summon_sprites():
    return [("banner_normal", banner(False)), ("banner_super", banner(True)), ("altar", altar()),
            ("card_back", card_back()), ("burst", burst()), ("rare_flash", rare_flash()), ("card_halo", card_halo()), ("card_shine", card_shine()), ("tag_new", tag_new()),
            ("ico_clock", ico_clock()), ("ico_card", ico_card()), ("ico_odds", ico_odds()),
            ("ico_history", ico_history())]


def main():
    atlas_main(__doc__, [("summon_atlas", summon_sprites, 1024)])


if __name__ == "__main__":
    main()
