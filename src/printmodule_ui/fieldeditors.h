#pragma once
// Editors drawn on the page itself: the value being typed is laid out by
// the field's own element (its cells, margins and alignment) on a private
// copy of the page, so the user sees it as it will print. Text and date
// fields get the precision editor, numbers its subclass that falls back to
// a plain edit box for formulas, squares the check-box editor that cycles
// through the states its marks show.
#include "printmodule/arrange/pagepanel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;

namespace orv::afi2 {
class TAFI2Formuls;
class TAFI2FormulDesign;
class TAFI2TextElement;
class TAFI2FieldDefinition;
} // namespace orv::afi2

namespace orv::print {

// A field of a design by its symbol (case ignored); null when none.
afi2::TAFI2FieldDefinition* FieldDefinitionOf(afi2::TAFI2FormulDesign* design, const QString& symbol);

class TAFI2VCLCustomEdit : public QWidget {
public:
    // Edits the field `symbol` of the document shown by `page`; `sub` is
    // the field's position in its main field (0: the field itself).
    TAFI2VCLCustomEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                       const QString& symbol, int sub);
    ~TAFI2VCLCustomEdit() override;

    // Background while focused.
    QColor ColorEdit{255, 255, 0};
    void SetColorEdit(const QColor& c);
    // Told after every change of the value.
    std::function<void()> OnChange;
    // Asked about navigation keys (Tab, Page Up, Page Down, and Up and Down
    // where the editor does not use them); answers whether it took the key.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnSpecialKeyDown;
    // Escape: the editor is left without writing.
    std::function<void()> OnCancel;

    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    const QString& Symbol() const { return FSymbol; }
    // Over a rectangle of the pages canvas, at the page's zoom.
    void PlaceOver(const QRect& pixels);
    // The text the field's element is drawn with while editing.
    virtual QString DrawnText() const = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    // Drawn over the page (caret, selection).
    virtual void paintOver(QPainter&) {}
    bool navigation(int key, Qt::KeyboardModifiers modifiers);
    // The value changed: the page is laid out again and repainted.
    void changed();
    afi2::TAFI2FormulDesign* design() const;
    const TAFI2PagePanel& Page() const { return FPage; }
    QPoint pageOffset() const { return FPageOffset; }

    afi2::TAFI2Formuls* FFormuls;
    const TAFI2PagePanel& FPage;
    QString FSymbol, FMainSymbol;
    int FSub;

private:
    std::unique_ptr<TAFI2PagePanel> FPrivate;
    QPoint FPageOffset;
};

class TAFI2VCLPrecisionEdit : public TAFI2VCLCustomEdit {
public:
    TAFI2VCLPrecisionEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                          const QString& symbol);
    ~TAFI2VCLPrecisionEdit() override;
    // Lines joined by CR LF.
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    QString DrawnText() const override;
    // Positions in characters from 0, a line break counting 2.
    int SelStart() const { return std::min(FAnchor, FCaret); }
    int SelLength() const { return std::abs(FCaret - FAnchor); }
    void SetSelStart(int pos);
    void SetSelLength(int length);
    QString SelText() const { return FText.mid(SelStart(), SelLength()); }
    void SetSelText(const QString& text);
    int CaretPosition() const { return FCaret; }
    // The element's lines limit (0: no limit).
    int MaxLines() const { return FMaxLines; }
    // Pixel point (in the editor) of a text position and back.
    QPoint CalcPointFromTextPosition(int pos) const;
    int CalcTextPositionFromPoint(QPoint p) const;
    int CalcTextLineFromTextPosition(int pos) const;
    // Number of lines of the text (at least 1).
    int LineCount() const;

    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void Undo();
    bool CanUndo() const { return !FUndo.empty(); }
    QMenu* PopupMenu() const { return FPopupMenu; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintOver(QPainter& p) override;
    // Typing a character; false when the editor refuses it.
    virtual bool typeChar(QChar c);
    void replaceSelection(const QString& text);
    void rememberUndo();
    afi2::TAFI2TextElement* FElement = nullptr;
    int FMaxLines = 1;

private:
    struct TLineMetrics {
        QRect Box;       // the element's rectangle in editor pixels
        int LineHeight;  // pixels
        int Cells;       // > 0 for one character per cell
        int Align;       // 0 left, 1 right, 2 centre
        int FontHeight;  // pixels, 0 when the element gives none
    };
    TLineMetrics metrics() const;
    int lineStart(int line) const;
    QStringList lines() const;
    void moveCaret(int pos, bool select);
    int stepLeft(int pos) const;
    int stepRight(int pos) const;

    QString FText;
    int FCaret = 0, FAnchor = 0;
    bool FDragging = false;
    struct TUndoStep {
        QString Text;
        int Caret, Anchor;
    };
    std::vector<TUndoStep> FUndo;
    QMenu* FPopupMenu = nullptr;
};

class TAFI2VCLFloatEdit : public TAFI2VCLPrecisionEdit {
public:
    TAFI2VCLFloatEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                      const QString& symbol);
    // The plain edit box for formulas.
    bool StdEdit() const { return FStdEdit; }
    void SetStdEdit(bool on);
    QLineEdit* PlainEdit() const { return FPlain; }
    QString Text() const override;
    void SetText(const QString& text) override;

protected:
    bool typeChar(QChar c) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool FStdEdit = false;
    QLineEdit* FPlain = nullptr;
};

class TAFI2VCLCheckBoxEdit : public TAFI2VCLCustomEdit {
public:
    TAFI2VCLCheckBoxEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                         const QString& symbol, int sub);
    QString Text() const override { return FText; }
    void SetText(const QString& text) override;
    QString DrawnText() const override { return FText; }
    // The states the square's marks show, in order ("" for the empty one).
    const QStringList& States() const { return FStates; }
    // The next state.
    void ClickState();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Each release toggles: a double click toggles twice.
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString FText;
    QStringList FStates;
};

} // namespace orv::print
