#!/usr/bin/env python3
"""Turns FIGURE and GROWTH lines (see bench/README.md) on stdin into the results tables.

    table.py MARKDOWN_FILE

Prints the figures table and, when there are GROWTH lines, the growth table as aligned text, and
writes both to MARKDOWN_FILE as Markdown tables.
"""
import math
import re
import sys

HEADER = ["Figure", "Ours", "Baseline", "Unit", "Ratio", "Target", "Met", "Note"]
GROWTH_HEADER = ["Operation", "Baseline", "Size", "Cost", "Points (size: ours / baseline)",
                 "Exponent", "Baseline exponent", "Target", "Met", "Note"]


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


def figure_row(fields):
    name, ours_text, base_text, unit, target = fields[:5]
    note = fields[5] if len(fields) > 5 else ""
    ours, base = number(ours_text), number(base_text)
    ratio = ours / base if ours is not None and base else None
    return [name, shown(ours), shown(base), unit, shown(ratio), target, met(target, ours, ratio), note]


def exponent(points):
    """The slope of the least-squares line through (log x, log y), or None for fewer than two
    usable points."""
    logs = [(math.log(x), math.log(y)) for x, y in points if x > 0 and y is not None and y > 0]
    if len(logs) < 2:
        return None
    mx = sum(p[0] for p in logs) / len(logs)
    my = sum(p[1] for p in logs) / len(logs)
    sxx = sum((p[0] - mx) ** 2 for p in logs)
    if sxx == 0:
        return None
    return sum((p[0] - mx) * (p[1] - my) for p in logs) / sxx


def growth_row(fields):
    """GROWTH fields: operation, baseline, size unit, cost unit, target, points, note. Points are
    space-separated LABEL=X,OURS,BASELINE items (X the size as a number, OURS and BASELINE the
    costs, numbers or n/a)."""
    operation, baseline, size_unit, cost_unit, target, points_text = fields[:6]
    note = fields[6] if len(fields) > 6 else ""
    labels, ours, theirs = [], [], []
    for item in points_text.split():
        label, _, values = item.partition("=")
        x, ours_text, base_text = (values.split(",") + ["n/a", "n/a"])[:3]
        labels.append("%s: %s / %s" % (label, shown(number(ours_text)), shown(number(base_text))))
        ours.append((float(x), number(ours_text)))
        theirs.append((float(x), number(base_text)))
    ours_exponent, base_exponent = exponent(ours), exponent(theirs)
    steps = [exponent(series[-2:]) for series in (ours, theirs)]
    if all(s is not None for s in steps):
        top = "last step %s / %s" % (shown(steps[0]), shown(steps[1]))
        note = top + ("; " + note if note else "")
    return [operation, baseline, size_unit, cost_unit, "; ".join(labels), shown(ours_exponent),
            shown(base_exponent), target, met(target, ours_exponent, None), note]


def text_table(header, table):
    widths = [max(len(r[i]) for r in table + [header]) for i in range(len(header))]
    return ["  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip() for r in [header] + table]


def markdown_table(header, table, numeric):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---:" if h in numeric else "---" for h in header) + "|"]
    for r in table:
        lines.append("| " + " | ".join(cell.replace("|", "\\|") for cell in r) + " |")
    return lines


def main():
    figures, growth = [], []
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "FIGURE" and len(fields) >= 6:
            figures.append(figure_row(fields[1:]))
        elif fields[0] == "GROWTH" and len(fields) >= 7:
            growth.append(growth_row(fields[1:]))
    markdown = []
    if figures or not growth:
        print("\n".join(text_table(HEADER, figures)))
        markdown = markdown_table(HEADER, figures, ("Ours", "Baseline", "Ratio"))
    if growth:
        if figures:
            print()
            markdown.append("")
        print("\n".join(text_table(GROWTH_HEADER, growth)))
        markdown += ["Growth: the exponent of the least-squares line through log(cost) "
                     "against log(size).", ""]
        markdown += markdown_table(GROWTH_HEADER, growth, ("Exponent", "Baseline exponent"))
    with open(sys.argv[1], "w") as md:
        md.write("\n".join(markdown) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
