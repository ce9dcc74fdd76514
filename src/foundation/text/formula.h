#pragma once
// A number text read once and cached, for editors that commit what the
// user typed. Callers normalise the text first: no blanks or thousands
// separators, "." as the decimal point.
#include <QFlags>
#include <QString>

namespace orv {

enum TFormulaState { fs_calculated = 0x1 };
using TFormulaStates = QFlags<TFormulaState>;

class TFormula {
public:
    const QString& Formula() const { return FFormula; }
    // A different text drops the cached value.
    void SetFormula(const QString& Value);

    // 0 for an empty text. Otherwise the trimmed text read as a decimal
    // number (sign, digits, "." and fraction, exponent after "E"); a text
    // that is not such a number as a whole, or out of range, gives 0 with
    // Err 1. Never throws.
    long double ResultValue();
    int Err() const { return FErr; }
    TFormulaStates State() const { return FState; }

private:
    QString FFormula;
    long double FResultValue = 0;
    int FErr = 0;
    TFormulaStates FState;
};

// The number grammar of TFormula on a text already trimmed; false when the
// text is not a number or leaves the range of long double.
bool ReadPlainNumber(QStringView text, long double& value);

// Trims characters up to and including the blank, as the platform's Trim.
QStringView TrimControls(QStringView text);

} // namespace orv

Q_DECLARE_OPERATORS_FOR_FLAGS(orv::TFormulaStates)
