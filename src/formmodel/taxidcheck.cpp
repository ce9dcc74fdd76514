/*
 * Checks tax identifiers and PESEL numbers in the boxes of a form and formats them as text. Two of
 * the public checks run through checkId, which trims the box, settles the kind of identifier and
 * reports errors through the form's calculator; CheckPESELField is a simpler check of its own. The
 * formatting functions touch no form and write their answer to a result parameter. The validity
 * rules come from IdentifierRules, fetched anew by each call that needs them.
 */
#include "formmodel/taxidcheck.h"

#include "formmodel/calcidentifiers.h"
#include "formmodel/formulcalc.h"
#include "foundation/daynumber.h"

namespace orv {

namespace {

// Gives the blank that parts a label from the next word. An empty label gets none, so the message
// has no double blank.
QString separatorAfter(const QString& label) {
    return !label.isEmpty() && !label.endsWith(u' ') ? QStringLiteral(" ") : QString();
}

// Box 0 means the form has no such mark, so the calculator is not asked about it.
bool marked(TPITFormulCalc* calc, int box) { return box != 0 && calc->Tak(box, {1}); }

// Kind 1 lets the rules recognise the text, 2 demands a NIP and 3 a PESEL; whatever else is left
// after recognition goes to the branch for unrecognised text. Without a calculator or an
// identifier box nothing is checked.
void checkId(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required, int kind,
             int nipMarkBox, int peselMarkBox) {
    if (!calc || idBox == 0)
        return;
    const TIdentifierRules rules = IdentifierRules();
    const QString raw = calc->GetTekst(idBox);
    const QString text = raw.trimmed();
    // The box is written only when trimming changed something.
    if (text != raw)
        calc->SetTekst(idBox, text);
    const QString sep = separatorAfter(label);
    const QString pos = calc->NrPolaTx(idBox);
    if (text.isEmpty()) {
        // A missing identifier is an error only while error checking is on. It is excused when
        // both marks exist and both are set; a form with one mark box or none never gets that
        // excuse.
        if (required && calc->SprawdzanieBledow() &&
            !(nipMarkBox != 0 && peselMarkBox != 0 && marked(calc, nipMarkBox) && marked(calc, peselMarkBox)))
            calc->Blad0(QStringLiteral("W poz.") + pos + QStringLiteral(" nie wpisano identyfikatora podatkowego") +
                        sep + label + u'.');
        return;
    }
    if (kind == 1)
        kind = rules.RecognizeKind(text);
    if (kind == 2) {
        // Length selects the message: 10 characters, or 13 as in 123-456-78-90, are blamed on the
        // check digit, other lengths on the number as a whole.
        if (!rules.IsNIP(text))
            calc->Blad0(QStringLiteral("W poz.") + pos + QStringLiteral(" identyfikator podatkowy NIP ") + label + sep +
                        (text.size() == 10 || text.size() == 13 ? QStringLiteral("zawiera nieprawidłową cyfrę kontrolną.")
                                                                : QStringLiteral("jest nieprawidłowy.")));
        // A struck-out "NIP" contradicts an entered NIP. This is tested even when the number
        // itself was just reported, so one box can yield two errors.
        if (marked(calc, nipMarkBox)) {
            calc->Blad0(QStringLiteral("Przekreślono napis \"NIP\" chociaż w poz.") + pos +
                        QStringLiteral(" wpisano identyfikator NIP."));
            calc->SetNumerPolaOstBledu(nipMarkBox);
        }
    } else if (kind == 3) {
        const QString begin = QStringLiteral("W poz.") + pos + QStringLiteral(" numer PESEL ") + label + sep;
        if (text.size() != 11) {
            calc->Blad0(begin + QStringLiteral("jest nieprawidłowy."));
        } else if (!rules.IsPESEL(text)) {
            // With the length already known to be 11, a refusal is put down to the check digit.
            // The birth date is compared only for a valid number and a filled birth box.
            calc->Blad0(begin + QStringLiteral("zawiera nieprawidłową cyfrę kontrolną."));
        } else if (birthBox != 0 && !calc->GetTekst(birthBox).isEmpty() &&
                   dateFromDayNumber(calc->GetDataCzas(birthBox)) != rules.PESELBirthDate(text)) {
            calc->Blad0(QStringLiteral("Data urodzenia ") + label + sep + QStringLiteral("(poz.") +
                        calc->NrPolaTx(birthBox) + QStringLiteral(") i numer PESEL (poz.") + pos +
                        QStringLiteral(") są niezgodne."));
        }
        if (marked(calc, peselMarkBox)) {
            calc->Blad0(QStringLiteral("Przekreślono napis \"PESEL\" chociaż w poz.") + pos +
                        QStringLiteral(" wpisano PESEL."));
            calc->SetNumerPolaOstBledu(peselMarkBox);
        }
    } else if (!text.contains(u';')) {
        calc->Blad0(QStringLiteral("Identyfikator podatkowy ") + label + sep + QStringLiteral("wpisany w poz.") + pos +
                    QStringLiteral(" nie został rozpoznany jako NIP lub numer PESEL."));
    } else {
        // Text with a semicolon is reported, through Blad1, only when its first two parts both
        // look like a NIP or PESEL. Other text with a semicolon passes without a message.
        const QStringList parts = text.split(u';');
        auto idShape = [&](const QString& p) { return rules.RecognizeKind(p) >= 2; };
        if (parts.size() >= 2 && idShape(parts[0]) && idShape(parts[1]))
            calc->Blad1(QStringLiteral("W poz.") + pos + QStringLiteral(" należy usunąć numer NIP lub PESEL."));
    }
}

// Places count digits in the text without dashes, in ascending order; inserted shifts them by the
// dashes already set. With {3, 6, 8}, 1234567890 gets dashes at 3, 7 and 10 and becomes
// 123-456-78-90. A place at or beyond the end is skipped, so 123 gets no trailing dash.
QString withDashes(const QString& digits, std::initializer_list<int> places) {
    QString out = digits;
    int inserted = 0;
    for (int at : places)
        if (at + inserted < out.size())
            out.insert(at + inserted++, u'-');
    return out;
}

} // namespace

// Passing 0 for both mark boxes turns the struck-out checks off.
void CheckTaxIdField(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required, int kind) {
    checkId(calc, idBox, birthBox, label, required, kind, 0, 0);
}

// The kind is fixed at 1, since either identifier may be entered and the marks are compared with
// the one recognised.
void CheckTaxIdFieldWithMarks(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required,
                              int nipMarkBox, int peselMarkBox) {
    checkId(calc, idBox, birthBox, label, required, 1, nipMarkBox, peselMarkBox);
}

// Unlike checkId, this takes the text untrimmed, accepts an empty box silently and has one message
// for both a wrong length and a wrong check digit.
void CheckPESELField(TPITFormulCalc* calc, int peselBox, int birthBox, const QString& label, int) {
    if (!calc || peselBox == 0)
        return;
    const TIdentifierRules rules = IdentifierRules();
    const QString text = calc->GetTekst(peselBox);
    if (text.isEmpty())
        return;
    const QString sep = separatorAfter(label);
    if (!rules.IsPESEL(text)) {
        calc->Blad0(QStringLiteral("Numer PESEL ") + label + sep + QStringLiteral("w poz.") + calc->NrPolaTx(peselBox) +
                    QStringLiteral(" jest nieprawidłowy."));
        // A rejected number yields no birth date worth comparing, so only one error is reported.
        return;
    }
    if (birthBox != 0 && !calc->GetTekst(birthBox).isEmpty() &&
        dateFromDayNumber(calc->GetDataCzas(birthBox)) != rules.PESELBirthDate(text))
        calc->Blad0(QStringLiteral("Data urodzenia ") + label + sep + QStringLiteral("(poz.") + calc->NrPolaTx(birthBox) +
                    QStringLiteral(") i numer PESEL (poz.") + calc->NrPolaTx(peselBox) +
                    QStringLiteral(") są niezgodne."));
}

void PESELBirthDateText(const QString& text, const QString& format, QString& result) {
    const QDate d = IdentifierRules().PESELBirthDate(text);
    QString f = format;
    // Qt reads "mm" as minutes and "MM" as the month. With the next step "dd/mm/yyyy" becomes
    // "dd-MM-yyyy".
    f.replace(QLatin1String("mm"), QLatin1String("MM"));
    f.replace(u'/', u'-');
    // A text that gives no valid birth date clears the result.
    result = d.isValid() ? d.toString(f) : QString();
}

// The kind selects the output form. Kinds 0 and 10 leave status as the caller set it; the others
// hand it to FormatujTekst.
void FormatNIPText(const QString& text, int& status, int kind, QString& result) {
    const TIdentifierRules rules = IdentifierRules();
    switch (kind) {
    case 0:
        result = text.trimmed();
        result.remove(u'-');
        return;
    // Keeps only A-Z and 0-9 after upper-casing. Up to 10 characters are returned as they are; in
    // a longer text the first two stay, as a country prefix would, and the rest is reduced to
    // digits: "pl 12345678x90" gives PL1234567890.
    case 10: {
        QString kept;
        for (QChar c : text.toUpper())
            if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
                kept += c;
        if (kept.size() <= 10) {
            result = kept;
            return;
        }
        result = kept.left(2);
        for (QChar c : kept.mid(2))
            if (c.isDigit())
                result += c;
        return;
    }
    // Both kinds group ten digits, 1 as 123-456-78-90 and 2 as 123-45-67-890.
    case 1:
    case 2: {
        const QString digits = rules.FormatujTekst(text, 1, status);
        result = digits.isEmpty() ? digits : kind == 1 ? withDashes(digits, {3, 6, 8}) : withDashes(digits, {3, 5, 7});
        return;
    }
    default:
        result = rules.FormatujTekst(text, 1, status);
    }
}

// For callers that do not need the status, which is dropped here.
void FormatNIP(const QString& text, int kind, QString& result) {
    int status = 0;
    FormatNIPText(text, status, kind, result);
}

void StripIdSeparators(const QString& text, int& status, QString& result) {
    result = IdentifierRules().FormatujTekst(text, 5, status);
}

} // namespace orv
