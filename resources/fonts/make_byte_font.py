#!/usr/bin/python3
"""Writes varnoki_bytes.ttf, the font the program falls back on for the private-use code points of its
Big5 codec: U+F880 to U+F8FF (a raw byte 80 to FF that is no known character) are drawn as the byte's
two hex digits in a box, and U+F870 to U+F879 (the ten codes that share a character with a twin) like
that character. Needs python3-fonttools; the font is kept in the repository, so building does not.

    /usr/bin/python3 resources/fonts/make_byte_font.py resources/fonts/varnoki_bytes.ttf
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1024  # the same em as the Ming face it stands beside, so boxes line up with the characters
ASCENT, DESCENT = 917, 155
MID_X, MID_Y = 512, 388  # where box-drawing lines of the Ming face meet
LINE = 44

HEX_DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "001", "001", "001"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "A": ["111", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["111", "100", "100", "100", "111"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "111", "100", "111"], "F": ["111", "100", "111", "100", "100"],
}


def clockwise(points):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else list(reversed(points))


def rect(x0, y0, x1, y1):
    return clockwise([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def stroke(points, width=LINE):
    """A polyline as quads, with a square on every inner joint so that bends have no gaps."""
    shapes = []
    half = width / 2
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
        shapes.append(clockwise([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    for x, y in points[1:-1]:
        shapes.append(rect(x - half, y - half, x + half, y + half))
    return shapes


def arc(cx, cy, radius, start, end, steps=12):
    return [(cx + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def hex_box(byte):
    bar = 64
    left, right, bottom, top = 64, EM - 64, -60, 840
    shapes = [rect(left, bottom, right, bottom + bar), rect(left, top - bar, right, top),
              rect(left, bottom, left + bar, top), rect(right - bar, bottom, right, top)]
    cell_w, cell_h = 88, 128
    x_start = (EM - 7 * cell_w) // 2
    y_top = (bottom + top) // 2 + 5 * cell_h // 2
    for d, digit in enumerate("%02X" % byte):
        for row, bits in enumerate(HEX_DIGITS[digit]):
            y1 = y_top - row * cell_h
            column = 0
            while column < 3:  # each run of set cells in a row is one rectangle
                if bits[column] == "1":
                    end = column
                    while end + 1 < 3 and bits[end + 1] == "1":
                        end += 1
                    x0 = x_start + (d * 4 + column) * cell_w
                    shapes.append(rect(x0, y1 - cell_h, x0 + (end - column + 1) * cell_w, y1))
                    column = end + 1
                else:
                    column += 1
    return shapes


def double_horizontal(x0, x1):
    return [rect(x0, 326, x1, 370), rect(x0, 406, x1, 450)]


def vertical():
    return [rect(MID_X - LINE // 2, -DESCENT, MID_X + LINE // 2, ASCENT)]


def corner(cx, cy, r):
    """The quarter circle about (cx, cy) from the vertical line at MID_X to the horizontal one at MID_Y."""
    from_angle = 180 if cx > MID_X else 0
    to_angle = 90 if cy < MID_Y else 270
    return arc(cx, cy, r, from_angle, to_angle)


def rounded(y_end, x_end):
    """A box-drawing arc from the middle of the top or bottom edge to the middle of a side edge."""
    r = 160
    cx = MID_X + (r if x_end > MID_X else -r)
    cy = MID_Y + (r if y_end > MID_Y else -r)
    return stroke([(MID_X, y_end)] + corner(cx, cy, r) + [(x_end, MID_Y)])


TWINS = {  # the code point, and the character it is drawn like
    0xF870: lambda: [rect(90, 370, 934, 430), rect(482, -75, 542, 852)],  # 十
    0xF871: lambda: [rect(50, 360, 974, 420)] + [rect(x, -75, x + 60, 852) for x in (180, 482, 784)],  # 卅
    0xF872: lambda: vertical() + double_horizontal(MID_X, EM),  # ╞
    0xF873: lambda: vertical() + double_horizontal(0, EM),  # ╪
    0xF874: lambda: vertical() + double_horizontal(0, MID_X),  # ╡
    0xF875: lambda: double_horizontal(0, EM),  # ═
    0xF876: lambda: rounded(-DESCENT, EM),  # ╭
    0xF877: lambda: rounded(-DESCENT, 0),  # ╮
    0xF878: lambda: rounded(ASCENT, EM),  # ╰
    0xF879: lambda: rounded(ASCENT, 0),  # ╯
}


def glyph(shapes):
    pen = TTGlyphPen(None)
    for shape in shapes:
        points = [(round(x), round(y)) for x, y in shape]
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def main(path):
    glyphs = {".notdef": glyph([]), "space": glyph([])}
    cmap = {0x20: "space"}
    for byte in range(0x80, 0x100):
        name = "byte%02X" % byte
        glyphs[name] = glyph(hex_box(byte))
        cmap[0xF800 + byte] = name
    for code, draw in TWINS.items():
        name = "twin%04X" % code
        glyphs[name] = glyph(draw())
        cmap[code] = name
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (EM, 0) for name in glyphs})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "Varnoki Bytes", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    builder.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
