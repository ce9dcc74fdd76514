// Where a form's definition comes from, and that all embedded definitions
// pass the validator.
#include "boxexpect.h"
#include "resources/formdefinition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

using namespace orv;

namespace {

// The forms that must be present. The validator tests below walk EmbeddedFormSymbols() instead, so
// a form added to the resources is checked there without being listed here.
const QStringList kForms = {"P16A_8", "P28A_15", "P28B_13", "P28_18", "P36L_10", "PIT2K_8", "PIT36_20", "PIT37_20", "PIT38_10", "PIT39_6", "PITB_13", "PITD_24", "PITM_6", "PITO_20", "PITUZ_1", "PITZG_5", "PITZ_5", "USP1_2", "USP4_2", "USP5_2", "ZAP3_3"};

TEST(FormDefinitions, EveryFormOfTheFamilyIsEmbedded) {
    // Further forms may join; these five must be there.
    const QStringList embedded = EmbeddedFormSymbols();
    for (const QString& symbol : kForms)
        EXPECT_TRUE(embedded.contains(symbol)) << symbol.toStdString();
}

TEST(FormDefinitions, EveryEmbeddedDefinitionPassesTheValidator) {
    for (const QString& symbol : EmbeddedFormSymbols()) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        // Stops here on a null document, since the lines below dereference it.
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        EXPECT_EQ(t.problems.join(u'\n').toStdString(), "") << symbol.toStdString();
        // A page with nothing but its sheet would satisfy the geometry check, so the fields are
        // counted as well.
        EXPECT_GT(t.doc->FieldList.Count(), 0) << symbol.toStdString();
    }
}

// Each page of an annex names the form and the page of the count, as the
// printed annex does at its foot.
TEST(FormDefinitions, EveryPageOfAnAnnexCarriesItsFooter) {
    // The project symbol and the name with its version as the footer prints it.
    const QList<QPair<QString, QString>> annexes = {
        {"PITO_20", "PIT/O(20)"},  {"PITD_24", "PIT/D(24)"},       {"PIT2K_8", "PIT-2K(8)"},
        {"PITUZ_1", "PIT/UZ(1)"},  {"PITB_13", "PIT/B(13)"},       {"PITZ_5", "PIT/Z(5)"},
        {"PITM_6", "PIT/M(6)"},    {"PITZG_5", "PIT/ZG(5)"},       {"P28A_15", "PIT-28/A(15)"},
        {"P28B_13", "PIT-28/B(13)"},
    };
    for (const auto& [symbol, footer] : annexes) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        const int pages = t.doc->ElementList.PageCount();
        // With no pages the loop below would pass without checking anything.
        ASSERT_GT(pages, 0) << symbol.toStdString();
        for (int page = 1; page <= pages; ++page) {
            // For page 1 of 2 of PITO_20 this gives "PIT/O(20) 1/2".
            const QString expected = QStringLiteral("%1 %2/%3").arg(footer).arg(page).arg(pages);
            bool found = false;
            for (int i = 0; i < t.doc->ElementList.Count() && !found; ++i) {
                const TSourceElement* e = t.doc->ElementList[i];
                // The whole caption must match and stand on its own page, so a footer copied from
                // another page without changing the number is caught.
                found = e->Kind() == TSourceKind::Text && e->PageNum == page && e->Caption == expected;
            }
            EXPECT_TRUE(found) << expected.toStdString();
        }
    }
}

// The first page of an annex opens as the paper annex does: the taxpayer's
// identifier and the office's shaded "Nr dokumentu" over the title block,
// which holds the symbol with its version, the title and the year box,
// and under it the line naming the returns it goes with.
TEST(FormDefinitions, PageOneOfAnAnnexCarriesItsHeader) {
    // The texts hold Polish letters in UTF-8 and are read with fromUtf8 below, as Latin-1 would
    // spoil them. yearBox is the box number, used both to find the field and to build its caption.
    const struct {
        const char* symbol;
        const char* name;
        const char* version;
        const char* title;
        const char* yearBox; // "" where the annex has none
        bool yearPrinted;    // a hidden year box whose year the title prints
        const char* attachedTo;
    } annexes[] = {
        {"PITO_20", "PIT/O", "(20)", "INFORMACJA O ODLICZENIACH OD DOCHODU (PRZYCHODU) I OD PODATKU", "3", false,
         "Załącznik do zeznań PIT-28, PIT-36 i PIT-37."},
        {"PITD_24", "PIT/D", "(24)", "INFORMACJA O ODLICZENIU WYDATKÓW MIESZKANIOWYCH", "3", false,
         "Załącznik do zeznań PIT-28, PIT-36 i PIT-37 za rok 2014."},
        {"PIT2K_8", "PIT-2K", "(8)",
         "OŚWIADCZENIE O WYSOKOŚCI WYDATKÓW ZWIĄZANYCH Z INWESTYCJĄ SŁUŻĄCĄ ZASPOKOJENIU POTRZEB MIESZKANIOWYCH", "", false,
         "Załącznik do informacji PIT/D."},
        {"PITUZ_1", "PIT/UZ", "(1)", "CZĘŚĆ UZUPEŁNIAJĄCA ZEZNANIA PODATKOWEGO PIT-36 I PIT-37 ZA 2014 R.", "", false,
         "Składa się wraz z zeznaniem PIT-36 albo PIT-37 za rok 2014."},
        {"PITB_13", "PIT/B", "(13)", "INFORMACJA O WYSOKOŚCI DOCHODU (STRATY) Z POZAROLNICZEJ DZIAŁALNOŚCI GOSPODARCZEJ",
         "2", false, "Załącznik do zeznań PIT-36 i PIT-36L."},
        {"PITZ_5", "PIT/Z", "(5)",
         "INFORMACJA O WYSOKOŚCI DOCHODU (STRATY) Z POZAROLNICZEJ DZIAŁALNOŚCI GOSPODARCZEJ, PROWADZONEJ PRZEZ "
         "PODATNIKÓW KORZYSTAJĄCYCH ZE ZWOLNIENIA NA PODSTAWIE ART.44 UST.7A USTAWY",
         "2", false, "Załącznik do zeznań: PIT-36, PIT-36L."},
        {"PITM_6", "PIT/M", "(6)",
         "INFORMACJA O DOCHODACH MAŁOLETNICH DZIECI, PODLEGAJĄCYCH ŁĄCZNEMU OPODATKOWANIU Z DOCHODAMI RODZICÓW", "2", false,
         "Załącznik do zeznania PIT-36."},
        {"PITZG_5", "PIT/ZG", "(5)", "INFORMACJA O WYSOKOŚCI DOCHODÓW Z ZAGRANICY I ZAPŁACONYM PODATKU", "2", true,
         "Załącznik do zeznań PIT-36, PIT-36L, PIT-38 i PIT-39."},
        {"P28A_15", "PIT-28/A", "(15)",
         "INFORMACJA O PRZYCHODACH Z DZIAŁALNOŚCI PROWADZONEJ NA WŁASNE NAZWISKO ORAZ Z NAJMU, PODNAJMU, DZIERŻAWY, "
         "PODDZIERŻAWY LUB INNYCH UMÓW O PODOBNYM CHARAKTERZE",
         "2", false, "Załącznik do zeznania PIT-28 za rok 2014."},
        {"P28B_13", "PIT-28/B", "(13)",
         "INFORMACJA O PRZYCHODACH Z DZIAŁALNOŚCI PROWADZONEJ W FORMIE SPÓŁKI (SPÓŁEK) OSÓB FIZYCZNYCH", "2", false,
         "Załącznik do zeznania PIT-28 za rok 2014."},
    };
    const auto rectOf = [](const TSourceElement* e) { return QRect(e->p1(), e->p2()); };
    for (const auto& a : annexes) {
        SCOPED_TRACE(a.symbol);
        test::FormUnderTest t = test::LoadEmbeddedForm(QLatin1String(a.symbol));
        ASSERT_TRUE(t.doc);
        // These point into the document held by t and are valid until the end of this pass of the
        // loop.
        QVector<const TSourceElement*> texts, areas;
        QMap<QString, const TSourceElement*> fields;
        for (int i = 0; i < t.doc->ElementList.Count(); ++i) {
            const TSourceElement* e = t.doc->ElementList[i];
            // The other pages are left out, so that a caption repeated there cannot be taken for
            // the one in the header.
            if (e->PageNum != 1)
                continue;
            if (e->Kind() == TSourceKind::Text)
                texts << e;
            else if (e->Kind() == TSourceKind::Background)
                areas << e;
            else if (e->Kind() == TSourceKind::Field && e->SubSymbol.isEmpty())
                fields.insert(e->Symbol, e);
        }
        // Returns the first text with exactly this caption, or null, so callers assert the result
        // before using it.
        const auto text = [&](const QString& caption) -> const TSourceElement* {
            for (const TSourceElement* e : texts)
                if (e->Caption == caption)
                    return e;
            return nullptr;
        };
        const TSourceElement* name = text(QString::fromUtf8(a.name));
        const TSourceElement* version = text(QString::fromUtf8(a.version));
        ASSERT_TRUE(name && version);
        // p2 is the last point inside, so a name ending at y 199 needs its version to start at
        // 200.
        EXPECT_EQ(version->p1().y(), name->p2().y() + 1); // right under the name
        // The title block with a margin of 40 above the name and about as much below the version.
        // A name starting at 200 and a version ending at 299 give y 160 to 338.
        const QRect band(0, name->p1().y() - 40, 2100, version->p2().y() - name->p1().y() + 80);

        // the title, line by line, between the name and the year box
        const int titleRight = *a.yearBox ? 1740 : 2001;
        // Lines are picked by place, not by wording: inside the band, to the right of the name and
        // left of titleRight. A stray text in that area would therefore end up in the title and
        // fail the comparison.
        QVector<const TSourceElement*> titleLines;
        for (const TSourceElement* e : texts)
            if (band.contains(rectOf(e)) && e->p1().x() > name->p2().x() && e->p2().x() < titleRight)
                titleLines << e;
        // The title may be broken into lines anywhere, and the order of the elements need not be
        // the order on the page. Sorted top down and joined with spaces, the lines must give the
        // title in one piece.
        std::sort(titleLines.begin(), titleLines.end(),
                  [](const TSourceElement* x, const TSourceElement* y) { return x->p1().y() < y->p1().y(); });
        QStringList words;
        for (const TSourceElement* e : titleLines)
            words << e->Caption;
        EXPECT_EQ(words.join(u' ').toStdString(), a.title);

        // box 1 and the office's field above the title, the field shaded
        ASSERT_TRUE(fields.contains(QStringLiteral("1")));
        // band.top() + 40 is the top of the name again, so box 1 has to end above the name.
        EXPECT_LT(fields.value(QStringLiteral("1"))->p2().y(), band.top() + 40);
        const TSourceElement* office = text(QStringLiteral("Nr dokumentu"));
        ASSERT_TRUE(office);
        EXPECT_LT(office->p2().y(), name->p1().y());
        // The shading is a Background element that holds the whole caption, and its colour is not
        // looked at.
        EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                                [&](const TSourceElement* ar) { return rectOf(ar).contains(rectOf(office)); }));

        // the year box in the title block at its right, with its number
        if (*a.yearBox) {
            // An empty yearBox skips this part. For "3" the caption looked for is "3. Rok".
            const QString year = QLatin1String(a.yearBox);
            const TSourceElement* caption = text(year + QStringLiteral(". Rok"));
            ASSERT_TRUE(caption);
            EXPECT_TRUE(band.contains(rectOf(caption)));
            EXPECT_GE(caption->p1().x(), 1740);
            // Where the year is printed, the box itself is hidden and its place says nothing, so
            // the text "2014" is looked for in the band instead.
            if (!a.yearPrinted) { // typed in the title
                ASSERT_TRUE(fields.contains(year));
                const QRect box = rectOf(fields.value(year));
                EXPECT_TRUE(band.contains(box));
                EXPECT_GE(box.left(), 1740);
            } else {
                // Asserted first because the next line dereferences the same lookup.
                ASSERT_TRUE(text(QStringLiteral("2014")));
                EXPECT_TRUE(band.contains(rectOf(text(QStringLiteral("2014")))));
            }
        }
        // the line naming the returns, under the title
        const auto attached = std::find_if(texts.begin(), texts.end(), [&](const TSourceElement* e) {
            // Compares the beginning only, so the line may go on after the names of the returns.
            return e->Caption.startsWith(QString::fromUtf8(a.attachedTo));
        });
        // Must stop the test, as the end iterator may not be dereferenced below.
        ASSERT_NE(attached, texts.end());
        EXPECT_GT((*attached)->p1().y(), version->p2().y());
    }
}

TEST(FormDefinitions, ResourceNamesIgnoreLetterCase) {
    const QByteArray upper = EmbeddedFormDefinition(QStringLiteral("PIT37_20"));
    ASSERT_FALSE(upper.isEmpty());
    // Equal bytes show that both spellings reach the same resource. The assertion above keeps two
    // empty results from passing as equal.
    EXPECT_EQ(EmbeddedFormDefinition(QStringLiteral("pit37_20")), upper);
    EXPECT_TRUE(EmbeddedFormDefinition(QStringLiteral("PIT99_1")).isEmpty());
}

TEST(FormDefinitions, AFileInTheProgramsFolderComesBeforeTheResource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is still empty here, so the call falls back to the resource. The same call after
    // the file is written must return the file's bytes.
    EXPECT_EQ(LoadFormDefinition(QStringLiteral("PITO_20"), dir.path()), EmbeddedFormDefinition(QStringLiteral("PITO_20")));
    QFile f(dir.filePath(QStringLiteral("PITO_20.AFDef")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("own");
    f.close();
    EXPECT_EQ(LoadFormDefinition(QStringLiteral("PITO_20"), dir.path()), QByteArray("own"));
}

TEST(FormDefinitions, OnlyAProjectSymbolNamesADefinition) {
    // A name that would lead out of the program's folder finds nothing,
    // even where a file of that name exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // From prog, "../x" leads to the x.AFDef written next to it. As that file exists, an empty
    // result has to come from refusing the name and not from a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("prog")));
    QFile f(dir.filePath(QStringLiteral("x.AFDef")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outside");
    f.close();
    const QString prog = dir.filePath(QStringLiteral("prog"));
    for (const char* name : {"../x", "/tmp/x", "x.AFDef", "", "PIT37_20 "})
        EXPECT_TRUE(LoadFormDefinition(QLatin1String(name), prog).isEmpty()) << name;
    // Where the backslash does not separate folders, loading such a name would find nothing
    // anyway, so the rule for names is asked directly.
    EXPECT_FALSE(IsProjectSymbolName(QStringLiteral("..\\x")));
    EXPECT_TRUE(IsProjectSymbolName(QStringLiteral("P36L_10")));
}

} // namespace

#include "printdefinitioncheck.h"

namespace {

TEST(PrintDefinitions, EveryEmbeddedFormHasAPrintDefinitionThatPassesTheValidator) {
    for (const QString& symbol : EmbeddedFormSymbols()) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        const QByteArray afi2 = EmbeddedPrintDefinition(symbol);
        ASSERT_FALSE(afi2.isEmpty()) << symbol.toStdString();
        // The definition must start with the UTF-8 byte order mark, directly followed by the XML
        // declaration.
        EXPECT_TRUE(afi2.startsWith("\xEF\xBB\xBF<?xml")) << symbol.toStdString();
        // The print is checked against the document of the same form, so the boxes of the page are
        // the measure for the print.
        EXPECT_EQ(test::CheckPrintDefinition(afi2, *t.doc).join(u'\n').toStdString(), "") << symbol.toStdString();
    }
}

// A static text of a print definition: its layer, rectangle (0.01 mm) and text.
struct PrintedText {
    QString layer;
    QRect rect;
    QString text;
};

// Reads the XML once, front to back, and remembers the current layer and the last rectangle. A TX
// takes both, so it relies on its R and LY standing before it. The reader also reports its end on
// malformed XML, so a broken definition gives the texts found so far.
QVector<PrintedText> printedTexts(const QByteArray& afi2) {
    QVector<PrintedText> out;
    QMap<QString, QString> layers; // ID -> symbol
    QString current, lyID, mlRect;
    QXmlStreamReader r(afi2);
    // Drops the first and last character, the quotes around the text, and turns doubled quotes
    // inside into single ones: "a ""b""" becomes a "b".
    const auto unquoted = [](QString t) { return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")); };
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        if (name == u"LY") {
            lyID = r.attributes().value(QStringLiteral("ID")).toString();
            // An ID met before gives its symbol at once. For a new one current stays empty until
            // the S that follows.
            current = layers.value(lyID);
        } else if (name == u"S" && !lyID.isEmpty()) {
            // An S counts as a layer's symbol just while an LY is waiting for it. Clearing lyID
            // afterwards keeps a later S from renaming the layer.
            current = unquoted(r.readElementText());
            layers.insert(lyID, current);
            lyID.clear();
        } else if (name == u"R") {
            mlRect = r.readElementText();
        } else if (name == u"TX") {
            const QStringList c = mlRect.split(u',');
            // A TX whose last rectangle does not have four numbers is left out of the result.
            if (c.size() == 4)
                out.push_back({current, QRect(QPoint(c[0].toInt(), c[1].toInt()), QPoint(c[2].toInt(), c[3].toInt())),
                               unquoted(r.readElementText())});
        } else if (name != u"CP") {
            // Another element ends the wait for the layer's symbol. CP is excepted, so it may
            // stand between LY and its S.
            lyID.clear();
        }
    }
    return out;
}

// The caption lines over a box on screen, top down, and their words joined.
std::pair<QString, QVector<const TSourceElement*>> captionOf(const TFormulData& doc, const QString& symbol) {
    // A caption belongs to a box through its Fields list, not through its place, so the place can
    // be tested separately. The pointers returned belong to doc, which must outlive them.
    QVector<const TSourceElement*> lines;
    for (int i = 0; i < doc.ElementList.Count(); ++i)
        if (doc.ElementList[i]->Kind() == TSourceKind::Text && doc.ElementList[i]->Fields.contains(symbol))
            lines << doc.ElementList[i];
    // Top down, so that a caption broken into lines reads in order whatever the order of the
    // elements.
    std::sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->p1().y() < b->p1().y(); });
    QStringList words;
    for (const TSourceElement* e : lines)
        words << e->Caption;
    return {words.join(u' '), lines};
}

TEST(PrintDefinitions, EveryBoxOfEveryCopyOfThePaymentOrderCarriesItsCaptionOnScreenAndInPrint) {
    // The caption of each box on the one-order sheet is what every copy of
    // the sheets of two and four orders must print over the same box.
    const auto rectOf = [](const TSourceElement* e) { return QRect(e->p1(), e->p2()); };
    // a box's field, or one of its squares
    const auto isBox = [](const TSourceElement* e) {
        return (e->Kind() == TSourceKind::Field && e->SubSymbol.isEmpty()) || e->Kind() == TSourceKind::CheckBox;
    };
    test::FormUnderTest single = test::LoadEmbeddedForm(QStringLiteral("USP1_2"));
    ASSERT_TRUE(single.doc);
    // Keyed by number and not by text, so that the offset of a copy can be added. The squares of
    // one box insert the same caption again under the same key.
    QMap<int, QString> expected;
    for (int i = 0; i < single.doc->ElementList.Count(); ++i) {
        const TSourceElement* e = single.doc->ElementList[i];
        if (isBox(e) && e->p1().y() < 2870) // hidden boxes are parked under the content
            expected.insert(e->Symbol.toInt(), captionOf(*single.doc, e->Symbol).first);
    }
    // The expected captions come from a form and not from a table, so the count and one known
    // caption make sure that the loops below have the right thing to compare.
    ASSERT_EQ(expected.size(), 24);
    EXPECT_EQ(expected.value(1).toStdString(), "1. Nazwa organu podatkowego");

    // The form and the number of orders on its sheet. The single order is included, so its own
    // screen and print are compared too.
    for (const auto& [form, copies] : {std::pair{"USP1_2", 1}, std::pair{"USP5_2", 2}, std::pair{"USP4_2", 4}}) {
        SCOPED_TRACE(form);
        test::FormUnderTest t = test::LoadEmbeddedForm(QLatin1String(form));
        ASSERT_TRUE(t.doc);
        const QVector<PrintedText> printed = printedTexts(EmbeddedPrintDefinition(QLatin1String(form)));
        for (int copy = 0; copy < copies; ++copy)
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                // Copies are numbered in steps of 100: box 5 is 5 in the first copy and 305 in the
                // fourth.
                const QString symbol = QString::number(it.key() + 100 * copy);
                SCOPED_TRACE(symbol.toStdString());
                // Starts empty and grows by union, so a box made of squares is measured over all
                // of them. If it is still empty after the loop, the copy lacks the box.
                QRect box;
                for (int i = 0; i < t.doc->ElementList.Count(); ++i) {
                    const TSourceElement* e = t.doc->ElementList[i];
                    if (isBox(e) && e->Symbol == symbol)
                        box |= rectOf(e);
                }
                ASSERT_FALSE(box.isEmpty());
                // on screen: the caption's lines stand over the box, within its width
                const auto [caption, lines] = captionOf(*t.doc, symbol);
                EXPECT_EQ(caption.toStdString(), it.value().toStdString());
                for (const TSourceElement* e : lines) {
                    // For a box with its top at 500 and its left edge at 100, a line must end at y
                    // 500 or above, start at y 440 or below and start no further left than x 80.
                    EXPECT_LE(e->p2().y(), box.top());
                    EXPECT_GE(e->p1().y(), box.top() - 60);
                    EXPECT_GE(e->p1().x(), box.left() - 20);
                    EXPECT_LE(e->p1().x(), box.right());
                }
                // in print: the same lines on the form layer at the same place
                QStringList words;
                for (const TSourceElement* e : lines) {
                    // The print counts in 0.01 mm and the screen in 0.1 mm, so 123,45 on screen is
                    // 1230,450 in print.
                    const QRect at(e->p1() * 10, e->p2() * 10);
                    const auto hit = std::find_if(printed.begin(), printed.end(), [&](const PrintedText& p) {
                        // The differences in x and y are added and may reach 20, which is 0.2 mm:
                        // 12 and 8 pass, 15 and 8 do not. The place is needed because the same
                        // caption is printed once for each copy.
                        return p.text == e->Caption && (p.rect.topLeft() - at.topLeft()).manhattanLength() <= 20;
                    });
                    // Without a hit the lines below would dereference the end iterator.
                    ASSERT_NE(hit, printed.end()) << e->Caption.toStdString();
                    EXPECT_EQ(hit->layer.toStdString(), "bg");
                    words << hit->text;
                }
                EXPECT_EQ(words.join(u' ').toStdString(), it.value().toStdString());
            }
    }
}

TEST(PrintDefinitions, TheValidatorFindsAnUnboundBoxAndAPageWithoutItsSheet) {
    test::FormUnderTest t = test::LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    // One page of A4 size with an empty FIELDSDEF, so neither a sheet element nor a box is there
    // to be found.
    const QByteArray bare = "<root><FDEF SYMBOL=\"PIT37_20\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
                            "</PAGEDEF><FIELDSDEF/></GRAPHICS></FDEF></root>";
    const QStringList problems = test::CheckPrintDefinition(bare, *t.doc);
    // contains and not equality, since the other boxes of the form have no print element either
    // and add their own lines.
    EXPECT_TRUE(problems.contains(QStringLiteral("strona 1 nie ma elementu całego arkusza")));
    EXPECT_TRUE(problems.contains(QStringLiteral("pole 1 nie ma elementu na wydruku"))) << problems.join(u'\n').toStdString();
}

} // namespace

TEST(PrintDefinitions, BoxesThePaperFormDoesNotNumberShowAndPrintTheirWordingAlone) {
    // The program's own boxes past a form's last printed number keep their
    // number in saved files and the XML, but neither the page nor the print
    // shows it.
    struct Case {
        const char* form;
        const char* box;
        const char* caption;
    };
    // The captions are given without a number, and the comparison below is exact, so "335. " in
    // front of the first one would fail.
    const Case cases[] = {
        {"PIT36_20", "335", "Źródła przychodów, z których poniesiono straty"},
        {"PIT36_20", "351", "Nazwisko i pierwsze imię małżonka"},
        {"PIT36_20", "352", "Urząd skarbowy małżonka"},
        {"PIT37_20", "243", "Nazwisko i pierwsze imię małżonka"},
        {"PIT37_20", "244", "Urząd skarbowy małżonka"},
        {"P28_18", "440", "Nazwisko i imię małżonka"},
        {"P28_18", "441", "Urząd skarbowy małżonka"},
        {"P36L_10", "223", "Źródła strat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        test::FormUnderTest t = test::LoadEmbeddedForm(QLatin1String(c.form));
        ASSERT_TRUE(t.doc);
        const QString symbol = QLatin1String(c.box);
        bool field = false;
        // Makes sure that the box still exists as a field. Without it, finding no number on the
        // page would prove nothing.
        for (int i = 0; i < t.doc->ElementList.Count(); ++i)
            field = field || (t.doc->ElementList[i]->Kind() == TSourceKind::Field && t.doc->ElementList[i]->Symbol == symbol);
        ASSERT_TRUE(field);
        EXPECT_EQ(captionOf(*t.doc, symbol).first.toStdString(), c.caption);
        // The number is searched for with its point, the way captions print it, so the digits
        // alone in another text do not count.
        const QString number = symbol + u'.';
        for (int i = 0; i < t.doc->ElementList.Count(); ++i) {
            const TSourceElement* e = t.doc->ElementList[i];
            if (e->Kind() == TSourceKind::Text) {
                // Goes over the texts of all pages, not just the caption of this box.
                EXPECT_FALSE(e->Caption.contains(number)) << e->Caption.toStdString();
            }
        }
        const QVector<PrintedText> printed = printedTexts(EmbeddedPrintDefinition(QLatin1String(c.form)));
        // An empty list would let the search for the number pass without looking at a single text.
        ASSERT_FALSE(printed.isEmpty());
        bool wordingPrinted = false;
        for (const PrintedText& p : printed) {
            EXPECT_FALSE(p.text.contains(number)) << p.text.toStdString();
            // Looks for the first word of the caption, such as "Nazwisko", at the start of a
            // printed text, so a caption that the print breaks into several lines is found as
            // well.
            wordingPrinted = wordingPrinted || p.text.startsWith(QString::fromUtf8(c.caption).section(u' ', 0, 0));
        }
        EXPECT_TRUE(wordingPrinted);
    }
}
