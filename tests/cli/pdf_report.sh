#!/usr/bin/env bash
# Prints reports into PDF files: a valid PDF holding the report's text, the
# existing-file question, and the refusals of a path that cannot be written.
source "$(dirname "$0")/lib/common.sh"

check "demo register" v demo "$work/w"
check "schedule with reconciliation to a PDF" v report DEMO 1 --reconciliation Y --pdf "$work/sched.pdf"
check "the file is a PDF" sh -c "head -c 5 '$work/sched.pdf' | grep -qx '%PDF-'"
if command -v pdftotext >/dev/null; then
  v report DEMO 1 --reconciliation Y --out "$work/sched.txt" >/dev/null 2>&1
  pdftotext -layout "$work/sched.pdf" "$work/pdf.txt"
  # The grand total line of the text file, blanks aside, is printed.
  total=$(grep -a 'GRAND TOTAL' "$work/sched.txt" | tr -s ' \r' ' ' | sed 's/^ //;s/ $//')
  check "the PDF holds real text" sh -c "tr -s ' ' <'$work/pdf.txt' | grep -qF -- '$total'"
  check "page numbers" grep -q 'Page 2$' "$work/pdf.txt"
fi
refused "existing file without --yes" "File Already Exists. Overwrite it?" v report DEMO 1 --pdf "$work/sched.pdf"
check "existing file with --yes" v --yes report DEMO 2 --pdf "$work/sched.pdf"
refused "a folder that does not exist" "Can not open output file $work/none/x.pdf" v report DEMO 1 --pdf "$work/none/x.pdf"
check "nothing left behind" test ! -e "$work/none"
refused "not both outputs" "give --out or --pdf, not both" v report DEMO 1 --pdf "$work/a.pdf" --out "$work/a.txt"
finish
