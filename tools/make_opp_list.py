#!/usr/bin/env python3
"""Writes the organisation list LISTA_OPP from the Ministry's list of the
public-benefit organisations that received 1% from the returns for 2014
(CSV "lp,krs,nazwa,kwota_zl", names as printed).

One organisation a line, in code page 1250 with CR LF: the identifier (the
list's number), the KRS number, the name in quotes, the fields the report
does not give left empty and one share each. The order is the report's
(by the amount received); the program draws its own display order.

usage: make_opp_list.py RECIPIENTS.csv OUTPUT_FILE
"""
import csv
import sys

FIELDS = 20
SHARES = 16


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    seen = set()
    lines = []
    for r in rows:
        krs = r["krs"]
        if len(krs) != 10 or not krs.isdigit() or krs in seen:
            raise SystemExit("bad or repeated KRS: %r" % r)
        seen.add(krs)
        fields = [""] * FIELDS
        fields[0] = str(int(r["lp"]))
        fields[1] = krs
        fields[2] = quoted(" ".join(r["nazwa"].split()))
        fields[SHARES] = "1"
        lines.append(",".join(fields).rstrip(","))
    with open(output, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))


if __name__ == "__main__":
    main()
