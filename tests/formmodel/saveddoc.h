#pragma once
// A document of the saved-text fixture form (text boxes 5, 120 and 150
// with external symbol NAZWISKO, amount 45, check boxes 61/1..61/3, date
// 130, number 140, percentage 160 with one decimal) with a fixed "today"
// and a default-parameter register of its own. The definition comes in two
// texts, so that box 120 follows the bits box of group 61 in the field list
// (within one text the reader puts every field before the check boxes).
#include "boxtestdoc.h"
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/document/savedtext.h"

#include <QFile>

namespace orv::test {

inline QString savedFixture(const char* name) { return QStringLiteral(FIXTURE_DIR "/") + QString::fromUtf8(name); }

inline QByteArray readFixtureBytes(const char* name) {
    QFile f(savedFixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines of a text written with "\n" between them.
inline QStringList textLines(const char* utf8) { return QString::fromUtf8(utf8).split(u'\n'); }

struct SavedDoc {
    FixedClock clock{QDate(2015, 6, 15)};
    TDefFields defaults;
    TFormulData doc;
    SavedDoc() {
        doc.SetClock(&clock);
        doc.SetDefFields(&defaults);
        doc.AddFromFile(savedFixture("saved_form.dig"), 1);
        doc.AddFromFile(savedFixture("saved_form_more.dig"), 1);
    }
    TFormulField* box(const char* symbol, const char* sub = "") const {
        return doc.GetField_(QString::fromUtf8(symbol), QString::fromUtf8(sub));
    }
    int load(const QStringList& lines, bool add = false, bool clearFields = false, bool noDefault = false) {
        return doc.DataLoad(&lines, noDefault, clearFields, add);
    }
    int load(const char* utf8, bool add = false, bool clearFields = false) {
        return load(textLines(utf8), add, clearFields);
    }
    // As the document window saves a data file.
    QStringList save(bool withNull = false, bool sysValues = false, bool extSymbols = false, bool saveParams = true) {
        QStringList s;
        doc.DataSave(s, withNull, sysValues, extSymbols, saveParams);
        return s;
    }
    // The box lines only.
    QStringList boxLines(bool withNull = false, bool sysValues = false, bool extSymbols = false) {
        QStringList s = save(withNull, sysValues, extSymbols, true);
        return s.mid(s.indexOf(QStringLiteral("[FormulData]")) + 1);
    }
};

// Document errors as "kind:text" lines, for comparing whole lists.
inline QStringList errorLines(const TErrorList& err) {
    QStringList out;
    for (int i = 0; i < err.Count(); ++i)
        out << QString::number(int(err.Error(i))) + u':' + err.ErrorText(i);
    return out;
}

} // namespace orv::test
