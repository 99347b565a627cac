#!/usr/bin/env python3
"""Text contrast of a drawn region: contrast.py IMAGE X Y W H

The region's most common colour is its background; its text is the pixel
that differs most from it. Prints the WCAG contrast ratio of the two
(1 to 21) with both colours."""
import collections
import subprocess
import sys


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    image, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    raw = subprocess.run(["convert", image, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]
    if not pixels:
        print("0 none none")
        return
    background = collections.Counter(pixels).most_common(1)[0][0]
    text = max(pixels, key=lambda p: ratio(p, background))
    print(f"{ratio(text, background):.2f} {'%02x%02x%02x' % background} {'%02x%02x%02x' % text}")


main()
