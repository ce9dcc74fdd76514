#include "foundation_ui/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <iterator>

namespace orv {

namespace {

// Texts of the standard buttons and dialogs, for when the system's
// catalogue is not installed or has no entry.
struct Word {
    const char* context;
    const char* source;
    const char* polish;
};
constexpr Word kWords[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "&Yes", "&Tak"},
    {"QPlatformTheme", "Yes to &All", "Tak dla &wszystkich"},
    {"QPlatformTheme", "&No", "&Nie"},
    {"QPlatformTheme", "N&o to All", "Ni&e dla wszystkich"},
    {"QPlatformTheme", "Cancel", "Anuluj"},
    {"QPlatformTheme", "Close", "Zamknij"},
    {"QPlatformTheme", "Save", "Zapisz"},
    {"QPlatformTheme", "Open", "Otwórz"},
    {"QPlatformTheme", "Apply", "Zastosuj"},
    {"QPlatformTheme", "Help", "Pomoc"},
    {"QPlatformTheme", "Abort", "Przerwij"},
    {"QPlatformTheme", "Retry", "Ponów"},
    {"QPlatformTheme", "Ignore", "Ignoruj"},
    {"QPlatformTheme", "Discard", "Odrzuć"},
    {"QPlatformTheme", "Don't Save", "Nie zapisuj"},
    {"QPlatformTheme", "Reset", "Przywróć"},
    {"QPlatformTheme", "Restore Defaults", "Przywróć domyślne"},
    {"QMessageBox", "Show Details...", "Pokaż szczegóły..."},
    {"QMessageBox", "Hide Details...", "Ukryj szczegóły..."},
};

class OwnWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (!context || !source)
            return {};
        for (const Word& w : kWords)
            if (qstrcmp(w.context, context) == 0 && qstrcmp(w.source, source) == 0)
                return QString::fromUtf8(w.polish);
        return {};
    }
};

} // namespace

bool InstallPolishTranslations(QCoreApplication& app)
{
    // Translators installed later are asked first: the system's catalogue
    // goes in after the program's words and wins where it has an entry.
    app.installTranslator(new OwnWords(&app));
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    app.installTranslator(qt);
    return true;
}

} // namespace orv
