// The authorised forms of a declaration: the block put back for the older
// gateway, the zipped envelope with its digest for the newer service.
#include "efiling/authforms/authforms.h"
#include "efiling/authforms/zipentry.h"
#include "efiling/soap/gatewaysettings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds the six name=value entries in a fixed order, with surname and birth date constant. An
// empty argument keeps its entry with nothing after the equals sign, which is how the tests pass a
// missing value.
QStringList sig(const char* pesel, const char* nip, const char* imie, const char* kwota) {
    return {QStringLiteral("podp:PESEL=") + QString::fromUtf8(pesel), QStringLiteral("podp:NIP=") + QString::fromUtf8(nip),
            QStringLiteral("podp:ImiePierwsze=") + QString::fromUtf8(imie), QStringLiteral("podp:Nazwisko=KOWALSKI"),
            QStringLiteral("podp:DataUrodzenia=1970-02-01"), QStringLiteral("podp:Kwota=") + QString::fromUtf8(kwota)};
}

// The one stored entry of an archive ZipOneEntry wrote, read back by its headers.
QByteArray storedEntry(const QByteArray& zip, QString* name) {
    // 30 bytes is the fixed part of a ZIP local file header, which begins with this signature.
    // Anything else returns an empty array and leaves name untouched.
    if (zip.size() < 30 || qFromLittleEndian<quint32>(zip.constData()) != 0x04034b50)
        return {};
    // The header holds the compressed size at offset 18 and the name length at 26. The data is
    // taken to start right after the name, which holds for an entry without an extra field:
    // XMLZ.XML has 8 characters, so its data starts at 38.
    const quint32 size = qFromLittleEndian<quint32>(zip.constData() + 18);
    const quint16 nameLen = qFromLittleEndian<quint16>(zip.constData() + 26);
    *name = QString::fromUtf8(zip.mid(30, nameLen));
    return zip.mid(30 + nameLen, size);
}

// Returns the text between the first plain opening tag and the first closing tag, or a null string
// if either is absent; an opening tag with attributes is not found. For <NIP>5</NIP> a is 0 and b
// is 6, so mid(5, 1) gives 5.
QString between(const QString& s, const QString& tag) {
    const qsizetype a = s.indexOf(u'<' + tag + u'>');
    const qsizetype b = s.indexOf(QStringLiteral("</") + tag + u'>');
    return a < 0 || b < 0 ? QString() : s.mid(a + tag.size() + 2, b - a - tag.size() - 2);
}

} // namespace

TEST(AuthForms, KwotaIsWrittenWithTwoDecimals) {
    // An empty amount becomes zero and a third decimal is rounded, 12.345 to 12.35. Text that does
    // not read as a number, such as one with a space and a comma, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {{"", "0.00"}, {"1234.5", "1234.50"}, {"1000000", "1000000.00"},
                                                         {"12.345", "12.35"}, {"1 234,50", "1 234,50"}, {"abc", "abc"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormaliseKwota(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(AuthForms, OlderGatewayGetsTheBlockBeforeTheRootEndTagWithItsPrefix) {
    TGatewaySettings s;
    const QByteArray decl = "<ns0:Deklaracja xmlns:ns0=\"urn:x\"><ns0:Naglowek/></ns0:Deklaracja>";
    QByteArray out;
    // Both a PESEL and a NIP are passed in, yet the expected block carries only the PESEL. The
    // block goes directly before the end tag, which is matched although it has the ns0 prefix.
    ASSERT_TRUE(BuildAuthorisedForm(TSignatureType::stPIT_EDEK, decl, sig("80010112345", "5260001246", "JAN", "1234.5"), s, out));
    EXPECT_EQ(out.toStdString(),
              "<ns0:Deklaracja xmlns:ns0=\"urn:x\"><ns0:Naglowek/><podp:DaneAutoryzujace "
              "xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\"><podp:PESEL>80010112345</podp:PESEL>"
              "<podp:ImiePierwsze>JAN</podp:ImiePierwsze><podp:Nazwisko>KOWALSKI</podp:Nazwisko>"
              "<podp:DataUrodzenia>1970-02-01</podp:DataUrodzenia><podp:Kwota>1234.50</podp:Kwota></podp:DaneAutoryzujace></ns0:Deklaracja>");
    // A self-closing root has no end tag to put the block before, and the build reports failure.
    EXPECT_FALSE(BuildAuthorisedForm(TSignatureType::stPIT_EDEK, "<Zeznanie/>", sig("", "", "", ""), s, out));
}

TEST(AuthForms, CollectiveEnvelopeCarriesTheArchiveAndItsDigest) {
    TGatewaySettings s;
    const QByteArray decl = "<Deklaracja><KodUrzedu>0000</KodUrzedu>Zażółć</Deklaracja>";
    QByteArray out;
    ASSERT_TRUE(BuildAuthorisedForm(TSignatureType::stPITZ_UBD, decl, sig("", "5260001246", "", ""), s, out));
    const QString env = QString::fromUtf8(out);
    EXPECT_TRUE(env.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PodpisDaneAutoryzujace xmlns=\"")));
    EXPECT_FALSE(env.contains(QStringLiteral("ImiePierwsze"))) << "an empty first name leaves its element out";
    EXPECT_FALSE(env.contains(u'\n'));
    EXPECT_EQ(between(env, QStringLiteral("NIP")), QStringLiteral("5260001246"));
    EXPECT_EQ(between(env, QStringLiteral("Kwota")), QStringLiteral("0.00"));
    EXPECT_EQ(between(env, QStringLiteral("FunkcjaSkrotu")), QStringLiteral("MD5"));
    // The digest is taken over the archive's bytes, before Base64, and written as upper-case hex.
    // The check against the digest of the bare declaration guards against hashing the wrong stage.
    const QByteArray zip = QByteArray::fromBase64(between(env, QStringLiteral("Dokument")).toLatin1());
    const QString md5 = between(env, QStringLiteral("SkrotDokumentu"));
    EXPECT_EQ(md5, QString::fromLatin1(QCryptographicHash::hash(zip, QCryptographicHash::Md5).toHex().toUpper()));
    EXPECT_NE(md5, QString::fromLatin1(QCryptographicHash::hash(decl, QCryptographicHash::Md5).toHex().toUpper()));
    QString name;
    // The declaration was passed without an XML prolog, and the archived copy has one put in
    // front. Its Polish letters have to come through byte for byte.
    EXPECT_EQ(storedEntry(zip, &name), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + decl);
    EXPECT_EQ(name, QStringLiteral("XMLZ.XML"));
}

TEST(AuthForms, ZipArchiveHeadersAgree) {
    const QByteArray zip = ZipOneEntry(QStringLiteral("XMLZ.XML"), QByteArray("<a>zawartość</a>"));
    // The end record points at the one central entry.
    ASSERT_GE(zip.size(), 22);
    // An end of central directory record without a comment is 22 bytes long, so it is exactly the
    // tail of the archive.
    const char* end = zip.constData() + zip.size() - 22;
    EXPECT_EQ(qFromLittleEndian<quint32>(end), 0x06054b50u);
    EXPECT_EQ(qFromLittleEndian<quint16>(end + 10), 1);
    // Offset 16 of the end record holds where the central directory starts; offset 10, read above,
    // holds the total number of entries.
    const quint32 central = qFromLittleEndian<quint32>(end + 16);
    EXPECT_EQ(qFromLittleEndian<quint32>(zip.constData() + central), 0x02014b50u);
    // The CRC stands at offset 14 of the local header and at offset 16 of the central entry; a
    // reader may use either, so the two must agree.
    EXPECT_EQ(qFromLittleEndian<quint32>(zip.constData() + 14), qFromLittleEndian<quint32>(zip.constData() + central + 16)) << "CRC twice";
    // The skip comes after the header checks, so those still run on a machine without unzip.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.zip")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zip);
    // Closing flushes the buffered bytes to disk before the other process opens the file.
    f.close();
    QProcess p;
    // With -p unzip writes only the entry's contents to standard output, which allows a byte
    // comparison. It also verifies the CRC, and a mismatch shows in the exit code.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), f.fileName(), QStringLiteral("XMLZ.XML")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("<a>zawartość</a>"));
}

TEST(AuthForms, TaxDataBlockRoundsAmountsToWholeZloty) {
    TGatewaySettings s;
    QByteArray out;
    // 1234.56 is rounded to 1235, unlike the two decimals of Kwota in the other block, and the
    // amount left empty produces no element at all.
    ASSERT_TRUE(BuildAuthorisedForm(TSignatureType::stMPO_EDEK, "<Deklaracja></Deklaracja>",
                                    {QStringLiteral("podpis:NumerIdentyfikacyjny=5260001246"), QStringLiteral("podpis:PodstawaObliczeniaPodatku=1234.56"),
                                     QStringLiteral("podpis:KwotaPodatku=")},
                                    s, out));
    EXPECT_TRUE(out.contains("<podpis:PodstawaObliczeniaPodatku>1235</podpis:PodstawaObliczeniaPodatku>"));
    EXPECT_FALSE(out.contains("KwotaPodatku>"));
}
