#!/usr/bin/env python3
"""Writes the reconstructed schemas of the 2014 returns and their annexes and
the skeletons of the returns' mappings under src/resources/declxml/.

The official 2014 schemas were not at hand. The shared type set of the
2011/06/21 generation is rebuilt from its 2016 successor with the namespace
changed; the returns' own schemas are written in the shape of that
generation, one P_n element per printed box of the form sources.
Run once; the outputs are the readable sources kept in the repository.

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
         "     the 2011/06/21 generation of declaration schemas; positions follow the printed form. -->\n")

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
        text = text.replace("?>", "?>\n" + RECON.replace("Reconstructed schema", "Reconstructed type set (2016 successor, namespace of 2011/06/21)"), 1)
    (OUT / new).write_text(text, encoding="utf-8")

# ---- boxes of the forms -----------------------------------------------------
BOX = re.compile(r"^\s+(text|amount|date|checks|bool|number|percent) (\d+)(.*)$")
EXT = re.compile(r" ext=(\d+)(?:\s|$)")


def boxes(symbol, limit=200):
    """(element number, kind, options, box read) of the printed boxes; a typed
    part numbered 500 and up that stands for a hidden printed box (ext=N)
    is written as that box."""
    out = []
    for line in (RES / "forms" / f"{symbol}.form").read_text(encoding="utf-8").splitlines():
        m = BOX.match(line)
        if not m or " hidden" in m.group(3):
            continue
        n = int(m.group(2))
        options = len(re.findall(r' \d+="', m.group(3)))
        ext = EXT.search(m.group(3))
        if n >= 500 and ext and int(ext.group(1)) < limit:
            out.append((int(ext.group(1)), m.group(1), options, int(ext.group(1))))
        elif n < limit:
            out.append((n, m.group(1), options, n))
    return sorted(out, key=lambda b: b[0]) if any(b[0] != b[3] or b[3] >= 500 for b in out) else out


def xsd_type(kind, options):
    if kind == "amount":
        return 'type="etd:TKwota2"'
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


def element(n, kind, options, name=None):
    t = xsd_type(kind, options)
    name = name or f"P_{n}"
    if isinstance(t, tuple):
        return f'<xsd:element name="{name}" minOccurs="0">{t[1]}</xsd:element>'
    return f'<xsd:element name="{name}" {t} minOccurs="0"/>'


TRIM = [False]  # a blank text is no value: trimmed where the return's mapping asks for it


def script(n, kind, alias=None):
    a = f"{alias}, " if alias else ""
    ex = "Ex" if alias else ""
    if kind == "amount":
        return f"Kwota{ex}({a}{n})"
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


ANNEX_NS = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2014/12/01/eD/"
ANNEXES = {
    # symbol: element, prefix, namespace, file, system code, max occurs
    "PITO_20": ("Zalacznik_PIT_O", "zzo", ANNEX_NS + "PITO20/", "PIT-O(20)_v1-0E.xsd", "PIT/O (20)", "unbounded"),
    "PITD_24": ("Zalacznik_PIT_D", "zzd", ANNEX_NS + "PITD24/", "PIT-D(24)_v1-0E.xsd", "PIT/D (24)", "1"),
    "PIT2K_8": ("Zalacznik_PIT_2K", "zzk", ANNEX_NS + "PIT2K8/", "PIT-2K(8)_v1-0E.xsd", "PIT-2K (8)", "1"),
    "PITUZ_1": ("Zalacznik_PIT_UZ", "zzu", ANNEX_NS + "PITUZ1/", "PIT-UZ(1)_v1-0E.xsd", "PIT/UZ (1)", "2"),
    "PITZG_5": ("Zalacznik_PIT_ZG", "zzg", ANNEX_NS + "PITZG5/", "PIT-ZG(5)_v1-0E.xsd", "PIT/ZG (5)", "unbounded"),
    "PITB_13": ("Zalacznik_PIT_B", "zzb", ANNEX_NS + "PITB13/", "PIT-B(13)_v1-0E.xsd", "PIT/B (13)", "unbounded"),
    "PITZ_5": ("Zalacznik_PIT_Z", "zzz", ANNEX_NS + "PITZ5/", "PIT-Z(5)_v1-0E.xsd", "PIT/Z (5)", "1"),
    "PITM_6": ("Zalacznik_PIT_M", "zzm", ANNEX_NS + "PITM6/", "PIT-M(6)_v1-0E.xsd", "PIT/M (6)", "unbounded"),
    "P28A_15": ("Zalacznik_PIT_28A", "zra", ANNEX_NS + "PIT28A15/", "PIT-28A(15)_v1-0E.xsd", "PIT-28/A (15)", "unbounded"),
    "P28B_13": ("Zalacznik_PIT_28B", "zrb", ANNEX_NS + "PIT28B13/", "PIT-28B(13)_v1-0E.xsd", "PIT-28/B (13)", "unbounded"),
}
ETD_LOC = NS_ETD + "StrukturyDanych_v3-0E.xsd"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'

for symbol, (el, pfx, ns, fname, code, _) in ANNEXES.items():
    body = "\n".join("\t\t\t\t\t\t" + element(n, k, o) for n, k, o, _ in boxes(symbol))
    xsd = f'''{HEAD}{RECON}<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd="{NS_ETD}" xmlns:{pfx}="{ns}" targetNamespace="{ns}" elementFormDefault="qualified" attributeFormDefault="unqualified" xml:lang="pl">
	<xsd:import namespace="{NS_ETD}" schemaLocation="{ETD_LOC}"/>
	<xsd:element name="{el}">
		<xsd:annotation><xsd:documentation>{code}</xsd:documentation></xsd:annotation>
		<xsd:complexType>
			<xsd:sequence>
				<xsd:element name="Naglowek">
					<xsd:complexType>
						<xsd:sequence>
							<xsd:element name="KodFormularzaZalacznika">
								<xsd:complexType>
									<xsd:simpleContent>
										<xsd:extension base="xsd:token">
											<xsd:attribute name="kodSystemowy" type="xsd:string" use="required" fixed="{code}"/>
											<xsd:attribute name="wersjaSchemy" type="xsd:string" use="required" fixed="1-0E"/>
										</xsd:extension>
									</xsd:simpleContent>
								</xsd:complexType>
							</xsd:element>
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
				<xsd:element name="PozycjeSzczegolowe">
					<xsd:complexType>
						<xsd:sequence>
{body}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
			</xsd:sequence>
		</xsd:complexType>
	</xsd:element>
</xsd:schema>
'''
    (OUT / fname).write_text(xsd, encoding="utf-8")
print("annex schemas written")

# ---- the returns ----------------------------------------------------------------
ZEZNANIE = "Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku podatkowym 2014"
KKS = ("Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
       "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.")


class Person:
    """A person of the return: its boxes and how the schema identifies it
    ("nip_pesel": NIP or PESEL; "nip": NIP only; "pesel": PESEL and names)."""

    def __init__(self, podmiot, role, ident, surname, first, birth, addr, kind="nip_pesel", optional=False):
        self.podmiot, self.role, self.ident, self.surname, self.first = podmiot, role, ident, surname, first
        self.birth, self.addr, self.kind, self.optional = birth, addr, kind, optional


class Return:
    def __init__(self, symbol, code, variant, ns, title, header, persons, annexes, year=None, office=None,
                 purpose=None, joint=None, limit=200, pouczenie=KKS):
        self.symbol, self.code, self.variant, self.ns, self.title = symbol, code, variant, ns, title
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


W = "http://crd.gov.pl/wzor/2014/12/01/"
PIT37_HEADER = {5, 9, 10} | set(range(11, 37)) | {1, 2, 3, 4}
FLAT_HEADER = set(range(1, 20))
RETURNS = [
    Return("PIT37_20", "PIT-37", 20, W + "2014/", ZEZNANIE, PIT37_HEADER, couple(),
           ["PITO_20", "PITD_24", "PIT2K_8", "PITUZ_1"], year=5, office=9, purpose=10, joint=6,
           pouczenie="Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."),
    Return("PIT38_10", "PIT-38", 10, W + "PIT38/", ZEZNANIE, FLAT_HEADER, single(1, 7, 10), ["PITZG_5"],
           year=4, office=5, purpose=6),
    Return("PIT39_6", "PIT-39", 6, W + "PIT39/", ZEZNANIE, FLAT_HEADER, single(1, 7, 10), ["PITZG_5"],
           year=4, office=5, purpose=6),
    Return("P16A_8", "PIT-16A", 8, W + "PIT16A/",
           "Deklaracja o wysokości składki na ubezpieczenie zdrowotne, zapłaconej i odliczonej od karty podatkowej "
           "w poszczególnych miesiącach roku podatkowego 2014", set(range(1, 10)), single(1, 7, kind="nip"), [],
           year=4, office=5, purpose=6),
    Return("P36L_10", "PIT-36L", 10, W + "PIT36L/", ZEZNANIE, set(range(1, 10)), single(1, 7, kind="nip"),
           ["PITO_20", "PITB_13", "PITZ_5", "PITZG_5"], year=4, office=5, purpose=6, limit=230),
    Return("P28_18", "PIT-28", 18, W + "PIT28/",
           "Zeznanie o wysokości uzyskanego przychodu, wysokości dokonanych odliczeń i należnego ryczałtu od przychodów "
           "ewidencjonowanych w roku podatkowym 2014", FLAT_HEADER, single(1, 7, 10),
           ["P28A_15", "P28B_13", "PITO_20", "PITD_24", "PIT2K_8"], year=4, office=5, purpose=6, limit=450),
    Return("ZAP3_3", "ZAP-3", 3, W + "ZAP3/", "Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem",
           {1, 4, 5, 6}, single(1, 5, kind="pesel", birth=False), [], office=4,
           pouczenie="Za podanie danych niezgodnych z rzeczywistością grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."),
    Return("PIT36_20", "PIT-36", 20, W + "PIT36/", ZEZNANIE, PIT37_HEADER, couple(),
           ["PITO_20", "PITD_24", "PIT2K_8", "PITUZ_1", "PITB_13", "PITZ_5", "PITM_6", "PITZG_5"],
           year=5, office=9, purpose=10, joint=6, limit=400),
]


def person_xsd(p, role_fixed=True):
    mo = ' minOccurs="0"' if p.optional else ""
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
    annexes = [(s,) + ANNEXES[s] for s in r.annexes]
    positions = [b for b in boxes(r.symbol, r.limit) if b[0] not in r.header]
    imports = "".join(f'\n\t<xsd:import namespace="{ns}" schemaLocation="{ns}{f}"/>' for _, _, _, ns, f, _, _ in annexes)
    nsdecl = "".join(f' xmlns:{p}="{ns}"' for _, _, p, ns, _, _, _ in annexes)
    pos_xml = "\n".join("\t\t\t\t\t\t" + element(n, k, o) for n, k, o, _ in positions)
    annex_refs = "\n".join(f'\t\t\t\t\t\t\t<xsd:element ref="{p}:{el}" minOccurs="0" maxOccurs="{mx}"/>' for _, el, p, _, _, _, mx in annexes)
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
    if annexes:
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
    for _, _, p, ns, _, _, _ in annexes:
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
        if p.addr:
            A = P + "AdresZamieszkania"
            v(A + ".rodzajAdresu", "'RAD'")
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
    if annexes:
        c("Deklaracja.Zalaczniki", " or ".join(f"(DajAliasFormularza('{s}', 1) <> '')" for s, *_ in annexes))
    for symbol, el, p, ns, fname, code, mx in annexes:
        Z = f"Deklaracja.Zalaczniki.{p}:{el}"
        c(Z, f"DajAliasFormularza('{symbol}', Index + 1) <> ''")
        alias = f"DajAliasFormularza('{symbol}', Index + 1)"
        H = f"Deklaracja.Zalaczniki.{el}.Naglowek.{p}:KodFormularzaZalacznika"
        v(H, f"'{code.split(' ')[0]}'")
        v(H + ".kodSystemowy", f"'{code}'")
        v(H + ".wersjaSchemy", "'1-0E'")
        for n, k, _, box in boxes(symbol):
            v(f"Deklaracja.Zalaczniki.{el}.PozycjeSzczegolowe.{p}:P_{n}", script(box, k, alias))
    v("Deklaracja.Pouczenie", f"'{r.pouczenie}'")

    p1 = r.persons[0]
    lib = [f"// helpers of the {r.symbol} mapping",
           "function Cyfry(s: String): String;", "begin", "  Result := UsunZnaki(Trim(s), '- ');", "end;", "",
           "function JestNIP(s: String): Boolean;", "begin", "  Result := Length(Cyfry(s)) = 10;", "end;", ""]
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
    lib += ["  Eksport('JESTBEZPODPISU') := True;", "  Result := True;", "end;", ""]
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
