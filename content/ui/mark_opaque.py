#!/usr/bin/env python3
"""Marks the opaque part of every sprite of the UI atlases: the largest rectangle whose pixels are
all fully opaque, as "opaque": [x, y, w, h] inside the sprite. The renderer leaves out whatever
such a rectangle hides, so a panel over a background does not pay for the background twice.

The atlas scripts call it on what they write; run it by hand after an atlas made elsewhere
(content/art writes the shop's): mark_opaque.py [ATLAS.json ...] (default: every atlas of
resources/UI)."""
import glob
import json
import os
import struct
import sys
import zlib

# Smaller rectangles hide too little to be worth testing against.
MIN_SIDE = 16
MIN_SHARE = 0.2


def read_png_alpha(path):
    """The alpha channel of an 8-bit RGBA PNG, as (width, height, bytes)."""
    with open(path, "rb") as f:
        d = f.read()
    if d[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    i, idat, w, h = 8, b"", 0, 0
    while i < len(d):
        n = struct.unpack(">I", d[i:i + 4])[0]
        tag, body = d[i + 4:i + 8], d[i + 8:i + 8 + n]
        i += 12 + n
        if tag == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(path + ": not 8-bit RGBA")
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    alpha = bytearray(w * h)
    p = 0
    for y in range(h):
        kind = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        if kind == 1:
            for x in range(4, stride):
                line[x] = (line[x] + line[x - 4]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - 4] if x >= 4 else 0
                line[x] = (line[x] + (left + prev[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - 4] if x >= 4 else 0
                b = prev[x]
                c = prev[x - 4] if x >= 4 else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        alpha[y * w:(y + 1) * w] = line[3::4]
        prev = line
    return w, h, alpha


def opaque_rect(alpha, width, x0, y0, w, h):
    """The largest all-opaque rectangle of a sprite, relative to it, or None when it is small."""
    heights = [0] * w
    best = (0, None)
    for y in range(h):
        row = alpha[(y0 + y) * width + x0:(y0 + y) * width + x0 + w]
        for x in range(w):
            heights[x] = heights[x] + 1 if row[x] == 255 else 0
        # Largest rectangle under the histogram of this row.
        stack = []
        for x in range(w + 1):
            cur = heights[x] if x < w else 0
            start = x
            while stack and stack[-1][1] >= cur:
                sx, sh = stack.pop()
                area = sh * (x - sx)
                if area > best[0]:
                    best = (area, [sx, y - sh + 1, x - sx, sh])
                start = sx
            stack.append((start, cur))
    area, rect = best
    if rect is None or rect[2] < MIN_SIDE or rect[3] < MIN_SIDE or area < MIN_SHARE * w * h:
        return None
    return rect


def mark(json_path, png_path=None):
    with open(json_path, encoding="utf-8") as f:
        desc = json.load(f)
    if png_path is None:
        png_path = os.path.join(os.path.dirname(json_path), os.path.basename(desc["image"]))
    width, _, alpha = read_png_alpha(png_path)
    sprites = desc["sprites"]
    for name in sorted(sprites):
        entry = sprites[name]
        entry.pop("opaque", None)
        x, y, w, h = entry["rect"]
        rect = opaque_rect(alpha, width, x, y, w, h)
        if rect:
            entry["opaque"] = rect
    # One sprite a line, so a change shows as a small diff.
    lines = ['  "%s": %s' % (k, json.dumps(sprites[k], separators=(", ", ": "))) for k in sorted(sprites)]
    with open(json_path, "w", encoding="utf-8") as f:
        f.write('{"image": "%s", "width": %d, "height": %d, "sprites": {\n' % (desc["image"], desc["width"], desc["height"]))
        f.write(",\n".join(lines))
        f.write("\n}}\n")
    return sum(1 for s in sprites.values() if "opaque" in s), len(sprites)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    paths = sys.argv[1:] or sorted(glob.glob(os.path.join(here, "..", "..", "resources", "UI", "*_atlas.json")))
    for p in paths:
        n, total = mark(p)
        print("%s: %d of %d sprites have an opaque part" % (os.path.basename(p), n, total))


if __name__ == "__main__":
    main()
