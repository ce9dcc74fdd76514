#pragma once
// The header line of a block of a form definition container:
// ".DIG_V_1.0.0#U=1#D=2015-01-22#S=PIT37_20##". The kind is its first five
// characters, the format version follows them, then "#"-separated
// name=value fields up to "##".
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <memory>

namespace orv {

enum TDefBlockKind { dbk_Unknown = 0, dbk_Info = 1, dbk_Layout = 2, dbk_Daf = 3, dbk_Script = 4, dbk_HelpArchive = 5,
                     dbk_HelpPage = 6 };

// The format version the program reads.
inline constexpr char kDefinitionFormatVersion[] = "V_1.0.0";

struct TDefBlockHeader {
    TDefBlockKind kind = dbk_Unknown;
    bool complete = false;   // "##" was found
    QString version;         // "V_1.0.0"
    QHash<QString, QString> fields; // names in upper case
    qsizetype contentStart = 0;     // after the header's line feed (0 for an unknown kind)
    QString field(const char* name) const { return fields.value(QString::fromLatin1(name)); }
};

// Only the first 255 bytes are looked at, as 8-bit text.
TDefBlockHeader ParseDefBlockHeader(const QByteArray& block);

// One block of a definition container as read (a set opens the same
// definition for many documents).
struct TDefinitionBlock {
    QByteArray data;
    QByteArray id;
    bool damaged = false; // the container reported an error for it
    TDefBlockHeader header;
    // The DIG text of a layout block, decoded when first asked for: a
    // layout that documents already hold is not decoded again.
    const QStringList& layoutLines() const;

private:
    mutable QStringList m_layoutLines;
    mutable bool m_decoded = false;
};
using TDefinitionBlocks = QVector<TDefinitionBlock>;

// A definition read for one opening of a set: its blocks and, by layout
// block, the elements read from that block's text for its first document.
struct TDefinitionReading {
    TDefinitionBlocks blocks;
    std::map<const TDefinitionBlock*, std::unique_ptr<class TSourceElementList>> layouts;
    ~TDefinitionReading();
};

// Every readable block, in order.
TDefinitionBlocks ReadDefinitionBlocks(class TF3IFile& container);

// A text block's lines (by its byte-order mark, else code page 1250).
QStringList BlockTextLines(QByteArrayView bytes);

// 0 known, 1 newer than the program knows, -1 unreadable.
int CheckDefVersion(const QString& version);
// "yyyy-MM-dd" with "-" as the separator.
bool IsDefDate(const QString& text);

} // namespace orv
