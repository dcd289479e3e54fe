#!/usr/bin/env python3
"""Writes the browser build's app icons, web/icons/devour-<N>.png (the sizes a web app manifest
asks for), painted by the program's own icon drawing (tools/gen_icon.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from gen_icon import paint_icon  # noqa: E402

SIZES = (192, 512)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "web", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(out, "devour-%d.png" % size)
        with open(path, "wb") as f:
            f.write(paint_icon(size).png())
        print(path)


if __name__ == "__main__":
    main()
