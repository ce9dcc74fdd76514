#pragma once
// Working state of one run of the DIG reader, shared by the line reader and
// the finishing passes. Not for use outside the reader.
#include "formmodel/layout/digreader.h"

#include <array>
#include <memory>
#include <vector>

namespace orv::dig {

constexpr int kSlotCount = 18;
// The one slot each of these kinds is read into: the passes over one kind
// walk that slot alone.
constexpr int kTextSlot = 11;
constexpr int kFieldSlot = 12;
constexpr int kCheckBoxSlot = 13;
// Layout coordinates beyond 10 m are damage, not a form.
constexpr int kMaxCoord = 100000;
constexpr int kMaxPage = 999;
constexpr int kMaxChars = 10000;
// The cell mask knows positions 0..255, so no comb has more cells.
constexpr int kMaxCombCells = 256;
constexpr int kMaxLineCount = 1000;
constexpr int kMaxFrameWidth = 1000;
constexpr int kMaxColorTable = 1024;
constexpr int kMaxFieldsPerElement = 5000;
// A whole text: a form has a few thousand elements. The passes multiply
// what a short text asks for (a comb field of five lines makes 255 lines,
// "POLA=1..5000" five thousand numbers), so what one text may make is
// bounded as a whole: elements, and the entries of their lists (box
// numbers, cell masks, colour tables).
constexpr int kMaxElements = 100000;
constexpr qint64 kMaxListEntries = 2000000;

struct Slot {
    std::vector<std::unique_ptr<TSourceElement>> items;
};

struct State {
    int defPageNum = 1;
    int lineNo = 0;

    // current defaults
    QString dateFormat = QStringLiteral("dd-MM-yyyy");
    QString timeFormat = QStringLiteral("hh:mm:ss");
    QChar dateSeparator = QLatin1Char('-');
    QChar timeSeparator = QLatin1Char(':');
    QChar thSeparator = QLatin1Char(' ');
    QChar decSeparator = QLatin1Char(',');
    uint8_t currFormat = 3;
    uint8_t negCurrFormat = 8;
    int lineDefault = 0, textFontDefault = 0, fieldFontDefault = 0, combDefault = 0, areaDefault = 1;
    QVector<TColor> colorTable;

    int section = 0; // section id, 0 outside any section
    std::unique_ptr<TSourceElement> current;
    int currentSlot = 0;
    // the document element: owned here until placed in a slot
    std::unique_ptr<TSourceElement> documentOwned;
    TSourceElement* document = nullptr;
    bool documentPlaced = false;

    // "[RYSUNEK_BIN]"
    QString binName, binData;
    TPictureType binType = pt_Unknown;
    QStringList registeredPictures; // one entry per use the reader added

    std::array<Slot, kSlotCount + 1> slotLists; // 1..18

    TColor color(int n) const { return DigDefaultColor(n, colorTable); }
    // The element that key lines of the current section act on.
    TSourceElement* target() const;
    int elementCount = 0;
    qint64 listEntries = 0;
    void add(int slot, std::unique_ptr<TSourceElement> e);
    // Raise the conversion error when `more` elements, or list entries,
    // would pass the bounds of one text.
    void roomForElements(qint64 more) const;
    void useListEntries(qint64 count);
    void registerPicture(const QString& hex, TPictureType type, const QString& name);
};

// Most elements set no scratch value: they get no record, and reading
// theirs gives the defaults.
inline const TDigTempRec& tempRead(const TSourceElement& e) {
    static const TDigTempRec none;
    return e.TempRec ? static_cast<const TDigTempRec&>(*e.TempRec) : none;
}

inline TDigTempRec& tempOf(TSourceElement& e) {
    if (!e.TempRec)
        e.TempRec = std::make_unique<TDigTempRec>();
    return static_cast<TDigTempRec&>(*e.TempRec);
}

// Strict decimal integer of a key's value within [lo, hi]; EConvertError
// with the line and key otherwise.
int digInt(const State& st, const QString& key, QStringView value, int lo, int hi);

[[noreturn]] void digError(const State& st, const QString& text);

void readLine(State& st, const QString& line);
void finishElement(State& st);
void finishPasses(State& st);
// The layer of the slot an element is placed in.
void setLayer(TSourceElement& e, int slot);

} // namespace orv::dig
