#!/usr/bin/env python3
"""Turns FIGURE lines (see bench/README.md) on stdin into the results table.

    table.py MARKDOWN_FILE

Prints the table as aligned text and writes it to MARKDOWN_FILE as a Markdown table.
"""
import re
import sys

HEADER = ["Figure", "Ours", "Baseline", "Unit", "Ratio", "Target", "Met", "Note"]


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def shown(value):
    """A figure with three significant digits, no exponent for everyday sizes."""
    if value is None:
        return "n/a"
    if value == 0 or abs(value) >= 100:
        return "%.0f" % value
    return "%.3g" % value


def met(target, ours, ratio):
    match = re.fullmatch(r"(ratio|ours)(<=|>=|<|>)([0-9.eE+-]+)", target)
    if not match:
        return "-"
    value = ratio if match.group(1) == "ratio" else ours
    if value is None:
        return "n/a"
    limit = float(match.group(3))
    ok = {"<=": value <= limit, ">=": value >= limit, "<": value < limit, ">": value > limit}
    return "yes" if ok[match.group(2)] else "NO"


def rows(lines):
    for line in lines:
        fields = line.rstrip("\n").split("\t")
        if fields[0] != "FIGURE" or len(fields) < 6:
            continue
        name, ours_text, base_text, unit, target = fields[1:6]
        note = fields[6] if len(fields) > 6 else ""
        ours, base = number(ours_text), number(base_text)
        ratio = ours / base if ours is not None and base else None
        yield [name, shown(ours), shown(base), unit, shown(ratio), target, met(target, ours, ratio), note]


def main():
    table = list(rows(sys.stdin))
    widths = [max(len(r[i]) for r in table + [HEADER]) for i in range(len(HEADER))]
    for r in [HEADER] + table:
        print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())
    with open(sys.argv[1], "w") as md:
        md.write("| " + " | ".join(HEADER) + " |\n")
        md.write("|" + "|".join("---:" if h in ("Ours", "Baseline", "Ratio") else "---"
                                for h in HEADER) + "|\n")
        for r in table:
            md.write("| " + " | ".join(cell.replace("|", "\\|") for cell in r) + " |\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
