#!/usr/bin/env python3
"""Converts a 24/32-bit TrueColor X window dump (xwd) to PNG with the standard library only."""
import struct
import sys
import zlib


def main(src, dst):
    data = open(src, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, colour_count = header[11], header[12], header[19]
    # TrueColor dumps of depth 24 keep each pixel in four bytes, blue first.
    if bytes_per_line < width * 4 or bits_per_pixel not in (24, 32):
        sys.exit('xwd2png: only dumps with four bytes per pixel are supported')
    start = header_size + colour_count * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        row = bytearray(b'\x00')
        for x in range(width):
            row += bytes((line[4 * x + 2], line[4 * x + 1], line[4 * x]))
        rows.append(bytes(row))

    def chunk(kind, payload):
        return struct.pack('>I', len(payload)) + kind + payload + struct.pack('>I', zlib.crc32(kind + payload))

    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))
    open(dst, 'wb').write(png)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
