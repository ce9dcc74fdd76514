// Renders a page of a form's print definition with values to PNG, headless:
//   renderprint [--page N] [--dpi DPI] [--set SYMBOL=TEXT]... SOURCE OUT.png
// SOURCE is an AFI2 file or the project symbol of an embedded definition.
#include "printdef/painter/printrender.h"
#include "resources/formdefinition.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

using namespace orv;

// Builds one text holding both the print definition and a block of field values, then parses it
// and renders a single page from the result. The definition is parsed twice: first alone, to learn
// its symbol and version, then with the data block inserted. The key "D" ties that block to the
// render call, so both places must use the same one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("page"), QStringLiteral("Numer strony."), QStringLiteral("n"), QStringLiteral("1")});
    p.addOption({QStringLiteral("dpi"), QStringLiteral("Rozdzielczość."), QStringLiteral("dpi"), QStringLiteral("300")});
    p.addOption({QStringLiteral("set"), QStringLiteral("Tekst pola: symbol=tekst."), QStringLiteral("box")});
    p.addPositionalArgument(QStringLiteral("source"), QStringLiteral("Definicja wydruku."));
    p.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Plik PNG."));
    p.process(app);
    QTextStream err(stderr);
    const QStringList args = p.positionalArguments();
    if (args.size() != 2) {
        err << "użycie: renderprint [--page N] [--dpi DPI] [--set SYMBOL=TEKST]... ŹRÓDŁO WYNIK.png\n";
        return 2;
    }
    // Embedded definitions are tried first, so a symbol that matches one hides a file of the same
    // name.
    QByteArray bytes = EmbeddedPrintDefinition(args[0]);
    if (bytes.isEmpty()) {
        QFile f(args[0]);
        // 64 MiB, or 67108864 bytes, checked before readAll so that a larger file is never loaded
        // into memory.
        constexpr qint64 kMax = 64 * 1024 * 1024;
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMax) {
            err << "Nie można odczytać definicji wydruku " << args[0] << "\n";
            return 1;
        }
        bytes = f.readAll();
    }
    QString text = QString::fromUtf8(bytes);
    afi2::TAFI2FormulDefinition probe;
    probe.LoadFromStrings(text);
    QList<std::pair<QString, QString>> values;
    for (const QString& s : p.values(QStringLiteral("set"))) {
        const qsizetype eq = s.indexOf(u'=');
        if (eq <= 0) {
            err << "Niepoprawne --set " << s << "\n";
            return 2;
        }
        values.push_back({s.left(eq), s.mid(eq + 1)});
    }
    // Searches backwards for the last closing tag, in either letter case, so that the values land
    // inside the root element, after its existing content.
    const qsizetype end = text.lastIndexOf(QStringLiteral("</root>"), -1, Qt::CaseInsensitive);
    if (end < 0) {
        err << "Definicja wydruku nie ma elementu root\n";
        return 1;
    }
    text.insert(end, afi2::DocumentDataText(QStringLiteral("D"), probe.Symbol(), probe.Version(), values));
    afi2::TAFI2Formuls set;
    set.LoadFromStrings(text);
    // Parse errors are printed but do not stop the run; only a null image does.
    for (const QString& e : set.ErrorsList())
        err << e << "\n";
    bool ok = false;
    const int page = p.value(QStringLiteral("page")).toInt(&ok);
    const int dpi = p.value(QStringLiteral("dpi")).toInt();
    // A page that is not a number skips rendering and ends in the same message as a page that
    // cannot be rendered.
    const QImage img = ok ? afi2::RenderPrintPage(set, QStringLiteral("D"), page, dpi) : QImage();
    if (img.isNull()) {
        err << "Brak strony " << p.value(QStringLiteral("page")) << "\n";
        return 1;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier PNG
    // intact.
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || !img.save(&out, "PNG") || !out.commit()) {
        err << "Nie można zapisać " << args[1] << "\n";
        return 1;
    }
    return 0;
}
