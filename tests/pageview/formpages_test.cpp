// Every page of every embedded form edition renders; the PIT-37 pages are
// also written as PNG files (empty and filled) beside the test run, for a
// person to look at.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/layout/sourceelement.h"
#include "pageview/definitionsource.h"
#include "pageview/formullabel.h"
#include "pageview/formulpanel.h"
#include "pageview/pagerender.h"
#include "screenpage.h"
#include "testdoc.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <random>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QStringList embeddedForms() {
    QStringList names;
    QDirIterator it(QStringLiteral(":/forms"), QDir::Files);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        if (!name.endsWith(QStringLiteral("_AFI2"), Qt::CaseInsensitive)) // print definitions are not pages
            names.append(name);
    }
    names.sort();
    return names;
}

QString outDir() {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("pages"));
    QDir().mkpath(dir);
    return dir;
}

int inkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST(FormPages, EveryPageOfTheEmbeddedFormsRenders) {
    const QStringList forms = embeddedForms();
    if (forms.isEmpty())
        GTEST_SKIP() << "no embedded form definitions in this build";
    for (const QString& name : forms) {
        TFormulData data;
        QString error;
        ASSERT_TRUE(LoadPageSource(data, name, &error)) << name.toStdString() << ": " << error.toStdString();
        ASSERT_GT(data.PageCount(), 0) << name.toStdString();
        for (int page = 1; page <= data.PageCount(); ++page) {
            const QImage img = RenderFormPage(data, page, 100, 2);
            ASSERT_FALSE(img.isNull()) << name.toStdString() << " page " << page;
            EXPECT_EQ(img.width(), 795) << name.toStdString(); // A4 at 96 dpi
            EXPECT_GT(inkPixels(img), 500) << name.toStdString() << " page " << page;
            EXPECT_TRUE(img.save(QStringLiteral("%1/%2_%3.png").arg(outDir(), name).arg(page)));
        }
    }
}

// Each typed value is drawn inside its own box: every pixel that the
// values change lies in the rectangle of a filled box, and every filled
// box on the page has changed pixels of its own.
TEST(FormPages, FilledPit37ShowsEachValueInItsBox) {
    TFormulData data;
    QString error;
    if (!LoadPageSource(data, QStringLiteral("PIT37_20"), &error))
        GTEST_SKIP() << "PIT-37 is not embedded in this build";
    const QImage empty = RenderFormPage(data, 1, 100, 2);
    ASSERT_TRUE(empty.save(outDir() + QStringLiteral("/PIT37_20_empty_1.png")));
    const struct {
        const char* box;
        const char* sub;
        const char* value;
    } values[] = {
        {"1", "", "1234567890"}, {"9", "", "Urząd Skarbowy Warszawa-Mokotów"}, {"11", "", "KOWALSKI"},
        {"12", "", "JAN"}, {"13", "", "15-03-1975"}, {"14", "", "POLSKA"}, {"15", "", "MAZOWIECKIE"},
        {"16", "", "WARSZAWA"}, {"17", "", "WARSZAWA"}, {"18", "", "PUŁAWSKA"}, {"19", "", "12"}, {"20", "", "5"},
        {"21", "", "WARSZAWA"}, {"22", "", "02-515"}, {"23", "", "WARSZAWA"}, {"37", "", "52000,00"},
        {"38", "", "1335,00"}, {"39", "", "50665,00"}, {"41", "", "5100,00"}, {"59", "", "52000,00"},
        {"60", "", "1335,00"}, {"61", "", "50665,00"}, {"63", "", "5100,00"},
        {"6", "1", ""}, {"10", "1", ""}, // individual filing, a first return
    };
    QVector<TFormulField*> filled;
    for (const auto& v : values) {
        TFormulField* f = data.FieldList.FieldBySymbol(QString::fromLatin1(v.box), QString::fromLatin1(v.sub), true);
        ASSERT_NE(f, nullptr) << v.box;
        if (*v.sub)
            f->SetAsBoolean(true);
        else
            f->SetValue(QString::fromUtf8(v.value));
        filled << f;
    }
    // The panel as RenderFormPage sets it up, kept to ask where each box lies.
    test::ScreenPage page(data, 1, 96);
    const QImage image = page.panel.RenderToImage();
    ASSERT_EQ(image.size(), empty.size());
    ASSERT_TRUE(image.save(outDir() + QStringLiteral("/PIT37_20_filled_1.png")));
    for (int p = 2; p <= data.PageCount(); ++p)
        EXPECT_TRUE(RenderFormPage(data, p, 100, 2).save(outDir() + QStringLiteral("/PIT37_20_filled_%1.png").arg(p)));

    QVector<QRect> boxes;
    int onPage = 0;
    for (TFormulField* f : filled) {
        ASSERT_NE(f->Source(), nullptr) << f->LongSymbol().toStdString();
        QRect r;
        if (f->Source()->PageNum != 1 || !page.panel.GetElementRect(f->Source(), r)) {
            boxes << QRect();
            continue;
        }
        ++onPage;
        // A label's text and a tick may reach the frame drawn around the
        // element, a few pixels out; neighbouring boxes lie further apart.
        boxes << r.adjusted(-4, -4, 4, 4);
    }
    EXPECT_GE(onPage, 20) << "most of the values are boxes of page 1";
    QVector<int> changedIn(boxes.size(), 0);
    int outside = 0;
    QRect outsideBounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qGray(image.pixel(x, y)) - qGray(empty.pixel(x, y))) < 64)
                continue;
            bool inBox = false;
            for (int i = 0; i < boxes.size(); ++i)
                if (boxes[i].contains(x, y)) {
                    ++changedIn[i];
                    inBox = true;
                }
            if (!inBox) {
                ++outside;
                outsideBounds |= QRect(x, y, 1, 1);
            }
        }
    EXPECT_EQ(outside, 0) << "changed pixels outside every filled box, within " << outsideBounds.x() << ","
                          << outsideBounds.y() << " " << outsideBounds.width() << "x" << outsideBounds.height();
    for (int i = 0; i < filled.size(); ++i) {
        if (boxes[i].isNull())
            continue;
        EXPECT_GT(changedIn[i], 5) << "box " << filled[i]->LongSymbol().toStdString() << " shows nothing in "
                                       << boxes[i].x() << "," << boxes[i].y() << " " << boxes[i].width() << "x"
                                       << boxes[i].height();
    }
}

namespace {

// The bounding box of the pixels that differ between two images.
QRect changedPixels(const QImage& a, const QImage& b) {
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(FormPages, MarkedStrikeOutBoxesStrikeThePrintedWords) {
    struct Form {
        const char* name;
        const char* marks[4]; // NIP and PESEL of box 1, then of box 2
    };
    const Form forms[] = {{"PIT37_20", {"201", "202", "203", "204"}}, {"PITO_20", {"201", "202", "203", "204"}},
                          {"PITD_24", {"101", "102", "103", "104"}},  {"PIT2K_8", {"101", "102", "103", "104"}},
                          {"PITUZ_1", {"101", "102", "103", "104"}},
                          {"PIT36_20", {"411", "412", "413", "414"}}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        TFormulData data;
        QString error;
        ASSERT_TRUE(LoadPageSource(data, QString::fromLatin1(form.name), &error)) << error.toStdString();
        const QImage plain = RenderFormPage(data, 1, 100, 2);
        QRect struck[4];
        for (int i = 0; i < 4; ++i) {
            const QString box = QString::fromLatin1(form.marks[i]);
            data.SetFieldValue(box, QString(), QStringLiteral("01"));
            const QImage marked = RenderFormPage(data, 1, 100, 2);
            data.SetFieldValue(box, QString(), QString());
            struck[i] = changedPixels(plain, marked);
            ASSERT_FALSE(struck[i].isEmpty()) << form.marks[i];
            // a stroke through a word: wide, low, near the top of the page
            EXPECT_GT(struck[i].width(), 3 * struck[i].height()) << form.marks[i];
            EXPECT_LT(struck[i].bottom(), 120) << form.marks[i];
            if (QString::fromLatin1(form.name) == u"PIT37_20") {
                EXPECT_TRUE(marked.save(outDir() + QStringLiteral("/PIT37_20_struck_%1.png").arg(box)));
            }
        }
        // "NIP" before "numer PESEL"; the spouse's words right of the taxpayer's
        EXPECT_LT(struck[0].right(), struck[1].left());
        EXPECT_LT(struck[2].right(), struck[3].left());
        EXPECT_LT(struck[1].right(), struck[2].left());
        // unmarked again: the page as it was
        EXPECT_TRUE(changedPixels(plain, RenderFormPage(data, 1, 100, 2)).isEmpty());
    }
}

namespace {

// What the page shows of each element: whether its piece and frame are
// shown and, for a text, its caption.
QStringList shownState(TFormulPanel& panel) {
    QStringList out;
    for (const auto& e : panel.Elements()) {
        QString s = QString::number(e->Control() ? int(e->Control()->Visible) : -1);
        if (const TDrawnControl* frame = e->ControlFrameControl())
            s += frame->Visible ? u'f' : u'-';
        if (const auto* t = dynamic_cast<const TLabelForFormulLabel*>(e->Control()))
            s += t->Caption();
        out << s;
    }
    return out;
}

} // namespace

// Taking the values in visits only what follows the document; every
// element given the values itself must show nothing else.
TEST(FormPages, TakingValuesInLeavesNoElementBehind) {
    std::mt19937 random(20140101);
    int conditional = 0;
    for (const QString& name : embeddedForms()) {
        TFormulData data;
        QString error;
        ASSERT_TRUE(LoadPageSource(data, name, &error)) << name.toStdString() << ": " << error.toStdString();
        for (int page = 1; page <= data.PageCount(); ++page) {
            test::ScreenPage screen(data, page, 96);
            for (const auto& e : screen.panel.Elements())
                conditional += e->Source && !e->Source->FieldConditionSymbol.isEmpty();
            for (int round = 0; round < 2; ++round) {
                for (const auto& f : data.FieldList) {
                    switch (random() % 4) {
                    case 0: f->SetValue(QString()); break;
                    case 1: f->SetAsBoolean(true); break;
                    case 2: f->SetValue(QStringLiteral("1234,50")); break;
                    default: f->SetValue(QStringLiteral("x")); break;
                    }
                }
                screen.panel.UpdateFieldValue(&data.FieldList);
                const QStringList taken = shownState(screen.panel);
                for (const auto& e : screen.panel.Elements())
                    e->UpdateData(&data.FieldList);
                EXPECT_EQ(shownState(screen.panel), taken) << name.toStdString() << " page " << page;
            }
        }
    }
    EXPECT_GT(conditional, 0); // some element is shown by a condition
}
