/*
 * Validates a tax identifier typed in a form box and reports what is wrong with it as a message
 * through the calculator. The two general checks lead into checkId, which trims the box text,
 * settles whether it is a NIP or a PESEL and then runs the tests of that kind, while the plain
 * PESEL check takes a shorter path of its own. A box number of 0 stands for a box the form does
 * not have and switches off the test that needs it. The functions at the end hand the results of
 * the formatting routines back through reference parameters.
 */
#include "formmodel/engine/taxidcheck.h"

#include "formmodel/engine/calcidentifiers.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/rules/idformat.h"
#include "foundation/dates/daynumber.h"

namespace orv {

namespace {

// Lets a label be followed by more text with one blank between them: "podatnika" gets a blank,
// while "podatnika " and an empty label get none.
QString separatorAfter(const QString& label) {
    return !label.isEmpty() && !label.endsWith(u' ') ? QStringLiteral(" ") : QString();
}

// The test for 0 comes first, so the calculator is not asked about a box that does not exist.
bool marked(TPITFormulCalc* calc, int box) { return box != 0 && calc->Tak(box, {1}); }

// A filled birth box whose date is not the one the (valid) PESEL carries.
bool birthDiffers(TPITFormulCalc* calc, int birthBox, const QString& pesel, const TIdentifierRules& rules) {
    // An empty birth box counts as no difference, so the date is read only once the box is known
    // to hold text. The PESEL must have passed IsPESEL before this is called.
    return birthBox != 0 && !calc->GetTekst(birthBox).isEmpty() &&
           dateFromDayNumber(calc->GetDataCzas(birthBox)) != rules.PESELBirthDate(pesel);
}

void checkId(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required, int kind,
             int nipMarkBox, int peselMarkBox) {
    if (!calc || idBox == 0)
        return;
    const TIdentifierRules rules = IdentifierRules();
    const QString raw = calc->GetTekst(idBox);
    const QString text = raw.trimmed();
    // The box is written back only when trimming changed something, so the text tested below is
    // also the text the box holds.
    if (text != raw)
        calc->SetTekst(idBox, text);
    const QString sep = separatorAfter(label);
    const QString pos = calc->NrPolaTx(idBox);
    if (text.isEmpty()) {
        // An empty box is an error only if it is required, error checking is on and the two marks
        // are not both set. One mark alone does not excuse it, and with mark boxes of 0 the excuse
        // cannot apply.
        if (required && calc->SprawdzanieBledow() &&
            !(nipMarkBox != 0 && peselMarkBox != 0 && marked(calc, nipMarkBox) && marked(calc, peselMarkBox)))
            calc->Blad0(QStringLiteral("W poz.") + pos + QStringLiteral(" nie wpisano identyfikatora podatkowego") +
                        sep + label + u'.');
        return;
    }
    // After this step 2 means NIP and 3 means PESEL; any other result falls through to the
    // branches for unrecognised text.
    if (kind == 1)
        kind = rules.RecognizeKind(text);
    if (kind == 2) {
        // A NIP has 10 digits, or 13 characters when written with separators, so a failure at
        // those lengths is put down to the check digit. A text of 9 characters is reported as
        // plainly invalid.
        if (!rules.IsNIP(text))
            calc->Blad0(QStringLiteral("W poz.") + pos + QStringLiteral(" identyfikator podatkowy NIP ") + label + sep +
                        (text.size() == 10 || text.size() == 13 ? QStringLiteral("zawiera nieprawidłową cyfrę kontrolną.")
                                                                : QStringLiteral("jest nieprawidłowy.")));
        if (marked(calc, nipMarkBox)) {
            calc->Blad0(QStringLiteral("Przekreślono napis \"NIP\" chociaż w poz.") + pos +
                        QStringLiteral(" wpisano identyfikator NIP."));
            calc->SetNumerPolaOstBledu(nipMarkBox);
        }
    } else if (kind == 3) {
        const QString begin = QStringLiteral("W poz.") + pos + QStringLiteral(" numer PESEL ") + label + sep;
        // The tests run from length to check digit to birth date and stop at the first failure,
        // because a birth date can be compared only with a valid PESEL.
        if (text.size() != 11) {
            calc->Blad0(begin + QStringLiteral("jest nieprawidłowy."));
        } else if (!rules.IsPESEL(text)) {
            calc->Blad0(begin + QStringLiteral("zawiera nieprawidłową cyfrę kontrolną."));
        } else if (birthDiffers(calc, birthBox, text, rules)) {
            calc->Blad0(QStringLiteral("Data urodzenia ") + label + sep + QStringLiteral("(poz.") +
                        calc->NrPolaTx(birthBox) + QStringLiteral(") i numer PESEL (poz.") + pos +
                        QStringLiteral(") są niezgodne."));
        }
        // This stands outside the chain above, so a struck-out "PESEL" caption is reported even
        // when the number itself is invalid.
        if (marked(calc, peselMarkBox)) {
            calc->Blad0(QStringLiteral("Przekreślono napis \"PESEL\" chociaż w poz.") + pos +
                        QStringLiteral(" wpisano PESEL."));
            calc->SetNumerPolaOstBledu(peselMarkBox);
        }
    } else if (!text.contains(u';')) {
        calc->Blad0(QStringLiteral("Identyfikator podatkowy ") + label + sep + QStringLiteral("wpisany w poz.") + pos +
                    QStringLiteral(" nie został rozpoznany jako NIP lub numer PESEL."));
    } else {
        // Text with a semicolon is taken as a list, and a message is given only when its first two
        // parts both have the shape of a NIP or PESEL. The parts are not trimmed, and a third one
        // is not looked at.
        const QStringList parts = text.split(u';');
        auto idShape = [&](const QString& p) { return rules.RecognizeKind(p) >= 2; };
        if (parts.size() >= 2 && idShape(parts[0]) && idShape(parts[1]))
            calc->Blad1(QStringLiteral("W poz.") + pos + QStringLiteral(" należy usunąć numer NIP lub PESEL."));
    }
}

// The kinds of the formatting routines are bytes; any other number is
// "any other kind".
uint8_t formatKind(int kind) { return kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : 255; }

} // namespace

// Passing 0 for both mark boxes turns off the messages about struck-out captions.
void CheckTaxIdField(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required, int kind) {
    checkId(calc, idBox, birthBox, label, required, kind, 0, 0);
}

// The kind is fixed at 1, so the shape of the text decides which of the two marks contradicts it.
void CheckTaxIdFieldWithMarks(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required,
                              int nipMarkBox, int peselMarkBox) {
    checkId(calc, idBox, birthBox, label, required, 1, nipMarkBox, peselMarkBox);
}

// Unlike checkId, this neither trims the text nor reports an empty box.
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
        return;
    }
    if (birthDiffers(calc, birthBox, text, rules))
        calc->Blad0(QStringLiteral("Data urodzenia ") + label + sep + QStringLiteral("(poz.") + calc->NrPolaTx(birthBox) +
                    QStringLiteral(") i numer PESEL (poz.") + calc->NrPolaTx(peselBox) +
                    QStringLiteral(") są niezgodne."));
}

void PESELBirthDateText(const QString& text, const QString& format, QString& result) {
    result = orv::PESELBirthDateText(text, format);
}

// Kinds outside 0 to 255 reach the formatter as 255, so -1 and 300 are treated alike. The result
// is assigned even when the status is 1.
void FormatNIPText(const QString& text, int& status, int kind, QString& result) {
    bool ok = true;
    result = orv::FormatNIPText(text, formatKind(kind), &ok);
    status = ok ? 0 : 1;
}

void FormatNIP(const QString& text, int kind, QString& result) {
    result = orv::FormatNIP(text, formatKind(kind));
}

void StripIdSeparators(const QString& text, int& status, QString& result) {
    status = 0;
    result = orv::StripIdSeparators(text);
}

} // namespace orv
