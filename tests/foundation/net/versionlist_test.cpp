/*
 * Takes the list of program versions from the update service's reply to the rows shown.
 * SetAsString stores the raw text, and Filtruj parses it, applies the bounds in Filtr() and sorts,
 * so Count and GetItems are read after that call and a bad date shows up there. The sort type is
 * static and shared by the lists. The fetch tests use a loopback server with compressed bodies and
 * check that a failure leaves the list as it was.
 */
#include "foundation/net/versionlist.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/zlibdata.h"
#include "foundation/settings/secretstore.h"

#include "support/updateservice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testsupport;

namespace {

// 2014-03-05 12:30:00 as an MS-DOS date-time.
constexpr quint32 dos(int y, int m, int d) { return quint32(((y - 1980) << 9) | (m << 5) | d) << 16 | (12u << 11) | (30u << 5); }

QString line(const char* version, int y, int m, int d, const char* description = "\"opis\"")
{
    return QStringLiteral("%1,https://x/%1.zip,%2,%3,ORVPI\r\n")
        .arg(QString::fromLatin1(version), QString::fromUtf8(description))
        .arg(dos(y, m, d));
}

// Returns the versions in row order, so a comparison checks the filter and the sorting together.
QStringList versionsOf(const TListVersions& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.GetItems(i).wersja;
    return out;
}

struct CompareCase {
    const char* a;
    const char* b;
    int expected;  // 2: not comparable
};

TEST(VersionNumbers, CompareByUpToFourSixteenBitParts)
{
    const CompareCase cases[] = {
        {"14.1", "14.0.9", 1},     {"14.0.0.0", "14", 0}, {"13.9.9.9", "14", -1},
        {"65537", "1", 0},          // each part is kept modulo 65536
        {"", "14", 2},              {"14.a", "14", 2},     {"14..1", "14", 2}, {"1.2.3.4.5", "1", 2},
    };
    for (const CompareCase& c : cases) {
        // The result is optional: no value means not comparable, which a caller must keep apart
        // from 0 for equal.
        const auto got = CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        if (c.expected == 2)
            EXPECT_FALSE(got.has_value()) << c.a << " vs " << c.b;
        else
            EXPECT_EQ(got, c.expected) << c.a << " vs " << c.b;
    }
}

TEST(VersionList, KeepsOnlyVersionsNewerThanTheRunningOneNewestFirst)
{
    TListVersions list;
    list.SetAsString(QStringLiteral("wersja,plik,opis,data\r\n") + line("14.0.2.7", 2014, 3, 5) +
                     line("13.0.0.1", 2013, 1, 2) + line("14.0.0.0", 2014, 1, 1) + line("14.1", 2014, 6, 1) +
                     line("", 2014, 6, 1) + line("14.x", 2014, 6, 1));
    list.Filtr().FromVersion = QStringLiteral("14.0.0.0");
    list.Filtruj();
    EXPECT_EQ(versionsOf(list), (QStringList{QStringLiteral("14.1"), QStringLiteral("14.0.2.7")}));
    // Row 1 is the older of the two kept. Its numeric date has become text in year-month-day
    // order.
    const TRecordVersion r = list.GetItems(1);
    EXPECT_EQ(r.url, QStringLiteral("https://x/14.0.2.7.zip"));
    EXPECT_EQ(r.data, QStringLiteral("2014-03-05"));
    EXPECT_EQ(r.AppName, QStringLiteral("ORVPI"));

    // An upper bound alone keeps what cannot be compared with it.
    list.Filtr().Clear();
    // This bound is inclusive and keeps 14.0.0.0. Versions that cannot be compared come after the
    // others.
    list.Filtr().ToVersion = QStringLiteral("14.0.0.0");
    list.Filtruj();
    EXPECT_EQ(versionsOf(list),
              (QStringList{QStringLiteral("14.0.0.0"), QStringLiteral("13.0.0.1"), QString(), QStringLiteral("14.x")}));

    // By date, bounds exclusive.
    TListVersions::SetSortType(TSortType::stDate);
    list.Filtr().Clear();
    list.Filtr().FromDate = QStringLiteral("2014-01-01");
    list.Filtr().ToDate = QStringLiteral("2014-06-01");
    list.Filtruj();
    EXPECT_EQ(versionsOf(list), QStringList{QStringLiteral("14.0.2.7")});
    // The sort type is static, so a list in a later test would otherwise be sorted by date.
    TListVersions::SetSortType(TSortType::stVersion);
}

TEST(VersionList, ReadsFieldsTheWayTheServiceQuotesThem)
{
    struct Case {
        const char* line;
        const char* version;
        const char* description;
        const char* date;
        const char* app;
    };
    const QString date = QString::number(dos(2014, 3, 5));
    // In the first row blanks around fields go and doubled quotes become one. In the second a
    // leading date and version are cut from the description, leaving "nowe", and the missing
    // fields come back empty. %D stands for the date number put in below.
    const Case cases[] = {
        {"1.0, \"u\" , \"a, \"\"b\"\"\" ,%D, App", "1.0", "a, \"b\"", "2014-03-05", "App"},
        {"1.0,u,\"05.06.2013 - wersja 1.1.1.0 - nowe\"", "1.0", "nowe", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.line);
        text.replace(QStringLiteral("%D"), date);
        const TRecordVersion r = TListVersions::ParseLine(text);
        EXPECT_EQ(r.wersja, QString::fromUtf8(c.version)) << c.line;
        EXPECT_EQ(r.opis, QString::fromUtf8(c.description)) << c.line;
        EXPECT_EQ(r.data, QString::fromUtf8(c.date)) << c.line;
        EXPECT_EQ(r.AppName, QString::fromUtf8(c.app)) << c.line;
    }

    // An unquoted description with a blank splits: its second word lands
    // in the date field.
    EXPECT_THROW(TListVersions::ParseLine(QStringLiteral("1.0,u,nowa wersja,") + date + QStringLiteral(",App")),
                 EConvertError);

    TListVersions onlyHeader;
    onlyHeader.SetAsString(QStringLiteral("wersja,plik,opis,data"));
    onlyHeader.Filtruj();
    // The header's date field is the word "data", which would not convert, so the line must be
    // skipped and not parsed.
    EXPECT_EQ(onlyHeader.Count(), 0);

    TListVersions badDate;
    // 12345 fits in the low 16 bits, which hold the time. The date half is 0, with month 0 and day
    // 0, and so is no date.
    badDate.SetAsString(QStringLiteral("1.0,u,o,12345,App"));
    EXPECT_THROW(badDate.Filtruj(), EConvertError);
}

class VersionFetch : public ::testing::Test {
protected:
    TUpdateServiceOptions optionsFor(const HttpsLoopbackServer& server, const TestCertificates& certs)
    {
        return UpdateServiceFor(server, certs, m_dir.path(), &m_secrets);
    }

    QTemporaryDir m_dir;
    // The options receive a pointer to this store, so it has to live as long as they are used.
    TMemorySecretStore m_secrets;
};

TEST_F(VersionFetch, AsksTheServiceAndSetsTheListUp)
{
    const TestCertificates certs = MakeTestCertificates("IP:127.0.0.1");
    HttpsLoopbackServer server(&certs);
    ASSERT_TRUE(server.Start());
    // The request asks for arch=zip, so the body is the compressed list text.
    const QByteArray zipped = *DeflateBest(line("14.0.2.7", 2014, 3, 5).toUtf8());
    server.SetHandler([&](const RecordedRequest&) {
        ScriptedReply reply;
        reply.body = zipped.toStdString();
        return reply;
    });
    TListVersions list;
    QString error;
    ASSERT_TRUE(FetchVersionList(QStringLiteral("PIT2014"), QString(), list, {}, optionsFor(server, certs), &error))
        << error.toStdString();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/external/ask.php?ask=4&p1=PIT2014&p2=0&arch=zip&ID=%22%22");
    // The fetch sets the lower bound itself, which is why Filtruj can be called next without
    // touching the filter.
    EXPECT_EQ(list.Filtr().FromVersion, QStringLiteral("14.0.0.0"));
    list.Filtruj();
    EXPECT_EQ(versionsOf(list), QStringList{QStringLiteral("14.0.2.7")});
}

TEST_F(VersionFetch, LeavesTheListAloneOnAnyFailure)
{
    const TestCertificates certs = MakeTestCertificates("IP:127.0.0.1");
    HttpsLoopbackServer server(&certs);
    ASSERT_TRUE(server.Start());
    const QByteArray emptyZipped = *DeflateBest(QByteArray());
    // Three ways to fail: a body that does not decompress, one that decompresses to nothing, and
    // an HTTP error for other targets.
    server.SetHandler([&](const RecordedRequest& r) {
        ScriptedReply reply;
        if (r.target.find("p1=plain") != std::string::npos)
            reply.body = "not zlib";
        else if (r.target.find("p1=empty") != std::string::npos)
            reply.body = emptyZipped.toStdString();
        else
            reply.status = 404;
        return reply;
    });
    TUpdateServiceOptions o = optionsFor(server, certs);
    for (const char* p1 : {"plain", "empty", "missing"}) {
        TListVersions list;
        // A known text goes in first, so the check after the failed call shows whether the list
        // was touched.
        list.SetAsString(QStringLiteral("old"));
        QString error;
        EXPECT_FALSE(FetchVersionList(QString::fromLatin1(p1), QString(), list, {}, o, &error)) << p1;
        EXPECT_FALSE(error.isEmpty()) << p1;
        EXPECT_EQ(list.AsString(), QStringLiteral("old")) << p1;
    }
    // A plain http service is refused before anything is sent.
    TUpdateServiceOptions plain = o;
    // Only the scheme changes; host and port still lead to the running server.
    plain.ServiceUrl.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    // The three fetches above were recorded too, so the count is compared with this value and not
    // with zero.
    const size_t before = server.Requests().size();
    TListVersions list;
    EXPECT_FALSE(FetchVersionList(QStringLiteral("x"), QString(), list, {}, plain));
    EXPECT_EQ(server.Requests().size(), before);
}

} // namespace
