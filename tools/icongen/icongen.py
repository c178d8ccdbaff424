#!/usr/bin/env python3
"""Draws Tavix's icons and writes them as .ico files.

    icongen.py OUTDIR           write every icon into OUTDIR
    icongen.py --check OUTDIR   exit 1 when a file in OUTDIR differs from what would be written

Every image is 8 bits per pixel with a 256-entry palette and a transparency mask. The 16 x 16
pictures are drawn pixel by pixel from one sample at each pixel's centre, so each colour is one
of the few named below and stays crisp in the notification area; the larger images of the class
icon average 4 x 4 samples per pixel, which softens the edges between their colour zones.

Only the standard library is used, so the icons can be redrawn on any machine with Python 3.
"""

import math
import os
import struct
import sys

# The blue button of the virtual wheel's state icons.
BUTTON_FACE = (0, 62, 255)
BUTTON_RIM = (0, 255, 255)
BUTTON_SHADE = (0, 0, 121)
BUTTON_HIGHLIGHT = (255, 224, 224)
CORNER_MARK = (255, 255, 0)
DIGIT = (255, 251, 240)

# The glossy red ball of the idle icon and of the class icon.
BALL_FACE = (248, 0, 0)
BALL_OUTLINE = (103, 0, 0)
BALL_SHADE = (196, 0, 0)
BALL_HIGHLIGHT = (255, 255, 255)
BALL_GLOW = (255, 255, 208)
BALL = {"face": BALL_FACE, "outline": BALL_OUTLINE, "shade": BALL_SHADE, "highlight": BALL_HIGHLIGHT,
        "glow": BALL_GLOW}

# The same ball in grey while Tavix is paused: each zone keeps its lightness, so the picture reads
# as the idle one switched off.
PAUSED_BALL = {"face": (152, 152, 152), "outline": (64, 64, 64), "shade": (112, 112, 112),
               "highlight": (255, 255, 255), "glow": (232, 232, 232)}

# Digits 1 to 9 in bold strokes two pixels wide, 6 x 8 pixels, drawn at columns 5..10, rows 4..11.
DIGIT_LEFT, DIGIT_TOP = 5, 4
DIGITS = {
    1: ["..##..",
        ".###..",
        "####..",
        "..##..",
        "..##..",
        "..##..",
        "..##..",
        "######"],
    2: [".####.",
        "##..##",
        "....##",
        "...##.",
        "..##..",
        ".##...",
        "##....",
        "######"],
    3: [".####.",
        "##..##",
        "....##",
        "..###.",
        "....##",
        "....##",
        "##..##",
        ".####."],
    4: ["...##.",
        "..###.",
        ".####.",
        "##.##.",
        "##.##.",
        "######",
        "...##.",
        "...##."],
    5: ["######",
        "##....",
        "#####.",
        "....##",
        "....##",
        "....##",
        "##..##",
        ".####."],
    6: [".####.",
        "##....",
        "##....",
        "#####.",
        "##..##",
        "##..##",
        "##..##",
        ".####."],
    7: ["######",
        "....##",
        "...##.",
        "...##.",
        "..##..",
        "..##..",
        "..##..",
        "..##.."],
    8: [".####.",
        "##..##",
        "##..##",
        ".####.",
        "##..##",
        "##..##",
        "##..##",
        ".####."],
    9: [".####.",
        "##..##",
        "##..##",
        "##..##",
        ".#####",
        "....##",
        "....##",
        ".####."],
}


def disc(size, x, y):
    """Position of a sample relative to the centre, in units of the radius: (u, v, r)."""
    half = size / 2.0
    u = (x - half) / half
    v = (y - half) / half
    return u, v, math.hypot(u, v)


def ball_zone(size, x, y):
    """The zone of the ball at one sample point, or None outside it."""
    u, v, r = disc(size, x, y)
    if r > 1.0:
        return None
    outline = max(1.0, size / 24.0) / (size / 2.0)
    if r > 1.0 - outline:
        return "outline"
    # The lit part is a disc pushed toward the upper left; what the ball shows beyond it is the
    # shaded crescent toward the lower right.
    if math.hypot(u + 0.16, v + 0.16) > 0.86:
        return "shade"
    spot = math.hypot(u + 0.36, v + 0.38)
    if spot < 0.17:
        return "highlight"
    if size > 16 and spot < 0.27:
        return "glow"
    return "face"


def ball_sampler(colours):
    """The ball at one sample point in these zone colours, or None outside it."""
    def sample(size, x, y):
        zone = ball_zone(size, x, y)
        return None if zone is None else colours[zone]
    return sample


def button_sample(size, x, y):
    """The blue button at one sample point, or None where the corners are transparent."""
    u, v, r = disc(size, x, y)
    if r > 1.0:
        # L-shaped marks, three pixels along each edge from every corner.
        px, py = int(x), int(y)
        cx = min(px, size - 1 - px)
        cy = min(py, size - 1 - py)
        if (cx == 0 and cy < 3) or (cy == 0 and cx < 3):
            return CORNER_MARK
        return None
    if r > 1.0 - 1.0 / (size / 2.0):
        return BUTTON_RIM
    if math.hypot(u + 0.14, v + 0.14) > 0.84:
        return BUTTON_SHADE
    if abs(u + 0.5625) + abs(v + 0.5625) < 0.13:
        return BUTTON_HIGHLIGHT
    return BUTTON_FACE


def render(size, sample, samples_per_axis):
    """A size x size picture as rows of colours, None for transparent pixels."""
    rows = []
    n = samples_per_axis
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(n):
                for sx in range(n):
                    c = sample(size, px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    if c is not None:
                        hits.append(c)
            if 2 * len(hits) < n * n:
                row.append(None)
            else:
                row.append(tuple(round(sum(c[i] for c in hits) / len(hits)) for i in range(3)))
        rows.append(row)
    return rows


def with_digit(picture, digit):
    rows = [list(row) for row in picture]
    for dy, line in enumerate(DIGITS[digit]):
        for dx, cell in enumerate(line):
            if cell == "#":
                rows[DIGIT_TOP + dy][DIGIT_LEFT + dx] = DIGIT
    return rows


def ball(size, colours=BALL):
    return render(size, ball_sampler(colours), 1 if size == 16 else 4)


def button(digit=None):
    picture = render(16, button_sample, 1)
    return picture if digit is None else with_digit(picture, digit)


def quantise(colour, step):
    return tuple(min(255, (c + step // 2) // step * step) for c in colour)


def palette_of(picture):
    """Index 0 is black, the XOR colour under transparent pixels; the others in order of use."""
    step = 1
    while True:
        colours = [(0, 0, 0)]
        index = {(0, 0, 0): 0}
        for row in picture:
            for c in row:
                if c is not None:
                    q = quantise(c, step)
                    if q not in index:
                        index[q] = len(colours)
                        colours.append(q)
        if len(colours) <= 256:
            return colours, index, step
        step *= 2


def ico_image(picture):
    """One image as the .ico file holds it: BITMAPINFOHEADER, palette, XOR bitmap, AND mask."""
    size = len(picture)
    colours, index, step = palette_of(picture)
    xor_stride = (size + 3) // 4 * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(picture):  # DIBs are stored bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x] = index[quantise(c, step)]
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 8, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    pal = bytearray()
    for i in range(256):
        r, g, b = colours[i] if i < len(colours) else (0, 0, 0)
        pal += bytes((b, g, r, 0))
    return header + pal + xor + mask


def ico_file(pictures):
    """ICONDIR, one ICONDIRENTRY per image, then the images."""
    images = [ico_image(p) for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for picture, data in zip(pictures, images):
        size = len(picture)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


def icons():
    """File name and contents of every icon. The idle icon is the class icon's 16 x 16 picture,
    the paused one the same picture in grey."""
    files = {"app.ico": ico_file([ball(16), ball(32), ball(48)])}
    files["state0.ico"] = ico_file([button()])
    for d in range(1, 10):
        files["state%d.ico" % d] = ico_file([button(d)])
    files["idle.ico"] = ico_file([ball(16)])
    files["paused.ico"] = ico_file([ball(16, PAUSED_BALL)])
    return files


def main(argv):
    check = len(argv) == 3 and argv[1] == "--check"
    if len(argv) != 2 and not check:
        sys.stderr.write(__doc__)
        return 2
    outdir = argv[-1]
    stale = []
    for name, data in icons().items():
        path = os.path.join(outdir, name)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            os.makedirs(outdir, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for path in stale:
        sys.stderr.write("out of date: %s (run tools/icongen/icongen.py %s)\n" % (path, outdir))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
