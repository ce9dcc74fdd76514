#pragma once
// Messages of the error panel: entries with an ID, a text, a kind and a
// handler named by a text ID (so entries can be stored as text and find
// their handler again), the list of entries and the IDs the user hid.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QObject;

namespace orv {

enum TErrorMsgType : uint8_t { emt_Info, emt_Low, emt_Mid, emt_High };
enum TErrorProcAction : uint8_t { epa_UserClick, epa_Verification };
using TArrayParams = QVector<QVariant>;
using TErrorProc = void (*)(QObject* sender, const QString& id, TErrorProcAction action, const TArrayParams& params);

// The program's handlers by text ID (duplicates are not looked for).
void RegisterErrorProc(TErrorProc proc, const QString& id);
TErrorProc GetErrorProc(const QString& id);
QString GetErrorProcId(TErrorProc proc);

struct TErrRec {
    QString ID;
    QString Text;
    TErrorMsgType ErrMsgType = emt_Info;
    TArrayParams Params;
    QString ErrorProcId;
    bool Visible = true;
    unsigned VerifyTime = 0;
    unsigned VerifyCount = 0; // running, not stored
    TErrorProc ErrorProc() const { return GetErrorProc(ErrorProcId); }
    int ParamCount() const { return int(Params.size()); }
    // ID, text, kind, handler ID, "h" or "v", parameters ("<type>=<value>"
    // each), verify time: the platform's comma text of seven fields.
    QString CommaText() const;
    // Missing fields are left as they are; an unknown kind or visibility
    // too. A parameter of an unknown type raises EConvertError.
    void SetCommaText(const QString& text);
};

// The platform's comma text of a list: items with a blank, a comma, a
// quote or a control character quoted, inner quotes doubled; an empty
// item stays empty unless it is the only one.
QString ToCommaText(const QStringList& items);

bool EqualParams(const TArrayParams& a, const TArrayParams& b);

class TErrList {
public:
    // An existing ID takes the new text, kind, handler and parameters
    // (answers -1 either way); a new entry answers its index. A handler
    // that is not registered raises.
    int Add(const QString& id, const QString& text, TErrorMsgType type, TErrorProc proc, const TArrayParams& params);
    // -1 when the ID exists or another entry equals it in text, kind and parameters.
    int Add(const QString& id, const QString& text, TErrorMsgType type, const QString& procId,
            const TArrayParams& params);
    int Add(const TErrRec& rec);
    // A copy of the entry at the end, whatever the list holds already.
    void AppendCopy(const TErrRec& rec) { m_items.push_back(std::make_unique<TErrRec>(rec)); }
    void RemoveErr(const QString& id);
    void SetVisible(const QString& id, bool visible);
    int IndexOfID(const QString& id) const;
    int ErrorCount(const QVector<TErrorMsgType>& types, bool onlyVisible) const;
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TErrRec& Item(int i) const { return *m_items[size_t(i)]; }
    TErrRec& Item(int i) { return *m_items[size_t(i)]; }
    void Assign(const TErrList& other);
    QString CommaText() const;
    // Adds every entry of the text through Add.
    void SetCommaText(const QString& text);

private:
    std::vector<std::unique_ptr<TErrRec>> m_items;
};

// IDs the user hid: sorted, without regard to case.
class TErrorIdList {
public:
    void Add(const QString& id);
    void Remove(const QString& id);
    bool IsId(const QString& id) const;

private:
    QStringList m_ids; // upper-cased, sorted
};

} // namespace orv
