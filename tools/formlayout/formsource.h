#pragma once
// The readable source of one form edition's layout (a ".form" file under
// src/resources/forms): the form's attributes, its A4 pages, the sections
// with their headings, and the rows of cells that hold the boxes. The
// grammar is described in src/resources/forms/README.md.
//
// The source keeps more than the screen layout needs (sub-boxes, the
// wording of every square, help texts) so that the print definition can be
// generated from the same file later.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace orv::layout {

// Layout units are 0.1 mm; an A4 sheet is 2100 x 2970.
constexpr int kSheetWidth = 2100;
constexpr int kSheetHeight = 2970;

enum class BoxKind { Text, Amount, Percent, Number, Date, Checks, Bits, Bool };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
    bool intersects(const Rect& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
};

struct Square {
    int mark = 0;    // the square's number within its box (sub-symbol)
    QString caption; // the printed wording beside it
};

enum class Align { Default, Left, Right, Center };

// One cell of a row: a box, a static label or an empty gap.
struct Cell {
    enum class Type { Box, Label, Gap } type = Type::Box;
    int line = 0; // source line, for messages
    BoxKind kind = BoxKind::Text;
    QString symbol;     // box number
    QString printed;    // printed position number when it differs ("ext")
    bool unnumbered = false; // the paper form prints its caption without a number
    QString caption;    // wording of the box or the label's text
    int weight = 1;     // share of the row's width
    std::optional<Rect> at; // explicit cell rectangle
    int decimals = -1;  // -1: the kind's default
    QString round;      // rounding unit as written ("0.01", "1.00")
    int cells = 0;      // comb cells
    int maxLen = 0;
    QString cellMask;   // split of the comb cells ("2-3")
    int lines = 0;      // lines of a multi-line box
    QString shownDate;  // visible part of a date: "yyyy", "mm-yyyy"
    bool hidden = false;
    bool readOnly = false;
    bool shaded = false; // a box or label the office fills in, shaded as on the paper form
    bool inTitle = false; // the box stands in the title block, not in its row
    bool bold = false;
    Align align = Align::Default;
    QString linkSection;
    QStringList linkSymbols; // at most two
    QString helpLink;        // empty: the section's
    QStringList subBoxes;    // numbers of the sub-boxes the module makes
    QString describes;       // a label's boxes ("37..41,43"): it becomes their hint
    QVector<Square> squares;
    // Printed words of the caption that a hidden box strikes out, as
    // "niepotrzebne skreślić" asks: (word, box number).
    QVector<QPair<QString, QString>> strikes;
};

struct Row {
    int line = 0;
    int height = 0; // 0: the default row height
    bool smallCaptions = false; // captions in small letters, printed however low the row
    QVector<Cell> cells;
};

// A heading or a free text across the page, or a row of cells.
struct Item {
    enum class Type { Title, Section, Subsection, Note, Row } type = Type::Row;
    int line = 0;
    QString letter;  // section letter ("A", "C.1")
    QString text;    // heading or note text
    QString text2;   // title: the form's name shown at the left
    QString titleBox, titleBoxText; // title: a box of the form shown at its right with its printed text
    QString titleVersion;           // title: the form's version printed under its name ("(20)")
    int height = 0;
    Row row;
};

struct Section {
    QString letter;
    QString heading;
    QString help; // help text of the section, in the program's own words
};

struct Page {
    int line = 0;
    QVector<Item> items;
};

// A named layer correction: the layers it shows and position corrections
// of single boxes ("37" or "6/2" = x~y~w~h in layout units).
struct Correction {
    QString name;
    QString caption;
    QString layers; // comma list of layer ids; empty: the reader's default
    QVector<QPair<QString, QString>> moves;
};

struct Alias {
    QString alias, symbol, caption;
};

struct FormSource {
    QString fileName;
    QString symbol;       // project symbol, e.g. PIT37_20
    QString date;         // yyyy-MM-dd
    QString edition;      // internal edition number
    QString caption, shortCaption, shortCaption2;
    QString author;
    QString helpFile;     // name of the help page
    QString helpTitle;
    QString helpIntro;
    QString footer;       // printed at the foot of each page with "n/N" ("PIT-37(20)")
    QVector<Alias> aliases;
    QVector<Correction> corrections;
    QVector<Page> pages;
    QVector<Section> sections; // in order of appearance

    // Every box cell of the form, in source order.
    QVector<const Cell*> boxes() const;
};

// Reads a source text. Raises orv::Exception with a Polish message naming
// the file and line on the first error.
FormSource ParseFormSource(const QString& text, const QString& fileName);

// True for the kinds whose box has squares (check boxes).
inline bool HasSquares(BoxKind k) { return k == BoxKind::Checks || k == BoxKind::Bits || k == BoxKind::Bool; }

} // namespace orv::layout
