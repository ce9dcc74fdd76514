/*
 * Keeps lists of error entries keyed by upper-case id, and a process-wide registry that gives
 * error callbacks a name. Entries store that name in place of a pointer, which lets them be
 * written as comma text and read back. A callback must therefore be registered before an entry is
 * first added with its pointer. The registry is guarded by a mutex; the lists themselves take no
 * lock.
 */
#include "pageview/errlist.h"

#include "foundation/errors/errors.h"
#include "foundation/text/textutils.h"

#include <QMutex>

#include <algorithm>

namespace orv {

namespace {

struct ProcEntry {
    QString id;
    TErrorProc proc;
};

// A function-local static is made on first use, so procs can be registered even while other files'
// statics are still being initialised.
QMutex& procLock() {
    static QMutex m;
    return m;
}
QVector<ProcEntry>& procs() {
    static QVector<ProcEntry> list;
    return list;
}

} // namespace

void RegisterErrorProc(TErrorProc proc, const QString& id) {
    QMutexLocker lock(&procLock());
    procs().append({id, proc});
}

// Ids compare without regard to case, and the first one registered wins when an id was registered
// twice.
TErrorProc GetErrorProc(const QString& id) {
    QMutexLocker lock(&procLock());
    for (const ProcEntry& e : std::as_const(procs()))
        if (QString::compare(e.id, id, Qt::CaseInsensitive) == 0)
            return e.proc;
    return nullptr;
}

// An empty answer means the proc is not registered; Add relies on this.
QString GetErrorProcId(TErrorProc proc) {
    QMutexLocker lock(&procLock());
    for (const ProcEntry& e : std::as_const(procs()))
        if (e.proc == proc)
            return e.id;
    return QString();
}

// Types are compared first, so the number 1 and the text "1" differ although both print alike.
// Pointers are compared by value, because a void* has no text form and toString would make them
// all equal.
bool EqualParams(const TArrayParams& a, const TArrayParams& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].typeId() != b[i].typeId())
            return false;
        if (a[i].typeId() == QMetaType::VoidStar) {
            if (a[i].value<void*>() != b[i].value<void*>())
                return false;
        } else if (a[i].toString() != b[i].toString()) {
            return false;
        }
    }
    return true;
}

// Only the argument is upper-cased, so the stored IDs must already be in upper case. The first two
// Add overloads see to that; a caller of Add(const TErrRec&) has to do it itself.
int TErrList::IndexOfID(const QString& id) const {
    const QString up = id.toUpper();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->ID == up)
            return int(i);
    return -1;
}

// An id already in the list has its entry updated in place, with Visible and VerifyTime left
// alone, and the answer is -1; an index is returned only for a new entry. Unlike the other
// overloads, this one does not look for the same text under another id.
int TErrList::Add(const QString& id, const QString& text, TErrorMsgType type, TErrorProc proc,
                  const TArrayParams& params) {
    const int at = IndexOfID(id);
    const QString procId = proc ? GetErrorProcId(proc) : QString();
    if (at >= 0) {
        TErrRec& r = *m_items[size_t(at)];
        if (!(r.Text == text && EqualParams(r.Params, params) && r.ErrMsgType == type)) {
            r.Text = text;
            r.ErrMsgType = type;
            r.ErrorProcId = procId;
            r.Params = params;
        }
        return -1;
    }
    // An entry keeps only the proc's id, so a new entry with an unregistered proc is refused: it
    // would have no id to be found by.
    if (proc && procId.isEmpty())
        throw Exception(QStringLiteral("TErrRec.Create:Niezarejestrowana AErrorProc."));
    auto r = std::make_unique<TErrRec>();
    r->ID = id.toUpper();
    r->Text = text;
    r->ErrMsgType = type;
    r->ErrorProcId = procId;
    r->Params = params;
    m_items.push_back(std::move(r));
    return Count() - 1;
}

// Never changes an existing entry. It answers -1 for a known id, and also when another id already
// carries the same text, type and parameters. procId is stored without looking it up in the
// registry.
int TErrList::Add(const QString& id, const QString& text, TErrorMsgType type, const QString& procId,
                  const TArrayParams& params) {
    if (IndexOfID(id) >= 0)
        return -1;
    for (const auto& r : m_items)
        if (r->Text == text && r->ErrMsgType == type && EqualParams(r->Params, params))
            return -1;
    auto r = std::make_unique<TErrRec>();
    r->ID = id.toUpper();
    r->Text = text;
    r->ErrMsgType = type;
    r->ErrorProcId = procId;
    r->Params = params;
    m_items.push_back(std::move(r));
    return Count() - 1;
}

int TErrList::Add(const TErrRec& rec) {
    if (IndexOfID(rec.ID) >= 0)
        return -1;
    // Params take no part here, so an entry with the same text and type is turned away even when
    // its parameters differ.
    for (const auto& r : m_items)
        if (r->Text == rec.Text && r->ErrMsgType == rec.ErrMsgType)
            return -1;
    m_items.push_back(std::make_unique<TErrRec>(rec));
    return Count() - 1;
}

void TErrList::RemoveErr(const QString& id) {
    const int at = IndexOfID(id);
    if (at >= 0)
        m_items.erase(m_items.begin() + at);
}

void TErrList::SetVisible(const QString& id, bool visible) {
    const int at = IndexOfID(id);
    if (at >= 0)
        m_items[size_t(at)]->Visible = visible;
}

int TErrList::ErrorCount(const QVector<TErrorMsgType>& types, bool onlyVisible) const {
    int n = 0;
    for (const auto& r : m_items)
        if (types.contains(r->ErrMsgType) && (!onlyVisible || r->Visible))
            ++n;
    return n;
}

// Merges and does not replace: present entries stay, and those of other that Add turns away are
// skipped.
void TErrList::Assign(const TErrList& other) {
    for (const auto& r : other.m_items)
        Add(*r);
}

QString ToCommaText(const QStringList& items) {
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\""); // a lone empty item, told apart from no item
    QStringList out;
    for (const QString& item : items) {
        bool quote = false;
        // Spaces, control characters, commas and quotes force quoting, with inner quotes doubled:
        // a"b,c is written as "a""b,c". An empty item among others is written as nothing between
        // its commas.
        for (QChar c : item)
            if (c.unicode() <= ' ' || c == u',' || c == u'"')
                quote = true;
        out.append(quote ? u'"' + QString(item).replace(u'"', QLatin1String("\"\"")) + u'"' : item);
    }
    return out.join(u',');
}

namespace {
// Indexed by TErrorMsgType and cast back from the position when read, so the order must follow the
// enum's values.
const char* const kKindNames[] = {"emt_Info", "emt_Low", "emt_Mid", "emt_High"};
} // namespace

QString TErrRec::CommaText() const {
    QStringList params;
    // Each parameter is written as its type number and text, so an int 7 becomes "2=7". The joined
    // parameters are then quoted as one field of the outer text.
    for (const QVariant& v : Params)
        params.append(QString::number(v.typeId()) + u'=' + v.toString());
    return ToCommaText({ID, Text, QString::fromLatin1(kKindNames[ErrMsgType]), ErrorProcId,
                        Visible ? QStringLiteral("v") : QStringLiteral("h"), ToCommaText(params),
                        QString::number(VerifyTime)});
}

// Fields are taken by position. Those missing at the end keep the record's present values, and so
// does an unknown kind name or visibility mark.
void TErrRec::SetCommaText(const QString& text) {
    const QStringList f = SplitCommaText(text);
    if (f.size() > 0)
        ID = f[0];
    if (f.size() > 1)
        Text = f[1];
    if (f.size() > 2)
        for (int k = 0; k < 4; ++k)
            if (f[2] == QLatin1String(kKindNames[k]))
                ErrMsgType = TErrorMsgType(k);
    if (f.size() > 3)
        ErrorProcId = f[3];
    if (f.size() > 4 && (f[4] == QLatin1String("h") || f[4] == QLatin1String("v")))
        Visible = f[4] == QLatin1String("v");
    if (f.size() > 5) {
        Params.clear();
        for (const QString& item : SplitCommaText(f[5])) {
            // Split at the first "=", so the value may hold more of them: "2=7" gives type 2 and
            // the text "7", converted to an int. An unknown type or a failed conversion throws.
            const qsizetype eq = item.indexOf(u'=');
            bool ok = false;
            const int type = (eq < 0 ? item : item.left(eq)).toInt(&ok);
            const QMetaType mt(type);
            QVariant v(eq < 0 ? QString() : item.mid(eq + 1));
            if (!ok || !mt.isValid() || !v.convert(mt))
                throw EConvertError(QStringLiteral("Niewłaściwy parametr wpisu błędu: '%1'.").arg(item));
            Params.append(v);
        }
    }
    if (f.size() > 6)
        VerifyTime = f[6].toUInt();
}

QString TErrList::CommaText() const {
    QStringList items;
    for (const auto& r : m_items)
        items.append(r->CommaText());
    return ToCommaText(items);
}

// Adds to the present entries without clearing them. A malformed parameter throws out of the loop,
// and the entries added before it stay.
void TErrList::SetCommaText(const QString& text) {
    for (const QString& item : SplitCommaText(text)) {
        TErrRec r;
        r.SetCommaText(item);
        r.ID = r.ID.toUpper();
        Add(r);
    }
}

// lower_bound finds either the id itself or the place where it belongs, so the list stays sorted
// and without duplicates. IsId needs that order for its binary search.
void TErrorIdList::Add(const QString& id) {
    const QString up = id.toUpper();
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), up);
    if (it == m_ids.end() || *it != up)
        m_ids.insert(it, up);
}

void TErrorIdList::Remove(const QString& id) { m_ids.removeAll(id.toUpper()); }

bool TErrorIdList::IsId(const QString& id) const {
    return std::binary_search(m_ids.begin(), m_ids.end(), id.toUpper());
}

} // namespace orv
