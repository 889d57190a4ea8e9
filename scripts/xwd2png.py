#!/usr/bin/env python3
"""Converts an X window dump (xwd) to PNG with the standard library only.

The pixel layout is read from the dump's header: bits per pixel (8, 16, 24 or 32), the byte
order, and either the red, green and blue masks (TrueColor and DirectColor) or the colour map
(the other visual classes).
"""
import struct
import sys
import zlib

TRUE_COLOR, DIRECT_COLOR = 4, 5
MSB_FIRST = 1


def channel(mask):
    """Shift and width of a colour mask, for scaling its value to eight bits."""
    if mask == 0:
        return 0, 0
    shift = (mask & -mask).bit_length() - 1
    return shift, (mask >> shift).bit_length()


def scaled(value, width):
    if width == 0:
        return 0
    top = (1 << width) - 1
    return (value * 255 + top // 2) // top


def decode(data):
    if len(data) < 100:
        raise ValueError('the file is shorter than an xwd header')
    h = struct.unpack('>25I', data[:100])
    header_size, depth, width, height = h[0], h[3], h[4], h[5]
    byte_order, bits_per_pixel, bytes_per_line = h[7], h[11], h[12]
    visual_class, masks, colour_count = h[13], (h[14], h[15], h[16]), h[19]
    if h[2] != 2:
        raise ValueError('only ZPixmap dumps are supported (format %d)' % h[2])
    if bits_per_pixel not in (8, 16, 24, 32):
        raise ValueError('%d bits per pixel are not supported' % bits_per_pixel)
    pixel_bytes = bits_per_pixel // 8
    if width == 0 or height == 0 or bytes_per_line < width * pixel_bytes:
        raise ValueError('bad image size %dx%d with %d bytes per line' % (width, height, bytes_per_line))

    colour_map = {}
    offset = header_size
    for _ in range(colour_count):
        pixel, red, green, blue = struct.unpack('>IHHH', data[offset:offset + 10])
        colour_map[pixel] = bytes((red >> 8, green >> 8, blue >> 8))
        offset += 12
    if offset + bytes_per_line * height > len(data):
        raise ValueError('the file ends inside the image')

    order = 'big' if byte_order == MSB_FIRST else 'little'
    value_mask = (1 << depth) - 1 if depth < 32 else 0xFFFFFFFF
    direct = visual_class in (TRUE_COLOR, DIRECT_COLOR)
    channels = [channel(m) for m in masks]
    cache = {}

    def rgb(value):
        value &= value_mask
        found = cache.get(value)
        if found is None:
            if direct:
                found = bytes(scaled((value & m) >> s, w) for m, (s, w) in zip(masks, channels))
            else:
                found = colour_map.get(value, b'\x00\x00\x00')
            cache[value] = found
        return found

    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line:offset + y * bytes_per_line + width * pixel_bytes]
        row = bytearray(b'\x00')  # PNG filter type: none
        for x in range(0, width * pixel_bytes, pixel_bytes):
            row += rgb(int.from_bytes(line[x:x + pixel_bytes], order))
        rows.append(bytes(row))
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, payload):
        return struct.pack('>I', len(payload)) + kind + payload + struct.pack('>I', zlib.crc32(kind + payload))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))


def main(src, dst):
    with open(src, 'rb') as f:
        data = f.read()
    try:
        picture = png(*decode(data))
    except ValueError as e:
        sys.exit('xwd2png: %s: %s' % (src, e))
    with open(dst, 'wb') as f:
        f.write(picture)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: xwd2png.py DUMP.xwd PICTURE.png')
    main(sys.argv[1], sys.argv[2])
