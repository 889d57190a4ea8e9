#!/usr/bin/env python3
"""Reads the command line's DXF back with ezdxf: millimetres, closed polylines on ink layers,
and the same ink extents as the PDF of the same design within 0.01 mm (the PDF rendered by
poppler at 0.002 mm a pixel round the edges Ghostscript's bbox device finds). Exit 77 (skipped) when ezdxf or Ghostscript is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf import bbox
except ImportError:
    print("python3-ezdxf is not installed")
    sys.exit(77)

GS = shutil.which("gs")
PDFTOPPM = shutil.which("pdftoppm")
if not GS or not PDFTOPPM:
    print("ghostscript or poppler-utils is not installed")
    sys.exit(77)

CLI = sys.argv[1]
TOLERANCE_MM = 0.01
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(*args):
    subprocess.run([CLI, *args], check=True, capture_output=True)


FINE_DPI = 12700  # 0.002 mm a pixel
MM = 25.4 / FINE_DPI


def coarse_extents(pdf):
    """Ink box in mm from the top left corner: Ghostscript's bbox device at 4000 dpi."""
    out = subprocess.run([GS, "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=bbox", pdf],
                         capture_output=True, text=True).stderr
    m = re.search(r"%%HiResBoundingBox: ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)", out)
    return [float(v) * 25.4 / 72 for v in m.groups()]


def dark(pdf, x, y, w, h, tmp):
    """Pixels of a window of the page at FINE_DPI (anti-aliased grey): rows of booleans, ink at
    least half the pixel."""
    base = os.path.join(tmp, "window")
    subprocess.run([PDFTOPPM, "-r", str(FINE_DPI), "-x", str(x), "-y", str(y), "-W", str(w), "-H", str(h),
                    "-gray", "-singlefile", pdf, base], check=True)
    with open(base + ".pgm", "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4][-width * height:]
    return [[pixels[r * width + c] < 128 for c in range(width)] for r in range(height)]


def pdf_ink_extents(pdf, size_mm, tmp):
    """Left, bottom, right and top of the ink in mm, y upwards: each edge found within 0.002 mm
    by rendering a strip 0.2 mm wide round Ghostscript's coarse edge."""
    x0, y0, x1, y1 = coarse_extents(pdf)  # points from the lower left, in mm
    page = int(size_mm / MM) + 1
    strip = int(0.2 / MM)

    def px(mm):
        return max(0, int(mm / MM) - strip // 2)

    left = dark(pdf, px(x0), 0, strip, page, tmp)
    left_col = min(c for row in left for c, d in enumerate(row) if d)
    right = dark(pdf, px(x1), 0, strip, page, tmp)
    right_col = max(c for row in right for c, d in enumerate(row) if d)
    top = dark(pdf, 0, px(size_mm - y1), page, strip, tmp)
    top_row = min(r for r, row in enumerate(top) if any(row))
    bottom = dark(pdf, 0, px(size_mm - y0), page, strip, tmp)
    bottom_row = max(r for r, row in enumerate(bottom) if any(row))
    return [(px(x0) + left_col) * MM, size_mm - (px(size_mm - y0) + bottom_row + 1) * MM,
            (px(x1) + right_col + 1) * MM, size_mm - (px(size_mm - y1) + top_row) * MM]


with tempfile.TemporaryDirectory() as tmp:
    designs = {"default": None}
    for template in ("round", "corner-stamp"):
        path = os.path.join(tmp, template + ".v80")
        run("new", "--template", template, "-o", path)
        designs[template] = path
    for name, design in designs.items():
        base = os.path.join(tmp, name)
        source = [design] if design else []
        run("render", *source, "-o", base + ".dxf")
        run("render", *source, "-o", base + ".pdf")
        doc = ezdxf.readfile(base + ".dxf")
        check(doc.header.get("$INSUNITS") == 4, f"{name}: $INSUNITS is {doc.header.get('$INSUNITS')}, not 4")
        check(doc.header.get("$MEASUREMENT") == 1, f"{name}: $MEASUREMENT is not 1")
        entities = list(doc.modelspace())
        check(len(entities) > 10, f"{name}: only {len(entities)} entities")
        layers = {layer.dxf.name for layer in doc.layers}
        for e in entities:
            check(e.dxftype() == "LWPOLYLINE", f"{name}: a {e.dxftype()} entity")
            if e.dxftype() == "LWPOLYLINE":
                check(e.closed, f"{name}: an open polyline")
                check(len(e) >= 3, f"{name}: a polyline of {len(e)} points")
            check(e.dxf.layer.startswith("INK_") and e.dxf.layer in layers, f"{name}: layer {e.dxf.layer}")
        extents = bbox.extents(entities)
        dxf_box = [extents.extmin.x, extents.extmin.y, extents.extmax.x, extents.extmax.y]
        size_mm = float(re.search(r"Page size:\s*([\d.]+)", subprocess.run(
            ["pdfinfo", base + ".pdf"], capture_output=True, text=True).stdout).group(1)) * 25.4 / 72
        pdf_box = pdf_ink_extents(base + ".pdf", size_mm, tmp)
        for d, p, side in zip(dxf_box, pdf_box, ("left", "bottom", "right", "top")):
            check(abs(d - p) <= TOLERANCE_MM, f"{name}: {side} at {d:.4f} mm in DXF, {p:.4f} mm in PDF")
        print(f"{name}: {len(entities)} polylines, DXF {['%.4f' % v for v in dxf_box]}, "
              f"PDF {['%.4f' % v for v in pdf_box]}")

sys.exit(1 if failures else 0)
