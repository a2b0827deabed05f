#!/usr/bin/env python3
"""Turns a terminal screen captured with `tmux capture-pane -p -e` (text with SGR colour
escapes) into an HTML page of the same cells, for a browser to take a picture of.
    docs/terminal_picture.py SCREEN.txt PAGE.html"""
import html
import re
import sys

BASIC = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
         "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]


def colour256(n):
    if n < 16:
        return BASIC[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return "#%02x%02x%02x" % (steps[n // 36], steps[n // 6 % 6], steps[n % 6])
    grey = 8 + (n - 232) * 10
    return "#%02x%02x%02x" % (grey, grey, grey)


def page(screen):
    fg, bg, bold, reverse = None, None, False, False
    out = []
    for part in re.split(r"(\x1b\[[0-9;:]*m)", screen):
        if not part.startswith("\x1b["):
            if part:
                f, b = (bg or "#000000", fg or "#e5e5e5") if reverse else (fg, bg)
                style = ""
                if f:
                    style += "color:%s;" % f
                if b:
                    style += "background:%s;" % b
                if bold:
                    style += "font-weight:bold;"
                out.append('<span style="%s">%s</span>' % (style, html.escape(part)))
            continue
        codes = [int(c) if c else 0 for c in part[2:-1].replace(":", ";").split(";")]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                fg, bg, bold, reverse = None, None, False, False
            elif c == 1:
                bold = True
            elif c == 22:
                bold = False
            elif c == 7:
                reverse = True
            elif c == 27:
                reverse = False
            elif 30 <= c <= 37:
                fg = BASIC[c - 30]
            elif 90 <= c <= 97:
                fg = BASIC[c - 82]
            elif 40 <= c <= 47:
                bg = BASIC[c - 40]
            elif 100 <= c <= 107:
                bg = BASIC[c - 92]
            elif c == 39:
                fg = None
            elif c == 49:
                bg = None
            elif c in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    value = colour256(codes[i + 2])
                    i += 2
                elif codes[i + 1] == 2 and i + 4 < len(codes):
                    value = "#%02x%02x%02x" % tuple(codes[i + 2:i + 5])
                    i += 4
                else:
                    value = None
                if c == 38:
                    fg = value
                else:
                    bg = value
            i += 1
    return ("<!doctype html><meta charset='utf-8'><body style='margin:0;background:#000'>"
            "<pre style='margin:0;padding:8px;font:15px/1.25 \"DejaVu Sans Mono\",monospace;"
            "color:#e5e5e5;background:#000'>%s</pre>" % "".join(out))


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as screen, open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(page(screen.read()))
