#pragma once
// Arrangements of printed sheets: which form pages lie on a sheet, where,
// turned and sized how. An arrangement is shared by every document of one
// form and stored as a short text per sheet.
#include "printdef/model/afi2syntax.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

namespace orv::print {

enum TPageScaleMethod : int {
    psm_auto = 0,
    psm_orginal = 1,
    psm_scale = 2,
    psm_Justify = 3,
    psm_ProportionalJustify = 4,
};

using afi2::TScaleXY;

struct TRPageSetup {
    int PageDefID = 0;
    int PageAngle = 0;
    QPoint PagePos;
    QPoint PagePosCorrect;
    bool operator==(const TRPageSetup&) const = default;
};

struct TRLargePageRec {
    int PageAngle = 0;
    TScaleXY Scale{0, 0};
    TPageScaleMethod ScaleMethod = psm_auto;
    std::vector<TRPageSetup> SmallPages;
    QString FieldCorrectID;
};

class TRLargePages {
public:
    QString FieldCorrectID;
    QString FormulDefSymbol;
    QString FormulDefVersion;
    bool IsDataLoaded = false;
    int PageAngle = 0;
    TScaleXY Scale{0, 0};
    TPageScaleMethod ScaleMethod = psm_auto;
    std::vector<TRPageSetup> SmallPages;

    void ClearOrgModified() { FOrgRec = snapshot(); }
    void ClearLastModified() { FLastRec = snapshot(); }
    bool OrgModified() const { return differs(FOrgRec); }
    bool LastModified() const { return differs(FLastRec); }
    void AssignTo(TRLargePages& dest) const;
    QString Text() const;
    void SetText(const QString& text);

private:
    TRLargePageRec snapshot() const { return {PageAngle, Scale, ScaleMethod, SmallPages, FieldCorrectID}; }
    bool differs(const TRLargePageRec& r) const;
    TRLargePageRec FLastRec, FOrgRec;
};
using LargePagesPtr = std::shared_ptr<TRLargePages>;

class TPagesSetup {
public:
    int Count() const { return int(FLargePages.size()); }
    int PageCount(int index) const;
    int New();
    int Add(const LargePagesPtr& setup);
    void Delete(int index);
    void Clear() { FLargePages.clear(); }
    void ClearModified();
    bool Modified() const;
    // Shares the source's arrangements.
    void Assign(const TPagesSetup& source) { FLargePages = source.FLargePages; }
    LargePagesPtr GetLargePage(int index) const;

    QString FormulDataID(int index) const;
    void SetFormulDataID(int index, const QString& id);
    QString FormulDefSymbol(int index) const;
    QString FormulDefVersion(int index) const;
    int LargePageAngle(int index) const;
    void SetLargePageAngle(int index, int angle);
    TScaleXY LargePageScale(int index) const;
    void SetLargePageScale(int index, TScaleXY scale);
    TPageScaleMethod PageScaleMethod(int index) const;
    void SetPageScaleMethod(int index, TPageScaleMethod m);
    int PageDefID(int index, int slot) const;
    void SetPageDefID(int index, int slot, int id);
    int PageAngle(int index, int slot) const;
    void SetPageAngle(int index, int slot, int angle);
    QPoint PagePos(int index, int slot) const;
    void SetPagePos(int index, int slot, QPoint p);
    QPoint PagePosCorrect(int index, int slot) const;
    void SetPagePosCorrect(int index, int slot, QPoint p);

    QString GetFieldCorrectID(const QString& formulDataID) const;
    void SetFieldCorrectID(const QString& formulDataID, const QString& value);
    QString GetPagesSetupData(int index) const;
    void SetPagesSetupData(int index, const QString& text);

private:
    struct Entry {
        LargePagesPtr SetupData;
        QString FormulDataID;
    };
    const TRLargePages* at(int index) const;
    TRLargePages* at(int index);
    TRPageSetup* slot(int index, int slot);
    std::vector<Entry> FLargePages;
};

} // namespace orv::print

namespace orv::afi2 {
class TAFI2Formuls;
}

namespace orv::print {

// The arrangements of the sheets that print the given pages (numbered from 1
// within the documents shown: formulDataIndex, or all when -1), shared with
// the basic list of the mode, which is brought up to date: every document
// of a form shares the arrangements of the form's first document, and the
// entries of documents that left the set are dropped. Empty without a set
// or when a page number has no page.
TPagesSetup CreateOrgPagesSetup(const afi2::TAFI2Formuls* set, TPagesSetup& basic, bool dual, const QList<int>& pages,
                                int formulDataIndex, bool* ok = nullptr);

} // namespace orv::print
