#!/usr/bin/env python3
"""Writes the reconstructed schemas of the 2014 returns and their annexes and
the skeletons of the returns' mappings under src/resources/declxml/.

The official 2014 schemas were not at hand. The shared type set of the
2011/06/21 generation is rebuilt from its 2016 successor with the namespace
changed; the returns' own schemas are written in the shape of that
generation, one P_n element per printed box of the form sources.
Run once; the outputs are the readable sources kept in the repository.

The target namespaces of the 2014 patterns and of their annexes could not
be found; ours are reconstructed and named in one table,
src/resources/declxml/namespaces.txt, which this script, the stylesheets
it updates and the program (the engine's self-test) all read.

    tools/make_declarations.py ../shared/data src/resources
"""
import re
import sys
from pathlib import Path

DATA, RES = Path(sys.argv[1]), Path(sys.argv[2])
OUT = RES / "declxml" / "schemas"
NS_OLD = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/"
NS_ETD = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/"
RECON = ("<!-- Reconstructed schema: the official 2014 file was not available. Written in the shape of\n"
         "     the 2011/06/21 generation of declaration schemas; positions follow the printed form.\n"
         "     Seen in that generation and kept here: etd:OsobaFizyczna and etd:AdresZamieszkania of the\n"
         "     taxpayer, annex headers of KodFormularza and WariantFormularza with their Podmiot blocks,\n"
         "     ORD-ZU (2) among the annexes, the taxpayer's Pouczenie, whole-zloty positions as TKwotaC.\n"
         "     Inferred, ours: the target namespace, the annexes' namespaces and file names, which\n"
         "     positions are required beyond the header, and the flat layout of the annexes' positions. -->\n")

RECON_TYPES = ("<!-- Reconstructed type set (2016 successor, namespace of 2011/06/21): the official 2014 file was not available. Written in the shape of\n"
               "     the 2011/06/21 generation of declaration schemas; positions follow the printed form. -->\n")

# The one table of the namespaces: code, prefix, namespace.
NAMESPACES = {}
for line in (RES / "declxml" / "namespaces.txt").read_text(encoding="utf-8").splitlines():
    if line.strip() and not line.startswith("#"):
        code, prefix, uri = line.split("\t")
        NAMESPACES[code] = (prefix, uri)

# ---- the shared type set, namespace changed ---------------------------------
renames = {"ElementarneTypyDanych_v4-0E.xsd": "ElementarneTypyDanych_v3-0E.xsd",
           "StrukturyDanych_v4-0E.xsd": "StrukturyDanych_v3-0E.xsd",
           "KodyKrajow_v4-1E.xsd": "KodyKrajow_v4-0E.xsd",
           "KodyUrzedowSkarbowych_v4-0E.xsd": "KodyUrzedowSkarbowych_v3-0E.xsd"}
src16 = DATA / "schemas" / "definicje-typy-2016-01-25"
for old, new in renames.items():
    if old.startswith("KodyUrzedow"):
        text = (DATA / "schemas" / "definicje-typy-2011-06-21" / new).read_text(encoding="utf-8")
    else:
        text = (src16 / old).read_text(encoding="utf-8")
        text = text.replace(NS_OLD, NS_ETD)
        for o, n in renames.items():
            text = text.replace(o, n)
        text = text.replace("?>", "?>\n" + RECON_TYPES, 1)
    (OUT / new).write_text(text, encoding="utf-8")

# ---- boxes of the forms -----------------------------------------------------
BOX = re.compile(r"^\s+(text|amount|date|checks|bool|number|percent) (\d+)(.*)$")
CAPTION = re.compile(r'^ "([^"]*)"')
EXT = re.compile(r" ext=(\d+)(?:\s|$)")


def boxes(symbol, limit=200):
    """(element number, kind, options, box read) of the printed boxes; a typed
    part numbered 500 and up that stands for a hidden printed box (ext=N)
    is written as that box. An amount printed in whole zloty is kind
    "whole"; a date captioned "Rok" is kind "year"."""
    out = []
    for line in (RES / "forms" / f"{symbol}.form").read_text(encoding="utf-8").splitlines():
        m = BOX.match(line)
        if not m or " hidden" in m.group(3):
            continue
        if CAPTION.match(m.group(3)) and CAPTION.match(m.group(3)).group(1) == "Nr dokumentu":
            continue  # the office's own box
        n = int(m.group(2))
        options = len(re.findall(r' \d+="', m.group(3)))
        ext = EXT.search(m.group(3))
        cap = CAPTION.match(m.group(3))
        kind = m.group(1)
        if kind == "amount" and re.search(r"\swhole(\s|$)", m.group(3)):
            kind = "whole"
        if kind == "date" and cap and cap.group(1) == "Rok":
            kind = "year"
        if n >= 500 and ext and int(ext.group(1)) < limit:
            out.append((int(ext.group(1)), kind, options, int(ext.group(1))))
        elif n < limit:
            out.append((n, kind, options, n))
    return sorted(out, key=lambda b: b[0]) if any(b[0] != b[3] or b[3] >= 500 for b in out) else out


def xsd_type(kind, options):
    if kind == "amount":
        return 'type="etd:TKwota2"'
    if kind == "whole":
        return 'type="etd:TKwotaC"'
    if kind == "year":
        return 'type="etd:TRok"'
    if kind == "percent":
        return 'type="etd:TProcentowy"'
    if kind == "date":
        return 'type="etd:TData"'
    if kind == "number":
        return 'type="etd:TNaturalny"'
    if kind == "bool":
        return 'type="etd:TWybor1"'
    if kind == "checks":
        enums = "".join(f'<xsd:enumeration value="{i}"/>' for i in range(1, max(options, 1) + 1))
        return None, f'<xsd:simpleType><xsd:restriction base="xsd:byte">{enums}</xsd:restriction></xsd:simpleType>'
    return 'type="etd:TZnakowy"'


def element(n, kind, options, name=None, required=False):
    t = xsd_type(kind, options)
    name = name or f"P_{n}"
    mo = "" if required else ' minOccurs="0"'
    if isinstance(t, tuple):
        return f'<xsd:element name="{name}"{mo}>{t[1]}</xsd:element>'
    return f'<xsd:element name="{name}" {t}{mo}/>'


TRIM = [False]  # a blank text is no value: trimmed where the return's mapping asks for it


def script(n, kind, alias=None):
    a = f"{alias}, " if alias else ""
    ex = "Ex" if alias else ""
    if kind in ("amount", "whole"):
        return f"Kwota{ex}({a}{n})"
    if kind == "year":
        return f"Rok{ex}({a}{n})"
    if kind == "percent":
        return f"Procent{ex}({a}{n})"
    if kind == "date":
        return f"Data{ex}({a}{n})"
    if kind == "number":
        return f"Numer{ex}({a}{n})"
    if kind == "checks":
        return f"DajNumerPrzelacznika{ex}({a}{n})"
    if kind == "bool":
        return f"if Tak{ex}({a}{n}, [1]) then Result := 1 else UkryjWynik"
    if TRIM[0]:
        return f"Trim(Tekst{ex}({a}{n}))"
    return f"Tekst{ex}({a}{n})"


def extended(name, base, attrs, indent, content="simpleContent"):
    """An element extending a type with fixed attributes (name, value)."""
    t = "\t" * indent
    rows = "".join(f'{t}\t\t\t\t<xsd:attribute name="{a}" type="xsd:string" use="required" fixed="{v}"/>\n'
                   for a, v in attrs)
    return (f'{t}<xsd:element name="{name}">\n{t}\t<xsd:complexType>\n{t}\t\t<xsd:{content}>\n'
            f'{t}\t\t\t<xsd:extension base="{base}">\n{rows}{t}\t\t\t</xsd:extension>\n'
            f'{t}\t\t</xsd:{content}>\n{t}\t</xsd:complexType>\n{t}</xsd:element>')


def ns_of(symbol):
    return NAMESPACES[symbol][1]


def pfx_of(symbol):
    return NAMESPACES[symbol][0]


# Identification boxes of an annex: (identifier, surname, first name, date of
# birth) of the taxpayer and, where the form has them, of the spouse. The
# annexes printed for a NIP (PIT/B, PIT/Z, PIT-28/B) take the return's
# identifier too, which may be a PESEL.
ANNEXES = {
    # symbol: element, file, system code, max occurs, taxpayer, spouse, kind
    "PITO_20": ("Zalacznik_PIT_O", "PIT-O(20)_v1-0E.xsd", "PIT/O (20)", "unbounded", (1, 5, 6, 7), (2, 8, 9, 10), "nip_pesel"),
    "PITD_24": ("Zalacznik_PIT_D", "PIT-D(24)_v1-0E.xsd", "PIT/D (24)", "1", (1, 4, 5, 6), (2, 7, 8, 9), "nip_pesel"),
    "PIT2K_8": ("Zalacznik_PIT_2K", "PIT-2K(8)_v1-0E.xsd", "PIT-2K (8)", "1", (1, 3, 4, 5), (2, 6, 7, 8), "nip_pesel"),
    "PITUZ_1": ("Zalacznik_PIT_UZ", "PIT-UZ(1)_v1-0E.xsd", "PIT/UZ (1)", "2", (1, 4, 5, 6), (2, 7, 8, 9), "nip_pesel"),
    "PITZG_5": ("Zalacznik_PIT_ZG", "PIT-ZG(5)_v1-0E.xsd", "PIT/ZG (5)", "unbounded", (1, 3, 4, 5), None, "nip_pesel"),
    "PITB_13": ("Zalacznik_PIT_B", "PIT-B(13)_v1-0E.xsd", "PIT/B (13)", "unbounded", (1, 4, 5, 6), None, "nip_pesel"),
    "PITZ_5": ("Zalacznik_PIT_Z", "PIT-Z(5)_v1-0E.xsd", "PIT/Z (5)", "1", (1, 3, 4, 5), None, "nip_pesel"),
    "PITM_6": ("Zalacznik_PIT_M", "PIT-M(6)_v1-0E.xsd", "PIT/M (6)", "unbounded", (1, 3, 4, 5), None, "nip_pesel"),
    "P28A_15": ("Zalacznik_PIT_28A", "PIT-28A(15)_v1-0E.xsd", "PIT-28/A (15)", "unbounded", (1, 3, 4, 5), None, "nip_pesel"),
    "P28B_13": ("Zalacznik_PIT_28B", "PIT-28B(13)_v1-0E.xsd", "PIT-28/B (13)", "unbounded", (1, 3, 4, 5), None, "nip_pesel"),
}
ETD_LOC = NS_ETD + "StrukturyDanych_v3-0E.xsd"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'
ORDZU_NS = ns_of("ORDZU_2")
ORDZU_FILE = "ORD-ZU(2)_v2-0E.xsd"


def annex_ident_boxes(symbol):
    p1, p2 = ANNEXES[symbol][4], ANNEXES[symbol][5]
    return set(p1) | set(p2 or ())


def annex_positions(symbol):
    return [b for b in boxes(symbol) if b[0] not in annex_ident_boxes(symbol)]


def annex_header(code, variant, version="1-0E"):
    return extended("KodFormularza", "xsd:token", [("kodSystemowy", code), ("wersjaSchemy", version)], 7) + \
        f'\n\t\t\t\t\t\t\t<xsd:element name="WariantFormularza" type="xsd:byte" fixed="{variant}"/>'


def annex_person(podmiot, role, kind, optional):
    base = "etd:TIdentyfikatorOsobyFizycznej1" if kind == "nip_pesel" else "etd:TIdentyfikatorOsobyFizycznej2"
    mo = ' minOccurs="0"' if optional else ""
    return (f'\t\t\t\t<xsd:element name="{podmiot}"{mo}>\n\t\t\t\t\t<xsd:complexType>\n\t\t\t\t\t\t<xsd:complexContent>\n'
            f'\t\t\t\t\t\t\t<xsd:extension base="{base}">\n'
            f'\t\t\t\t\t\t\t\t<xsd:attribute name="rola" type="xsd:string" use="required" fixed="{role}"/>\n'
            f'\t\t\t\t\t\t\t</xsd:extension>\n\t\t\t\t\t\t</xsd:complexContent>\n\t\t\t\t\t</xsd:complexType>\n\t\t\t\t</xsd:element>')


def annex_schema(ns, pfx, el, doc, head, persons, body, recon=RECON):
    return (f'{HEAD}{recon}<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd="{NS_ETD}" xmlns:{pfx}="{ns}" '
            f'targetNamespace="{ns}" elementFormDefault="qualified" attributeFormDefault="unqualified" xml:lang="pl">\n'
            f'\t<xsd:import namespace="{NS_ETD}" schemaLocation="{ETD_LOC}"/>\n'
            f'\t<xsd:element name="{el}">\n'
            f'\t\t<xsd:annotation><xsd:documentation>{doc}</xsd:documentation></xsd:annotation>\n'
            '\t\t<xsd:complexType>\n\t\t\t<xsd:sequence>\n'
            '\t\t\t\t<xsd:element name="Naglowek">\n\t\t\t\t\t<xsd:complexType>\n\t\t\t\t\t\t<xsd:sequence>\n'
            f'{head}\n'
            '\t\t\t\t\t\t</xsd:sequence>\n\t\t\t\t\t</xsd:complexType>\n\t\t\t\t</xsd:element>\n'
            f'{persons}'
            '\t\t\t\t<xsd:element name="PozycjeSzczegolowe">\n\t\t\t\t\t<xsd:complexType>\n\t\t\t\t\t\t<xsd:sequence>\n'
            f'{body}\n'
            '\t\t\t\t\t\t</xsd:sequence>\n\t\t\t\t\t</xsd:complexType>\n\t\t\t\t</xsd:element>\n'
            '\t\t\t</xsd:sequence>\n\t\t</xsd:complexType>\n\t</xsd:element>\n</xsd:schema>\n')


for symbol, (el, fname, code, _, p1, p2, kind) in ANNEXES.items():
    variant = code.split("(")[1].rstrip(")")
    body = "\n".join("\t\t\t\t\t\t" + element(n, k, o) for n, k, o, _ in annex_positions(symbol))
    persons = annex_person("Podmiot1", "Podatnik", kind, False) + "\n"
    if p2:
        persons += annex_person("Podmiot2", "Małżonek", kind, True) + "\n"
    (OUT / fname).write_text(annex_schema(ns_of(symbol), pfx_of(symbol), el, code, annex_header(code, variant), persons, body),
                             encoding="utf-8")

# ORD-ZU (2): the justification of a correction, an annex of every return.
ORDZU_RECON = ("<!-- Reconstructed schema: the official file was not available. ORD-ZU (2) of the 2011/10/07\n"
               "     generation: namespace, element, header and the position P_13 as seen; its text type is ours. -->\n")
(OUT / ORDZU_FILE).write_text(annex_schema(ORDZU_NS, "zzu", "Zalacznik_ORD-ZU", "Uzasadnienie przyczyn korekty deklaracji",
                                           annex_header("ORD-ZU (2)", 2, "2-0E"), "",
                                           '\t\t\t\t\t\t\t<xsd:element name="P_13" type="etd:TTekstowy"/>', ORDZU_RECON),
                              encoding="utf-8")
print("annex schemas written")

# ---- the returns ----------------------------------------------------------------
ZEZNANIE = "Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku podatkowym 2014"
KKS = ("Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
       "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.")


# The authorising-data dialog's explanation of last year's amount.
OPIS_BEZ_PODPISU = ("<b>Kwota z zeszłorocznego zeznania</b> to kwota <b>przychodu</b> wykazana w zeznaniu podatkowym "
                    "za rok 2013 (PIT-36, PIT-36L, PIT-37, PIT-38, PIT-39 albo PIT-28), a w zeznaniu wspólnym małżonków "
                    "- łączny przychód wykazany w tym zeznaniu. Kwotę podaje się w złotych z groszami, tak jak w zeznaniu. "
                    "Jeżeli za rok 2013 zeznanie nie było składane, należy wpisać 0.")


class Person:
    """A person of the return: its boxes and how the schema identifies it
    ("nip_pesel": NIP or PESEL; "nip": NIP only; "pesel": PESEL and names)."""

    def __init__(self, podmiot, role, ident, surname, first, birth, addr, kind="nip_pesel", optional=False):
        self.podmiot, self.role, self.ident, self.surname, self.first = podmiot, role, ident, surname, first
        self.birth, self.addr, self.kind, self.optional = birth, addr, kind, optional


class Return:
    def __init__(self, symbol, code, variant, title, header, persons, annexes, year=None, office=None,
                 purpose=None, joint=None, limit=200, pouczenie=KKS):
        self.symbol, self.code, self.variant, self.title = symbol, code, variant, title
        self.ns = ns_of(symbol)
        self.header, self.persons, self.annexes = header, persons, annexes
        self.year, self.office, self.purpose, self.joint, self.limit, self.pouczenie = year, office, purpose, joint, limit, pouczenie
        self.file = f"{code}({variant})_v1-0E.xsd"
        self.system = f"{code} ({variant})"


def addr(first):
    return range(first, first + 10)


def single(ident, surname, addr_first=None, kind="nip_pesel", birth=True):
    return [Person("Podmiot1", "Podatnik", ident, surname, surname + 1, surname + 2 if birth else None,
                   addr(addr_first) if addr_first else None, kind)]


def couple():
    return [Person("Podmiot1", "Podatnik", 1, 11, 12, 13, addr(14)),
            Person("Podmiot2", "Małżonek", 2, 24, 25, 26, addr(27), optional=True)]


PIT37_HEADER = {5, 9, 10} | set(range(11, 37)) | {1, 2, 3, 4}
FLAT_HEADER = set(range(1, 20))
RETURNS = [
    Return("PIT37_20", "PIT-37", 20, ZEZNANIE, PIT37_HEADER, couple(),
           ["PITO_20", "PITD_24", "PIT2K_8", "PITUZ_1"], year=5, office=9, purpose=10, joint=6),
    Return("PIT38_10", "PIT-38", 10, ZEZNANIE, FLAT_HEADER, single(1, 7, 10), ["PITZG_5"],
           year=4, office=5, purpose=6),
    Return("PIT39_6", "PIT-39", 6, ZEZNANIE, FLAT_HEADER, single(1, 7, 10), ["PITZG_5"],
           year=4, office=5, purpose=6),
    Return("P16A_8", "PIT-16A", 8,
           "Deklaracja o wysokości składki na ubezpieczenie zdrowotne, zapłaconej i odliczonej od karty podatkowej "
           "w poszczególnych miesiącach roku podatkowego 2014", set(range(1, 10)), single(1, 7, kind="nip"), [],
           year=4, office=5, purpose=6),
    Return("P36L_10", "PIT-36L", 10, ZEZNANIE, set(range(1, 10)), single(1, 7, kind="nip"),
           ["PITO_20", "PITB_13", "PITZ_5", "PITZG_5"], year=4, office=5, purpose=6, limit=230),
    Return("P28_18", "PIT-28", 18,
           "Zeznanie o wysokości uzyskanego przychodu, wysokości dokonanych odliczeń i należnego ryczałtu od przychodów "
           "ewidencjonowanych w roku podatkowym 2014", FLAT_HEADER, single(1, 7, 10),
           ["P28A_15", "P28B_13", "PITO_20", "PITD_24", "PIT2K_8"], year=4, office=5, purpose=6, limit=450),
    Return("ZAP3_3", "ZAP-3", 3, "Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem",
           {1, 4, 5, 6}, single(1, 5, kind="pesel", birth=False), [], office=4,
           pouczenie="Za podanie danych niezgodnych z rzeczywistością grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."),
    Return("PIT36_20", "PIT-36", 20, ZEZNANIE, PIT37_HEADER, couple(),
           ["PITO_20", "PITD_24", "PIT2K_8", "PITUZ_1", "PITB_13", "PITZ_5", "PITM_6", "PITZG_5"],
           year=5, office=9, purpose=10, joint=6, limit=400),
]


def etd_base(p):
    """The type set's structure the taxpayer is written in (its children in
    the etd namespace), None where the return declares its own."""
    if p.podmiot != "Podmiot1" or p.kind == "pesel":
        return None
    if p.addr:
        return "etd:TOsobaFizyczna1" if p.kind == "nip_pesel" else "etd:TOsobaFizyczna2"
    return "etd:TIdentyfikatorOsobyFizycznej1" if p.kind == "nip_pesel" else "etd:TPodmiotDowolnyBezAdresu2"


def person_xsd(p, role_fixed=True):
    mo = ' minOccurs="0"' if p.optional else ""
    base = etd_base(p)
    if base:
        return (f'\t\t\t\t<xsd:element name="{p.podmiot}"{mo}>\n\t\t\t\t\t<xsd:complexType>\n\t\t\t\t\t\t<xsd:complexContent>\n'
                f'\t\t\t\t\t\t\t<xsd:extension base="{base}">\n'
                f'\t\t\t\t\t\t\t\t<xsd:attribute name="rola" type="xsd:string" use="required" fixed="{p.role}"/>\n'
                f'\t\t\t\t\t\t\t</xsd:extension>\n\t\t\t\t\t\t</xsd:complexContent>\n\t\t\t\t\t</xsd:complexType>\n\t\t\t\t</xsd:element>')
    if p.kind == "pesel":
        ident = '''							<xsd:element name="OsobaFizyczna">
								<xsd:complexType>
									<xsd:sequence>
										<xsd:element name="PESEL" type="etd:TNrPESEL"/>
										<xsd:element name="ImiePierwsze" type="etd:TImie"/>
										<xsd:element name="Nazwisko" type="etd:TNazwisko"/>
									</xsd:sequence>
								</xsd:complexType>
							</xsd:element>'''
    else:
        t = "etd:TIdentyfikatorOsobyFizycznej1" if p.kind == "nip_pesel" else "etd:TIdentyfikatorOsobyFizycznej2"
        ident = f'							<xsd:element name="OsobaFizyczna" type="{t}"/>'
    address = ""
    if p.addr:
        address = "\n" + extended("AdresZamieszkania", "etd:TAdres", [("rodzajAdresu", "RAD")], 7, "complexContent")
    return f'''				<xsd:element name="{p.podmiot}"{mo}>
					<xsd:complexType>
						<xsd:sequence>
{ident}{address}
						</xsd:sequence>
						<xsd:attribute name="rola" type="xsd:string" use="required" fixed="{p.role}"/>
					</xsd:complexType>
				</xsd:element>'''


def write_return(r):
    from xml.sax.saxutils import escape
    TRIM[0] = r.symbol != "PIT37_20"
    # (symbol, element, prefix, namespace, file, system code, max occurs, taxpayer's boxes, spouse's boxes)
    annexes = [(s, ANNEXES[s][0], pfx_of(s), ns_of(s), ANNEXES[s][1], ANNEXES[s][2], ANNEXES[s][3], ANNEXES[s][4],
                ANNEXES[s][5]) for s in r.annexes]
    # Every return that can be corrected carries the correction's justification.
    ordzu = bool(r.purpose)
    positions = [b for b in boxes(r.symbol, r.limit) if b[0] not in r.header]
    imports = "".join(f'\n\t<xsd:import namespace="{ns}" schemaLocation="{ns}{f}"/>' for _, _, _, ns, f, *_ in annexes)
    nsdecl = "".join(f' xmlns:{p}="{ns}"' for _, _, p, ns, *_ in annexes)
    if ordzu:
        imports = f'\n\t<xsd:import namespace="{ORDZU_NS}" schemaLocation="{ORDZU_NS}{ORDZU_FILE}"/>' + imports
        nsdecl = f' xmlns:zzu="{ORDZU_NS}"' + nsdecl
    # the filing method: the printed form cannot be filed without it
    pos_xml = "\n".join("\t\t\t\t\t\t" + element(n, k, o, required=(n == r.joint)) for n, k, o, _ in positions)
    annex_refs = "\n".join(f'\t\t\t\t\t\t\t<xsd:element ref="{p}:{el}" minOccurs="0" maxOccurs="{mx}"/>' for _, el, p, _, _, _, mx, *_ in annexes)
    if ordzu:
        annex_refs = '\t\t\t\t\t\t\t<xsd:element ref="zzu:Zalacznik_ORD-ZU" minOccurs="0"/>' + ("\n" + annex_refs if annex_refs else "")
    head = [extended("KodFormularza", "xsd:token", [("kodSystemowy", r.system), ("kodPodatku", "PIT"),
                                                   ("rodzajZobowiazania", "Z"), ("wersjaSchemy", "1-0E")], 7),
            f'							<xsd:element name="WariantFormularza" type="xsd:byte" fixed="{r.variant}"/>']
    if r.purpose:
        head.append(extended("CelZlozenia", "etd:TCelZlozenia", [("poz", f"P_{r.purpose}")], 7))
    if r.year:
        head.append('							<xsd:element name="Rok" type="etd:TRok"/>')
    head.append('							<xsd:element name="KodUrzedu" type="etd:TKodUS"/>')
    persons = "\n".join(person_xsd(p) for p in r.persons)
    zal = ""
    if annex_refs:
        zal = f'''
				<xsd:element name="Zalaczniki" minOccurs="0">
					<xsd:complexType>
						<xsd:sequence>
{annex_refs}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>'''
    head_xml = "\n".join(head)
    main = f'''{HEAD}{RECON}<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns="{r.ns}" xmlns:etd="{NS_ETD}"{nsdecl} targetNamespace="{r.ns}" elementFormDefault="qualified" attributeFormDefault="unqualified" xml:lang="pl">
	<xsd:import namespace="{NS_ETD}" schemaLocation="{ETD_LOC}"/>{imports}
	<xsd:element name="Deklaracja">
		<xsd:annotation><xsd:documentation>{r.title}</xsd:documentation></xsd:annotation>
		<xsd:complexType>
			<xsd:sequence>
				<xsd:element name="Naglowek">
					<xsd:complexType>
						<xsd:sequence>
{head_xml}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
{persons}
				<xsd:element name="PozycjeSzczegolowe">
					<xsd:complexType>
						<xsd:sequence>
{pos_xml}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>{zal}
				<xsd:element name="Pouczenie" type="etd:TZnakowy" fixed="{r.pouczenie}"/>
			</xsd:sequence>
		</xsd:complexType>
	</xsd:element>
</xsd:schema>
'''
    (OUT / r.file).write_text(main, encoding="utf-8")

    # ---- the mapping skeleton
    values, conditions = [], []

    def v(key, s):
        values.append((key, s))

    def c(key, s):
        conditions.append((key, s))

    v("Deklaracja", "Result := Null")
    v("Deklaracja.xmlns", f"'{r.ns}'")
    v("Deklaracja.xmlns:etd", f"'{NS_ETD}'")
    if ordzu:
        v("Deklaracja.xmlns:zzu", f"'{ORDZU_NS}'")
    for _, _, p, ns, *_ in annexes:
        v(f"Deklaracja.xmlns:{p}", f"'{ns}'")
    N = "Deklaracja.Naglowek."
    v(N + "KodFormularza", f"'{r.code}'")
    v(N + "KodFormularza.kodSystemowy", f"'{r.system}'")
    v(N + "KodFormularza.kodPodatku", "'PIT'")
    v(N + "KodFormularza.rodzajZobowiazania", "'Z'")
    v(N + "KodFormularza.wersjaSchemy", "'1-0E'")
    v(N + "WariantFormularza", f"{r.variant}")
    if r.purpose:
        v(N + "CelZlozenia", f"DajNumerPrzelacznika({r.purpose})")
        v(N + "CelZlozenia.poz", f"'P_{r.purpose}'")
    if r.year:
        v(N + "Rok", f"Rok({r.year})")
    v(N + "KodUrzedu", f"DajKodUs({r.office})")

    for p in r.persons:
        P = f"Deklaracja.{p.podmiot}."
        if p.optional:
            c(f"Deklaracja.{p.podmiot}", "Wspolnie")
        v(P[:-1] + ".rola", f"'{p.role}'")
        O = P + "OsobaFizyczna."
        if p.kind == "pesel":
            v(O + "PESEL", f"Cyfry(Tekst({p.ident}))")
            v(O + "ImiePierwsze", f"Tekst({p.first})")
            v(O + "Nazwisko", f"Tekst({p.surname})")
        else:
            if p.kind == "nip_pesel":
                c(O + "choice.etd:NIP", f"JestNIP(Tekst({p.ident}))")
                c(O + "choice.etd:PESEL", f"not JestNIP(Tekst({p.ident}))")
            v(O + "etd:NIP", f"Cyfry(Tekst({p.ident}))")
            if p.kind == "nip_pesel":
                v(O + "etd:PESEL", f"Cyfry(Tekst({p.ident}))")
            v(O + "etd:ImiePierwsze", f"Tekst({p.first})")
            v(O + "etd:Nazwisko", f"Tekst({p.surname})")
            v(O + "etd:DataUrodzenia", f"Data({p.birth})")
        if etd_base(p) == "etd:TPodmiotDowolnyBezAdresu2":
            c(P + "choice.etd:OsobaFizyczna", "1")
            c(P + "choice.etd:OsobaNiefizyczna", "0")
        if p.addr:
            A = P + "AdresZamieszkania"
            v(A + ".rodzajAdresu", "'RAD'")
            v(P + "etd:AdresZamieszkania.rodzajAdresu", "'RAD'")
            c(A + ".choice.etd:AdresPol", "1")
            c(A + ".choice.etd:AdresZagr", "0")
            AP = A + ".AdresPol.etd:"
            kraj, woj, powiat, gmina, ulica, dom, lokal, miejsc, kod, poczta = p.addr
            v(AP + "KodKraju", "'PL'")
            for name, box in (("Wojewodztwo", woj), ("Powiat", powiat), ("Gmina", gmina), ("Ulica", ulica), ("NrDomu", dom),
                              ("NrLokalu", lokal), ("Miejscowosc", miejsc), ("KodPocztowy", kod), ("Poczta", poczta)):
                v(AP + name, f"Tekst({box})")
    for n, k, _, box in positions:
        v(f"Deklaracja.PozycjeSzczegolowe.P_{n}", script(box, k))
    present = [f"(DajAliasFormularza('{s}', 1) <> '')" for s, *_ in annexes] + (["Korekta"] if ordzu else [])
    if present:
        c("Deklaracja.Zalaczniki", " or ".join(present))
    if ordzu:
        c("Deklaracja.Zalaczniki.zzu:Zalacznik_ORD-ZU", "Korekta")
        H = "Deklaracja.Zalaczniki.Zalacznik_ORD-ZU.Naglowek.zzu:"
        v(H + "KodFormularza", "'ORD-ZU'")
        v(H + "KodFormularza.kodSystemowy", "'ORD-ZU (2)'")
        v(H + "KodFormularza.wersjaSchemy", "'2-0E'")
        v(H + "WariantFormularza", "2")
        v("Deklaracja.Zalaczniki.Zalacznik_ORD-ZU.PozycjeSzczegolowe.zzu:P_13", "Uzasadnienie")
    main1 = r.persons[0]
    main2 = r.persons[1] if len(r.persons) > 1 else None
    for symbol, el, p, ns, fname, code, mx, ap1, ap2 in annexes:
        Z = f"Deklaracja.Zalaczniki.{p}:{el}"
        c(Z, f"DajAliasFormularza('{symbol}', Index + 1) <> ''")
        alias = f"DajAliasFormularza('{symbol}', Index + 1)"
        H = f"Deklaracja.Zalaczniki.{el}.Naglowek.{p}:"
        v(H + "KodFormularza", f"'{code.split(' ')[0]}'")
        v(H + "KodFormularza.kodSystemowy", f"'{code}'")
        v(H + "KodFormularza.wersjaSchemy", "'1-0E'")
        v(H + "WariantFormularza", code.split("(")[1].rstrip(")"))
        # the annex's own identification boxes, else the return's person
        for podmiot, role, boxes_, person in (("Podmiot1", "Podatnik", ap1, main1), ("Podmiot2", "Małżonek", ap2, main2)):
            if not boxes_:
                continue
            PK = f"Deklaracja.Zalaczniki.{el}.{p}:{podmiot}"
            if podmiot == "Podmiot2":
                c(PK, "Wspolnie" if (r.joint and person) else "0")
                if not person:
                    continue
            v(PK + ".rola", f"'{role}'")
            ident, surname, first, birth = boxes_
            O = f"Deklaracja.Zalaczniki.{el}.{podmiot}."
            idt = f"ZT({alias}, {ident}, {person.ident})"
            if ANNEXES[symbol][6] == "nip_pesel":
                c(O + "choice.etd:NIP", f"JestNIP({idt})")
                c(O + "choice.etd:PESEL", f"not JestNIP({idt})")
                v(O + "etd:PESEL", f"Cyfry({idt})")
            v(O + "etd:NIP", f"Cyfry({idt})")
            v(O + "etd:ImiePierwsze", f"ZT({alias}, {first}, {person.first})")
            v(O + "etd:Nazwisko", f"ZT({alias}, {surname}, {person.surname})")
            v(O + "etd:DataUrodzenia", f"ZD({alias}, {birth}, {person.birth})")
        for n, k, _, box in annex_positions(symbol):
            v(f"Deklaracja.Zalaczniki.{el}.PozycjeSzczegolowe.{p}:P_{n}", script(box, k, alias))
    v("Deklaracja.Pouczenie", f"'{r.pouczenie}'")

    p1 = r.persons[0]
    lib = [f"// helpers of the {r.symbol} mapping",
           "function Cyfry(s: String): String;", "begin", "  Result := UsunZnaki(Trim(s), '- ');", "end;", "",
           "function JestNIP(s: String): Boolean;", "begin", "  Result := Length(Cyfry(s)) = 10;", "end;", ""]
    if annexes:
        lib += ["// a box of an annex's identification, else the return's own", "function ZT(a: String; n: Integer; m: Integer): String;",
                "begin", "  Result := Trim(TekstEx(a, n));", "  if Result = '' then Result := Trim(Tekst(m));", "end;", "",
                "function ZD(a: String; n: Integer; m: Integer): Date;", "begin",
                "  if Trim(TekstEx(a, n)) <> '' then Result := DataEx(a, n) else Result := Data(m);", "end;", ""]
    if ordzu:
        lib += ["function Korekta: Boolean;", "begin", f"  Result := DajNumerPrzelacznika({r.purpose}) = 2;", "end;", "",
                "// the justification as typed in the send window, its letters kept",
                "function Uzasadnienie: String;", "begin", "  UtworzPole('ORDZU_P13');", "  NoUpperCase(True);",
                "  Result := Trim(Tekst('ORDZU_P13'));", "  NoUpperCase(False);", "end;", ""]
    if r.joint:
        lib += ["function Wspolnie: Boolean;", "var n: Integer;", "begin", f"  n := DajNumerPrzelacznika({r.joint});",
                "  Result := (n = 2) or (n = 3);", "end;", ""]
    lib += ["function Start: Boolean;", "begin", "  CheckModuleVersion(5, 'Mapowanie wymaga nowszej wersji programu');",
            f"  Eksport('NAZWISKO') := Tekst({p1.surname});", f"  Eksport('IMIE1') := Tekst({p1.first});"]
    if p1.birth:
        lib.append(f"  Eksport('DATAUR') := Data({p1.birth});")
    if p1.kind == "nip_pesel":
        lib.append(f"  if JestNIP(Tekst({p1.ident})) then Eksport('NIP') := Cyfry(Tekst({p1.ident})) else Eksport('PESEL') := Cyfry(Tekst({p1.ident}));")
    elif p1.kind == "nip":
        lib.append(f"  Eksport('NIP') := Cyfry(Tekst({p1.ident}));")
    else:
        lib.append(f"  Eksport('PESEL') := Cyfry(Tekst({p1.ident}));")
    lib += ["  Eksport('JESTBEZPODPISU') := True;", f"  Eksport('OPISBEZPODPISU') := '{OPIS_BEZ_PODPISU}';",
            "  Result := True;", "end;", ""]
    values[0] = ("Deklaracja", "Start;\nResult := Null")

    def node(key, s):
        name = key.replace(":", "_cln_")
        return f"<{name}>{escape(s)}</{name}>"

    digx = ['<?xml version="1.0" encoding="UTF-8"?>',
            f"<!-- The {r.code}({r.variant}) mapping over the reconstructed schemas; its model is added at build time. -->",
            "<PlikPowiazan>",
            f"<Info><Version>3</Version><VersionDigx>1</VersionDigx><Data>2015-01-22</Data><PlikXSD>{r.file}</PlikXSD></Info>",
            f"<Skrypty><SHTTPSciezka>{r.ns}{r.file}</SHTTPSciezka><SPlikXSD/><SCzykorekta/><STerminzlozenia/><SCTekstkorekty/><SZTekstKorekty/></Skrypty>",
            f"<SkryptPoczatkowy>{escape(chr(10).join(lib))}</SkryptPoczatkowy>",
            "<Wartosci>"] + [node(k, s) for k, s in values] + ["</Wartosci>", "<Warunki>"] + \
           [node(k, s) for k, s in conditions] + ["</Warunki>", "</PlikPowiazan>", ""]
    (RES / "declxml" / "mappings" / f"{r.symbol}.digx.xml").write_text("\n".join(digx), encoding="utf-8")


for r in RETURNS:
    write_return(r)
print("returns' schemas and mappings written")

# The stylesheets name the return's namespace as the table does.
for r in RETURNS:
    xsl = RES / "declxml" / "stylesheets" / f"{r.code}({r.variant})_v1-0E.xsl"
    if xsl.exists():
        text = xsl.read_text(encoding="utf-8")
        xsl.write_text(re.sub(r'xmlns:tns="[^"]*"', f'xmlns:tns="{r.ns}"', text, count=1), encoding="utf-8")
print("stylesheets' namespaces written")
