#pragma once
// The sheet list of the built-in print path: which form pages go onto
// which printed sheet (one side of paper), in which order, at which scale,
// angle and position, whether printing waits before a sheet is released,
// and the one-shot layout steps pending for a sheet. Its one-line text is
// what the user types and print profiles keep:
//   "1,S [2,3],[0,4]"  sheet {1}; sheet {2, 3} waiting; sheet {blank, 4}
//   "A=90 5"           page 5 turned by 90 degrees
#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace orv {

class TFormulPanel;

// One form page placed on a sheet.
class TPagesRec {
public:
    TPagesRec(int AId, int ANum, double AAngle);

    int Id = 0;
    int Num = 0; // 0: a blank page
    double Angle() const { return FAngle; }
    void SetAngle(double a);
    TFormulPanel* Panel() const { return FPanel; }
    // Not owned; the panel takes the angle.
    void SetPanel(TFormulPanel* p);
    bool Selected() const;
    void SetSelected(bool on);
    QPoint PositionLog, Position, OrgPositionLog;
    bool NoCalcPanelPos = false;
    void Clear();

private:
    double FAngle = 0;
    TFormulPanel* FPanel = nullptr;
    bool FSelected = false;
};

class TPagesList {
public:
    int Count() const { return int(FItems.size()); }
    TPagesRec* GetPagesRec(int index) const { return FItems[size_t(index)].get(); }
    TPagesRec* GetItemsById(int id) const;
    TPagesRec* Add(int id, int num, double angle);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPagesRec>> FItems;
};

enum TLogPagesAction {
    lpa_AdjWidth,
    lpa_AdjHeight,
    lpa_AdjWH,
    lpa_LeftToRight,
    lpa_UpToDown,
    lpa_ToLeftMarg,
    lpa_ToRightMarg,
    lpa_ToTopMarg,
    lpa_ToBottomMarg,
    lpa_AdjWOrH,
};
// Bit k stands for the k-th action (the integer print profiles store).
using TLogPagesActions = unsigned;
constexpr TLogPagesActions ActionBit(TLogPagesAction a) { return 1u << unsigned(a); }

// One printed side of paper.
class TLogPagesRec {
public:
    TLogPagesRec(int ALogNum, QVector<int> AIdPages) : LogNum(ALogNum), IdPages(std::move(AIdPages)) {}

    int LogNum = 0;
    QVector<int> IdPages;
    bool Wait = false;
    double Scale = 0, ScaleHeight = 0;
    TLogPagesActions Actions = 0;
    bool Has(TLogPagesAction a) const { return Actions & ActionBit(a); }
    // Removes the actions the new one contradicts, then adds it.
    void AddAction(TLogPagesAction a);
    void DelAction(TLogPagesAction a) { Actions &= ~ActionBit(a); }
};

class TLogPagesList {
public:
    int Count() const { return int(FItems.size()); }
    TLogPagesRec* GetLogPagesRec(int index) const { return FItems[size_t(index)].get(); }
    TLogPagesRec* FindLogPageRec(int logNum) const;
    TLogPagesRec* GetLogPageByPageId(int id) const;
    TPagesList& PagesList() { return FPagesList; }
    const TPagesList& PagesList() const { return FPagesList; }
    void Clear();
    // n sheets, sheet i holding page i (id i).
    void SetPageCount(int n);
    // One sheet per entry, numbered by its page, holding that page.
    void SetPages(const QVector<int>& pages);

    QString Text() const;
    // An empty text changes nothing; any other is read afresh.
    void SetText(const QString& text);

private:
    std::vector<std::unique_ptr<TLogPagesRec>> FItems;
    TPagesList FPagesList;
};

// The page numbers of a sheet joined by "," (empty for none).
QString MakePagesString(const TLogPagesList& list, const TLogPagesRec& sheet);

} // namespace orv
