#!/usr/bin/env python3
# Seed data files of sets, written from the F3I byte layout (as the
# foundation's fixtures are): a two-document set with an extra block, the
# same with a damaged block, a file meant for another program.
import binascii
import zlib

BOM = b"\xef\xbb\xbf"


def crc(data):
    return (~binascii.crc32(data)) & 0xFFFFFFFF


def utf8_lines(lines):
    return BOM + b"".join(l.encode("utf-8") + b"\r\n" for l in lines)


def block(kind, ident, stored):
    return (b"\xfe\xfe\xfeF3I_" + kind + b"_V_1.0.0 " + ident + b" " + str(len(stored)).encode() + b" "
            + str(crc(stored)).encode() + b" \n" + stored)


def container(blocks):
    return (b"\xff\xff\xffF3I_V_1.0.0 9 \n" + b"".join(blocks) + b"\xfd\xfd\xfdF3I_"
            + str(len(blocks)).rjust(8, "0").encode())


first = ["[FileInfo]", "UseSymbols=PIT37_20,PITO_20", "[Files]", "ProjectSymbol=PIT37_20",
         "ProjectFileName=PIT37_20.AFDef", "DedicationId=ZEZNIK2014NG_2_0", "[PARAM]", "ID=r1",
         "[FormulData]", "11=KOWALSKI", "37=1000,00"]
second = ["[Files]", "ProjectSymbol=PITO_20", "ProjectFileName=../../PITO_20.AFDef",
          "DedicationId=ZEZNIK2014NG_2_0", "[PARAM]", "ID=o1", "MDID1=r1", "alias=PITO_Z1", "[FormulData]", "1=x"]
extra = block(b"BinZ", b"#000_A", zlib.compress(b"dane gospodarza", 9))
good = container([extra, block(b"TextZ", b"D1", zlib.compress(utf8_lines(first), 9)),
                  block(b"Text", b"D2", utf8_lines(second))])
open("set_two_documents.bin", "wb").write(good)
damaged = bytearray(good)
at = damaged.find(b"alias=PITO_Z1")
damaged[at] = ord("A")
open("set_damaged_block.bin", "wb").write(bytes(damaged))
foreign = container([block(b"Text", b"D1", utf8_lines(["[Files]", "ProjectSymbol=PIT37_20",
                                                      "DedicationId=ZEZNIK2013NG", "DedicationName=Inny"]))])
open("set_foreign_program.bin", "wb").write(foreign)


def text(header, lines):
    return header.encode() + b"\r\n" + BOM + b"".join(l.encode() + b"\r\n" for l in lines)


# A definition container whose help block comes before its layout.
dig = ["[OPIS]", "SYMBOL=X_1", "OPIS=Formularz", "[KARTKA]", "NRSTR=1", "P1.X=0", "P1.Y=0", "SZER=2100", "WYS=2970",
       "*", "[POLE]", "NRSTR=1", "NRP=10", "TYPPOLA=1", "P1.X=100", "P1.Y=100", "SZER=300", "WYS=40", "*"]
definition = container([
    block(b"TextZ", b"I1", zlib.compress(text(".INF_V_1.0.0#U=1#D=2015-01-22#S=X_1##", ["[Info]", "ProjectSymbol=X_1"]), 9)),
    block(b"Text", b"H1", text(".HTM_V_1.0.0#D=2015-01-22#S=X_1#N=x.htm##", ["<p>x</p>"])),
    block(b"TextZ", b"L1", zlib.compress(text(".DIG_V_1.0.0#U=1#D=2015-01-22#S=X_1##", dig), 9)),
])
open("definition_help_first.bin", "wb").write(definition)
