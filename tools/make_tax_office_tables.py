#!/usr/bin/env python3
"""Writes the tax-office resources USADR_1..USADR_7 from the Ministry's
list of office codes (CSV "kod,nazwa", names in capitals) and, for the
offices whose PIT account is known, the Minister's notice of accounts (CSV
"kod_us,nazwa,adres,rachunek_PIT_NRB,bank,zrodlo", the address written
"street, postcode town").

Offices without a known account keep street, postcode, town, bank and the
two accounts as empty fields. The office name goes into the first field
in its usual wording; the head's title is derived from it.

usage: make_tax_office_tables.py CODES.csv ACCOUNTS.csv OUTPUT_FOLDER
"""
import csv
import os
import sys

VOIVODESHIPS = {
    "02": "DOLNOŚLĄSKIE", "04": "KUJAWSKO-POMORSKIE", "06": "LUBELSKIE",
    "08": "LUBUSKIE", "10": "ŁÓDZKIE", "12": "MAŁOPOLSKIE",
    "14": "MAZOWIECKIE", "16": "OPOLSKIE", "18": "PODKARPACKIE",
    "20": "PODLASKIE", "22": "POMORSKIE", "24": "ŚLĄSKIE",
    "26": "ŚWIĘTOKRZYSKIE", "28": "WARMIŃSKO-MAZURSKIE",
    "30": "WIELKOPOLSKIE", "32": "ZACHODNIOPOMORSKIE",
}
LOWER_WORDS = {"W", "WE", "NAD"}
PIECES = 7
HEADER = ["nazwa", "ulica", "kod_poczt", "miasto", "nazwa_banku",
          "rach_doch", "rach_fin_jb", "naczelnik", "kod_us"]


def title_word(word):
    return "-".join(p[:1] + p[1:].lower() for p in word.split("-"))


def usual_name(capitals):
    words = capitals.split()
    return " ".join(w.lower() if w in LOWER_WORDS else title_word(w) for w in words)


def genitive_adjective(word):
    # Pierwszy -> Pierwszego, Drugi -> Drugiego, Mazowiecki -> Mazowieckiego
    if word.endswith("y"):
        return word[:-1] + "ego"
    if word.endswith("i"):
        return word + "ego"
    raise ValueError("unexpected adjective: " + word)


def head_title(name):
    before, sep, after = name.partition("Urząd Skarbowy")
    if not sep:
        raise ValueError("no office kind in: " + name)
    adjectives = [genitive_adjective(w) for w in before.split()]
    return " ".join(["Naczelnik"] + adjectives + ["Urzędu Skarbowego"]) + after


def read_accounts(path):
    """code -> (street, postcode, town, bank, account)"""
    known = {}
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            street, _, place = r["adres"].rpartition(", ")
            postcode, _, town = place.partition(" ")
            account = r["rachunek_PIT_NRB"]
            if len(account) != 26 or not account.isdigit() or not street:
                raise ValueError("unexpected account row: %r" % r)
            known[r["kod_us"]] = (street, postcode, town, r["bank"], account)
    return known


def main():
    source, accounts, folder = sys.argv[1], sys.argv[2], sys.argv[3]
    known = read_accounts(accounts)
    with open(source, encoding="utf-8") as f:
        rows = [(r["kod"], r["nazwa"]) for r in csv.DictReader(f)]
    if len(rows) != 400:
        raise SystemExit("expected 400 offices, got %d" % len(rows))
    lines = ["\t".join(HEADER)]
    region = None
    for code, capitals in rows:
        if code[:2] != region:
            region = code[:2]
            lines.append(VOIVODESHIPS[region])
        name = usual_name(capitals)
        street, postcode, town, bank, account = known.get(code, ("",) * 5)
        lines.append("\t".join([name, street, postcode, town, bank, account, "", head_title(name), code]))
    data = ("\r\n".join(lines) + "\r\n").encode("cp1250")
    size = -(-len(data) // PIECES)
    for n in range(PIECES):
        with open(os.path.join(folder, "USADR_%d" % (n + 1)), "wb") as f:
            f.write(data[n * size:(n + 1) * size])


if __name__ == "__main__":
    main()
