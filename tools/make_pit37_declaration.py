#!/usr/bin/env python3
"""Writes the reconstructed schemas of the 2014 PIT-37 family and the
skeleton of the PIT37_20 mapping under src/resources/declxml/.

The official 2014 schemas were not at hand. The shared type set of the
2011/06/21 generation is rebuilt from its 2016 successor with the namespace
changed; the returns' own schemas are written in the shape of that
generation, one P_n element per printed box of the form sources.
Run once; the outputs are the readable sources kept in the repository.

    tools/make_pit37_declaration.py ../shared/data src/resources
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
BOX = re.compile(r"^\s+(text|amount|date|checks|bool|number) (\d+)(.*)$")


def boxes(symbol):
    out = []
    for line in (RES / "forms" / f"{symbol}.form").read_text(encoding="utf-8").splitlines():
        m = BOX.match(line)
        if not m or " hidden" in m.group(3) or int(m.group(2)) >= 200:
            continue
        options = len(re.findall(r' \d+="', m.group(3)))
        out.append((int(m.group(2)), m.group(1), options))
    return out


def xsd_type(kind, options):
    if kind == "amount":
        return 'type="etd:TKwota2"'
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


def script(n, kind, alias=None):
    a = f"{alias}, " if alias else ""
    ex = "Ex" if alias else ""
    if kind == "amount":
        return f"Kwota{ex}({a}{n})"
    if kind == "date":
        return f"Data{ex}({a}{n})"
    if kind == "number":
        return f"Numer{ex}({a}{n})"
    if kind == "checks":
        return f"DajNumerPrzelacznika{ex}({a}{n})"
    if kind == "bool":
        return f"if Tak{ex}({a}{n}, [1]) then Result := 1 else UkryjWynik"
    return f"Tekst{ex}({a}{n})"


ANNEXES = [
    # symbol, element, prefix, namespace, file, system code, max occurs
    ("PITO_20", "Zalacznik_PIT_O", "zzo", "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2014/12/01/eD/PITO20/", "PIT-O(20)_v1-0E.xsd", "PIT/O (20)", "unbounded"),
    ("PITD_24", "Zalacznik_PIT_D", "zzd", "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2014/12/01/eD/PITD24/", "PIT-D(24)_v1-0E.xsd", "PIT/D (24)", "1"),
    ("PIT2K_8", "Zalacznik_PIT_2K", "zzk", "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2014/12/01/eD/PIT2K8/", "PIT-2K(8)_v1-0E.xsd", "PIT-2K (8)", "1"),
    ("PITUZ_1", "Zalacznik_PIT_UZ", "zzu", "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2014/12/01/eD/PITUZ1/", "PIT-UZ(1)_v1-0E.xsd", "PIT/UZ (1)", "2"),
]
ETD_LOC = NS_ETD + "StrukturyDanych_v3-0E.xsd"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'

for symbol, el, pfx, ns, fname, code, _ in ANNEXES:
    body = "\n".join("\t\t\t\t\t\t" + element(n, k, o) for n, k, o in boxes(symbol))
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

# ---- PIT-37(20) ---------------------------------------------------------------
NS_MAIN = "http://crd.gov.pl/wzor/2014/12/01/2014/"
MAIN_FILE = "PIT-37(20)_v1-0E.xsd"
pit = boxes("PIT37_20")
kinds = {n: k for n, k, _ in pit}
header = {5, 9, 10} | set(range(11, 37)) | {1, 2, 3, 4}
positions = [(n, k, o) for n, k, o in pit if n not in header]
imports = "\n".join(f'\t<xsd:import namespace="{ns}" schemaLocation="{ns}{f}"/>' for _, _, _, ns, f, _, _ in ANNEXES)
nsdecl = " ".join(f'xmlns:{p}="{ns}"' for _, _, p, ns, _, _, _ in ANNEXES)
pos_xml = "\n".join("\t\t\t\t\t\t" + element(n, k, o) for n, k, o in positions)
annex_refs = "\n".join(f'\t\t\t\t\t\t\t<xsd:element ref="{p}:{el}" minOccurs="0" maxOccurs="{mx}"/>' for _, el, p, _, _, _, mx in ANNEXES)


def person(name, role, min_occurs):
    return f'''				<xsd:element name="{name}"{min_occurs}>
					<xsd:complexType>
						<xsd:sequence>
							<xsd:element name="OsobaFizyczna" type="etd:TIdentyfikatorOsobyFizycznej1"/>
							<xsd:element name="AdresZamieszkania">
								<xsd:complexType>
									<xsd:complexContent>
										<xsd:extension base="etd:TAdres">
											<xsd:attribute name="rodzajAdresu" type="xsd:string" use="required" fixed="RAD"/>
										</xsd:extension>
									</xsd:complexContent>
								</xsd:complexType>
							</xsd:element>
						</xsd:sequence>
						<xsd:attribute name="rola" type="xsd:string" use="required" fixed="{role}"/>
					</xsd:complexType>
				</xsd:element>'''


main = f'''{HEAD}{RECON}<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns="{NS_MAIN}" xmlns:etd="{NS_ETD}" {nsdecl} targetNamespace="{NS_MAIN}" elementFormDefault="qualified" attributeFormDefault="unqualified" xml:lang="pl">
	<xsd:import namespace="{NS_ETD}" schemaLocation="{ETD_LOC}"/>
{imports}
	<xsd:element name="Deklaracja">
		<xsd:annotation><xsd:documentation>Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku podatkowym 2014</xsd:documentation></xsd:annotation>
		<xsd:complexType>
			<xsd:sequence>
				<xsd:element name="Naglowek">
					<xsd:complexType>
						<xsd:sequence>
							<xsd:element name="KodFormularza">
								<xsd:complexType>
									<xsd:simpleContent>
										<xsd:extension base="xsd:token">
											<xsd:attribute name="kodSystemowy" type="xsd:string" use="required" fixed="PIT-37 (20)"/>
											<xsd:attribute name="kodPodatku" type="xsd:string" use="required" fixed="PIT"/>
											<xsd:attribute name="rodzajZobowiazania" type="xsd:string" use="required" fixed="Z"/>
											<xsd:attribute name="wersjaSchemy" type="xsd:string" use="required" fixed="1-0E"/>
										</xsd:extension>
									</xsd:simpleContent>
								</xsd:complexType>
							</xsd:element>
							<xsd:element name="WariantFormularza" type="xsd:byte" fixed="20"/>
							<xsd:element name="CelZlozenia">
								<xsd:complexType>
									<xsd:simpleContent>
										<xsd:extension base="etd:TCelZlozenia">
											<xsd:attribute name="poz" type="xsd:string" use="required" fixed="P_10"/>
										</xsd:extension>
									</xsd:simpleContent>
								</xsd:complexType>
							</xsd:element>
							<xsd:element name="Rok" type="etd:TRok"/>
							<xsd:element name="KodUrzedu" type="etd:TKodUS"/>
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
{person("Podmiot1", "Podatnik", "")}
{person("Podmiot2", "Małżonek", ' minOccurs="0"')}
				<xsd:element name="PozycjeSzczegolowe">
					<xsd:complexType>
						<xsd:sequence>
{pos_xml}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
				<xsd:element name="Zalaczniki" minOccurs="0">
					<xsd:complexType>
						<xsd:sequence>
{annex_refs}
						</xsd:sequence>
					</xsd:complexType>
				</xsd:element>
				<xsd:element name="Pouczenie" type="etd:TZnakowy" fixed="Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."/>
			</xsd:sequence>
		</xsd:complexType>
	</xsd:element>
</xsd:schema>
'''
(OUT / MAIN_FILE).write_text(main, encoding="utf-8")
print("schemas written")

# ---- the PIT37_20 mapping skeleton --------------------------------------------
from xml.sax.saxutils import escape

values, conditions = [], []


def v(key, s):
    values.append((key, s))


def c(key, s):
    conditions.append((key, s))


v("Deklaracja", "Result := Null")
v("Deklaracja.xmlns", f"'{NS_MAIN}'")
v("Deklaracja.xmlns:etd", f"'{NS_ETD}'")
for _, _, p, ns, _, _, _ in ANNEXES:
    v(f"Deklaracja.xmlns:{p}", f"'{ns}'")
N = "Deklaracja.Naglowek."
v(N + "KodFormularza", "'PIT-37'")
v(N + "KodFormularza.kodSystemowy", "'PIT-37 (20)'")
v(N + "KodFormularza.kodPodatku", "'PIT'")
v(N + "KodFormularza.rodzajZobowiazania", "'Z'")
v(N + "KodFormularza.wersjaSchemy", "'1-0E'")
v(N + "WariantFormularza", "20")
v(N + "CelZlozenia", "DajNumerPrzelacznika(10)")
v(N + "CelZlozenia.poz", "'P_10'")
v(N + "Rok", "Rok(5)")
v(N + "KodUrzedu", "DajKodUs(9)")


def person_scripts(podmiot, role, ident, surname, first, birth, addr):
    P = f"Deklaracja.{podmiot}."
    v(P[:-1] + ".rola", f"'{role}'")
    O = P + "OsobaFizyczna."
    c(O + "choice.etd:NIP", f"JestNIP(Tekst({ident}))")
    c(O + "choice.etd:PESEL", f"not JestNIP(Tekst({ident}))")
    v(O + "etd:NIP", f"Cyfry(Tekst({ident}))")
    v(O + "etd:PESEL", f"Cyfry(Tekst({ident}))")
    v(O + "etd:ImiePierwsze", f"Tekst({first})")
    v(O + "etd:Nazwisko", f"Tekst({surname})")
    v(O + "etd:DataUrodzenia", f"Data({birth})")
    A = P + "AdresZamieszkania"
    v(A + ".rodzajAdresu", "'RAD'")
    c(A + ".choice.etd:AdresPol", "1")
    c(A + ".choice.etd:AdresZagr", "0")
    AP = A + ".AdresPol.etd:"
    kraj, woj, powiat, gmina, ulica, dom, lokal, miejsc, kod, poczta = addr
    v(AP + "KodKraju", "'PL'")
    for name, box in (("Wojewodztwo", woj), ("Powiat", powiat), ("Gmina", gmina), ("Ulica", ulica), ("NrDomu", dom),
                      ("NrLokalu", lokal), ("Miejscowosc", miejsc), ("KodPocztowy", kod), ("Poczta", poczta)):
        v(AP + name, f"Tekst({box})")


person_scripts("Podmiot1", "Podatnik", 1, 11, 12, 13, range(14, 24))
c("Deklaracja.Podmiot2", "Wspolnie")
person_scripts("Podmiot2", "Małżonek", 2, 24, 25, 26, range(27, 37))
for n, k, _ in positions:
    v(f"Deklaracja.PozycjeSzczegolowe.P_{n}", script(n, k))
c("Deklaracja.Zalaczniki", " or ".join(f"(DajAliasFormularza('{s}', 1) <> '')" for s, *_ in ANNEXES))
for symbol, el, p, ns, fname, code, mx in ANNEXES:
    Z = f"Deklaracja.Zalaczniki.{p}:{el}"
    c(Z, f"DajAliasFormularza('{symbol}', Index + 1) <> ''")
    alias = f"DajAliasFormularza('{symbol}', Index + 1)"
    H = f"Deklaracja.Zalaczniki.{el}.Naglowek.{p}:KodFormularzaZalacznika"
    v(H.replace(f".{p}:KodFormularzaZalacznika", f".{p}:KodFormularzaZalacznika"), f"'{code.split(' ')[0]}'")
    v(H + ".kodSystemowy", f"'{code}'")
    v(H + ".wersjaSchemy", "'1-0E'")
    for n, k, _ in boxes(symbol):
        v(f"Deklaracja.Zalaczniki.{el}.PozycjeSzczegolowe.{p}:P_{n}", script(n, k, alias))
v("Deklaracja.Pouczenie", "'Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.'")

LIB = """// helpers of the PIT37_20 mapping
function Cyfry(s: String): String;
begin
  Result := UsunZnaki(Trim(s), '- ');
end;

function JestNIP(s: String): Boolean;
begin
  Result := Length(Cyfry(s)) = 10;
end;

function Wspolnie: Boolean;
var n: Integer;
begin
  n := DajNumerPrzelacznika(6);
  Result := (n = 2) or (n = 3);
end;

function Start: Boolean;
begin
  CheckModuleVersion(5, 'Mapowanie wymaga nowszej wersji programu');
  Eksport('NAZWISKO') := Tekst(11);
  Eksport('IMIE1') := Tekst(12);
  Eksport('DATAUR') := Data(13);
  if JestNIP(Tekst(1)) then Eksport('NIP') := Cyfry(Tekst(1)) else Eksport('PESEL') := Cyfry(Tekst(1));
  Eksport('JESTBEZPODPISU') := True;
  Result := True;
end;
"""
values[0] = ("Deklaracja", "Start;\nResult := Null")


def node(key, s):
    name = key.replace(":", "_cln_")
    return f"<{name}>{escape(s)}</{name}>"


digx = ['<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- The PIT-37(20) mapping over the reconstructed schemas; its model is added at build time. -->",
        "<PlikPowiazan>",
        f"<Info><Version>3</Version><VersionDigx>1</VersionDigx><Data>2015-01-22</Data><PlikXSD>{MAIN_FILE}</PlikXSD></Info>",
        f"<Skrypty><SHTTPSciezka>{NS_MAIN}{MAIN_FILE}</SHTTPSciezka><SPlikXSD/><SCzykorekta/><STerminzlozenia/><SCTekstkorekty/><SZTekstKorekty/></Skrypty>",
        f"<SkryptPoczatkowy>{escape(LIB)}</SkryptPoczatkowy>",
        "<Wartosci>"] + [node(k, s) for k, s in values] + ["</Wartosci>", "<Warunki>"] + \
       [node(k, s) for k, s in conditions] + ["</Warunki>", "</PlikPowiazan>", ""]
(RES / "declxml" / "mappings" / "PIT37_20.digx.xml").write_text("\n".join(digx), encoding="utf-8")
print("mapping written")
