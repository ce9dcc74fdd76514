// Renders pages of a form to PNG without a display:
//   renderpage [--page N | --all] [--zoom PERCENT] [--aa LEVEL]
//              [--set SYMBOL=VALUE]... SOURCE OUT.png
// SOURCE is a DIG layout text, a definition container file or the name of
// an embedded container. With --all, OUT gets "_<page>" before ".png".
#include "formmodel/document/formuldata.h"
#include "pageview/definitionsource.h"
#include "pageview/pagerender.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

using namespace orv;

// Loads one form definition, writes the values given on the command line into it, and renders and
// saves the chosen pages one after another. A single TFormulData carries the state: it must be
// loaded before values are set, and the values must be set before rendering. Exit status 2 means a
// bad command line, 1 a failed load, a missing page or a failed save; pages saved before a failure
// stay on disk.
int main(int argc, char** argv) {
    // Must run before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A non-empty value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("page"), QStringLiteral("Numer strony."), QStringLiteral("n"), QStringLiteral("1")});
    p.addOption({QStringLiteral("all"), QStringLiteral("Wszystkie strony.")});
    p.addOption({QStringLiteral("zoom"), QStringLiteral("Powiększenie w procentach."), QStringLiteral("percent"),
                 QStringLiteral("100")});
    p.addOption({QStringLiteral("aa"), QStringLiteral("Poziom wygładzania 0..4."), QStringLiteral("level"),
                 QStringLiteral("2")});
    p.addOption({QStringLiteral("set"), QStringLiteral("Wartość pola: symbol=wartość."), QStringLiteral("box")});
    p.addPositionalArgument(QStringLiteral("source"), QStringLiteral("Definicja dokumentu."));
    p.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Plik PNG."));
    p.process(app);
    QTextStream err(stderr);
    const QStringList args = p.positionalArguments();
    if (args.size() != 2) {
        err << "Użycie: renderpage [opcje] DEFINICJA WYJŚCIE.png\n";
        return 2;
    }
    bool okPage = false, okZoom = false, okAa = false;
    const int page = p.value(QStringLiteral("page")).toInt(&okPage);
    const double zoom = p.value(QStringLiteral("zoom")).toDouble(&okZoom);
    const int aa = p.value(QStringLiteral("aa")).toInt(&okAa);
    // The page number is only checked for being an integer here; one outside the document shows up
    // later as a null image.
    if (!okPage || !okZoom || !okAa || zoom < 10 || zoom > 1000) {
        err << "Niewłaściwy numer strony, powiększenie lub poziom wygładzania.\n";
        return 2;
    }
    TFormulData data;
    QString error;
    if (!LoadPageSource(data, args[0], &error)) {
        err << error << "\n";
        return 1;
    }
    for (const QString& s : p.values(QStringLiteral("set"))) {
        const int eq = int(s.indexOf(u'='));
        // Rejects both a missing '=' (-1) and an empty symbol (0). The split is at the first '=',
        // so "A=b=c" gives A the value "b=c", and "A=" gives an empty value.
        if (eq <= 0) {
            err << "Niewłaściwe przypisanie pola: " << s << "\n";
            return 2;
        }
        QString symbol, sub;
        SplitLongSymbol(s.left(eq), symbol, sub);
        data.SetFieldValue(symbol, sub, s.mid(eq + 1));
    }
    QList<int> pages;
    if (p.isSet(QStringLiteral("all")))
        for (int i = 1; i <= data.PageCount(); ++i)
            pages.append(i);
    else
        pages.append(page);
    for (int n : pages) {
        const QImage img = RenderFormPage(data, n, zoom, aa);
        if (img.isNull()) {
            err << "Dokument nie ma strony " << n << ".\n";
            return 1;
        }
        QString out = args[1];
        // Testing the option as well as the count keeps the suffix for a one-page document under
        // --all. For page 3, "out/form.v2.png" becomes "out/form.v2_3.png", because
        // completeBaseName drops only the last extension.
        if (pages.size() > 1 || p.isSet(QStringLiteral("all"))) {
            const QFileInfo fi(out);
            out = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral("_%1.png").arg(n);
        }
        if (!img.save(out, "PNG")) {
            err << "Nie można zapisać pliku " << out << ".\n";
            return 1;
        }
    }
    return 0;
}
