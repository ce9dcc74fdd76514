#pragma once
// The send history a return carries in its box "eDeklaracje_Status" (and
// the last accepted production reference number in box "600"), so it
// travels with the data file. What is stored of a send is the declaration
// as shown, never the taxpayer's authorising data.
#include <QString>
#include <QVector>

namespace orv {

class TFormulData;

struct THistoryRecord {
    bool TEST = false;
    double DataCzas = 0;      // day number with the time as fraction
    QString Identyfikator;
    int StatusNo = 0;
    QString StatusTx;
    QString XML;
    QString Uzasadnienie;
    int CzyKorekta = -1;      // 1 correction, 0 not, -1 not recorded
    QString UPO;
};

struct THistory {
    QVector<THistoryRecord> records;
    // False when the box held something that does not decode: the records
    // read so far are shown, and the box is not written over.
    bool intact = true;
};

inline const QString kHistoryBox = QStringLiteral("eDeklaracje_Status");
inline const QString kLastAcceptedBox = QStringLiteral("600");

// " 4.20000000000000E+0004": the date-time as the history writes it.
QString HistoryTimeText(double v);
QString HistoryRecordText(const THistoryRecord& r);
QString EncodeHistory(const QVector<THistoryRecord>& records);
THistory DecodeHistory(const QString& boxText);

THistory LoadHistory(const TFormulData& ret);
// False (and nothing written) when the stored history did not decode.
bool WriteHistory(TFormulData& ret, const THistory& history);

// The declaration without its authorising-data block.
QString WithoutAuthorisingData(const QString& xml);

// A text of the engine (a status description, an answer) with the five
// markup characters' entities and character references decoded once.
QString DecodeEngineText(const QString& text);
// The date-time of a record as the user reads it ("29-04-2015 13:45:07").
QString HistoryTimeShown(double v);
// The record's summary in the report after a status was read.
QStringList HistorySummaryLines(const THistoryRecord& r, bool test);

// Report lines of a record ("Więcej informacji").
QString HistoryDetailsHtml(const THistoryRecord& r);

} // namespace orv
