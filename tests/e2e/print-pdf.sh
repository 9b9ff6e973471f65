#!/usr/bin/env bash
# printToPdf: the page (print.js) writes its documents into a folder, and pdfinfo (poppler-utils)
# reads each one: its page size and its pages. Skipped where pdfinfo is missing.
#   print-pdf.sh VYN PAGES
set -u
vyn=$1 pages=$2
command -v pdfinfo >/dev/null || { echo "print-pdf: pdfinfo is not installed; skipped"; exit 77; }
. "$(dirname "$0")/../lib/checks.sh"
scratch

"$vyn" "$pages/print.html" -- "$work"
check "the page's checks passed" [ $? = 0 ]

info() { pdfinfo "$work/$1" 2>&1; }
has() { info "$1" | grep -Eq "$2"; }
check "A4 portrait by default" has a4.pdf '^Page size: +595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)'
check "two pages of A4 for a page two screens high" has a4.pdf '^Pages: +2$'
check "Letter landscape" has letter.pdf '^Page size: +792 x 612 pts \(letter\)'
check "100 by 150 millimetres" has custom.pdf '^Page size: +283(\.[0-9]+)? x 425(\.[0-9]+)? pts'
check "a PDF in the data folder" pdfinfo "$HOME/.local/share/Tessor, Inc."/*/notes/export.pdf
finish
