/*
 * Prepares declarations for sending and keeps their send state. AnalyseDocument tidies the text,
 * works out the kind and moves the authorising values out of the XML; TXMLData then holds these
 * fixed parts beside the changing answer, and SignData turns them into the signed form. The list
 * finds documents by either identifier and signs them as a batch. Where both locks are needed, the
 * list's lock is taken before the document's; keep that order, or two threads can block each
 * other.
 */
#include "efiling/engine/xmldata.h"

#include "efiling/authforms/authforms.h"

#include <QRegularExpression>

namespace orv {

namespace {

using K = TSignatureType;

// Offsets into the searched text, with both ends exclusive. For "<A>x</A>" they are start 0,
// contentStart 3, contentEnd 4 and end 8; a start of -1 means not found.
struct Span {
    qsizetype start = -1, contentStart = -1, contentEnd = -1, end = -1;
    bool found() const { return start >= 0; }
};

// The element `name` (compared without case, attributes allowed) in text.
Span findElement(const QByteArray& text, const QByteArray& name, qsizetype from = 0, qsizetype limit = -1) {
    // Upper-casing a byte array keeps its length, so offsets found in this copy also hold in the
    // original text.
    const QByteArray upper = text.toUpper();
    const QByteArray open = '<' + name.toUpper();
    const QByteArray close = "</" + name.toUpper();
    qsizetype at = from;
    while ((at = upper.indexOf(open, at)) >= 0) {
        // With a limit, the element must open before it and its closing tag must not start after
        // it. This keeps a field search inside its own block.
        if (limit >= 0 && at >= limit)
            return {};
        const qsizetype after = at + open.size();
        const char c = after < upper.size() ? upper.at(after) : '\0';
        // The name has to end here; otherwise a search for "<AB" would also stop at "<ABC>".
        if (c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') {
            Span s;
            const qsizetype gt = upper.indexOf('>', after);
            if (gt < 0)
                return {};
            s.start = at;
            s.contentStart = gt + 1;
            // A self-closed element counts as found, with empty content.
            if (upper.at(gt - 1) == '/') {
                s.contentEnd = s.contentStart;
                s.end = gt + 1;
                return s;
            }
            const qsizetype ce = upper.indexOf(close, gt + 1);
            if (ce < 0 || (limit >= 0 && ce > limit))
                return {};
            const qsizetype cgt = upper.indexOf('>', ce);
            if (cgt < 0)
                return {};
            s.contentEnd = ce;
            s.end = cgt + 1;
            return s;
        }
        at = after;
    }
    return {};
}

// The offsets AnalyseDocument works with refer to this tidied text, not to the bytes handed in.
QByteArray normalise(const QByteArray& xml) {
    QByteArray t = xml.trimmed();
    t.replace("\r\n", "");
    t.replace("  ", " ");
    return t;
}

// Both marks are required: the office code 0000 and a POZYCJA element, with or without a namespace
// prefix, whose only attribute is TYP="G". The search runs on upper-cased text, so the case in the
// document does not matter.
bool isCollective(const QByteArray& text) {
    const QByteArray upper = text.toUpper();
    static const QRegularExpression pozycja(QStringLiteral("<([A-Z0-9_.-]+:)?POZYCJA TYP=\"G\">"));
    return upper.contains("KODURZEDU>0000<") && pozycja.match(QString::fromLatin1(upper)).hasMatch();
}

} // namespace

// The state is derived on demand and not stored, so it cannot drift from the status. A positive
// status outweighs both flags: 200 is accepted even while whenSending is set. Numbers outside the
// listed ranges, such as 50, 199, 299 or 400, end as not accepted.
TXMLDataState StateOfStatus(int status, bool whenSending, bool hasSignedData) {
    if (status <= 0) {
        if (whenSending)
            return TXMLDataState::ds_WhenSending;
        return hasSignedData ? TXMLDataState::ds_Signed : TXMLDataState::ds_ToSign;
    }
    if (status >= 100 && status <= 198 && status != 102)
        return TXMLDataState::ds_WhenSending;
    if (status >= 200 && status <= 298)
        return TXMLDataState::ds_SentAccept;
    // 102 was kept out of the range above so that it lands here with the 300s, as an answer still
    // to be fetched.
    if (status == 102 || (status >= 300 && status <= 398))
        return TXMLDataState::ds_DataExpect;
    return TXMLDataState::ds_IsNotAccept;
}

// The first authorising block found decides the kind. A document without one is of a certificate
// kind, and the collective mark picks between the two of those.
TAddedDocument AnalyseDocument(const QByteArray& xml) {
    TAddedDocument d;
    d.xml = normalise(xml);
    d.collective = isCollective(d.xml);
    for (K kind : {K::stPIT_EDEK, K::stMPO_EDEK}) {
        const Span block = findElement(d.xml, AuthBlockName(kind).toUtf8());
        if (!block.found())
            continue;
        // The collective mark changes only the stPIT_EDEK kind; an stMPO_EDEK block keeps its kind
        // either way.
        d.kind = (kind == K::stPIT_EDEK && d.collective) ? K::stPITZ_UBD : kind;
        for (const QString& n : AuthFieldNames(kind)) {
            const Span f = findElement(d.xml, n.toUtf8(), block.contentStart, block.contentEnd);
            const QByteArray v = f.found() ? d.xml.mid(f.contentStart, f.contentEnd - f.contentStart) : QByteArray();
            // A field missing from the block still adds "name=" with an empty value, so the list
            // has one entry for each expected name, in the order of AuthFieldNames.
            d.sigData << n + u'=' + QString::fromUtf8(v);
        }
        // The block is cut out last, because the spans of the fields are offsets into the text
        // that still contains it.
        d.xml.remove(block.start, block.end - block.start);
        return d;
    }
    d.kind = d.collective ? K::stCertZ_UBD : K::stCert_EDEK;
    return d;
}

// Unlike AnalyseDocument, this leaves the rest of the text as it was. block receives the content
// without the element's own tags, while xml loses the whole element. When no block is found both
// outputs are emptied, so the caller must go on with its own copy.
bool ExtractDaneAutoryzujace(const QByteArray& fullXml, QByteArray& xml, QByteArray& block) {
    for (K kind : {K::stPIT_EDEK, K::stMPO_EDEK}) {
        const Span s = findElement(fullXml, AuthBlockName(kind).toUtf8());
        if (!s.found())
            continue;
        block = fullXml.mid(s.contentStart, s.contentEnd - s.contentStart);
        xml = fullXml;
        xml.remove(s.start, s.end - s.start);
        return true;
    }
    xml.clear();
    block.clear();
    return false;
}

// ---- TXMLData --------------------------------------------------------------

TXMLData::TXMLData(QByteArray xml, TSignatureType kind, QStringList sigData)
    : FXML(std::move(xml)), FKind(kind), FSigData(std::move(sigData)) {}

// Everything is copied under one lock, so status, text and state belong together. The state is
// computed here and not through State(), which would lock the same non-recursive mutex again.
TXMLData::Snapshot TXMLData::Get() const {
    std::lock_guard g(m_lock);
    Snapshot s;
    s.refId = FRefId;
    s.refIdTemp = FRefIdTemp;
    s.title = FTitle;
    s.statusTxt = FStatusTxt;
    s.status = FStatus;
    s.upo = FUPO;
    s.lastError = FLastError;
    s.whenSending = FWhenSending;
    s.hasSignedData = !FSignedData.isEmpty();
    s.state = StateOfStatus(FStatus, FWhenSending, s.hasSignedData);
    s.readStateCount = ReadStateCount;
    return s;
}

TXMLDataState TXMLData::State() const {
    std::lock_guard g(m_lock);
    return StateOfStatus(FStatus, FWhenSending, !FSignedData.isEmpty());
}

QByteArray TXMLData::SignedData() const {
    std::lock_guard g(m_lock);
    return FSignedData;
}

QByteArray TXMLData::SignedDataAsBase64() const { return SignedData().toBase64(); }

void TXMLData::SetIdentity(const QString& refIdTemp, const QString& refId, const QString& title, int status) {
    std::lock_guard g(m_lock);
    FRefIdTemp = refIdTemp;
    FRefId = refId;
    FTitle = title;
    FStatus = status;
    // A document added with a status such as 300 starts with one status read due; CountStatusRead
    // takes it off again.
    if (StateOfStatus(FStatus, FWhenSending, !FSignedData.isEmpty()) == TXMLDataState::ds_DataExpect)
        ReadStateCount = 1;
}

void TXMLData::SetRefId(const QString& id) {
    std::lock_guard g(m_lock);
    FRefId = id;
}

void TXMLData::SetAnswer(const QString& refId, int status, const QString& statusTxt) {
    std::lock_guard g(m_lock);
    FRefId = refId;
    FStatus = status;
    FStatusTxt = statusTxt;
}

void TXMLData::SetUPO(const QByteArray& upo) {
    std::lock_guard g(m_lock);
    FUPO = upo;
}

void TXMLData::SetError(IErrorPtr e) {
    std::lock_guard g(m_lock);
    FLastError = std::move(e);
}

void TXMLData::SetWhenSending(bool on) {
    std::lock_guard g(m_lock);
    FWhenSending = on;
}

void TXMLData::CountStatusRead() {
    std::lock_guard g(m_lock);
    if (ReadStateCount > 0)
        --ReadStateCount;
}

// The signing runs without the lock, so the window can read the document meanwhile; that works
// because the XML, kind and values used here are const. Only the outcome is stored under the lock.
// A failure drops an earlier signed form, and a success clears an earlier error.
bool TXMLData::SignData(IDocumentSigner* signer, const TGatewaySettings& settings) {
    QByteArray out;
    bool ok = false;
    IErrorPtr err;
    if (IsCertificateKind(FKind)) {
        if (signer) {
            ok = signer->Sign(FXML, FKind == K::stCertZ_UBD, out) && !out.isEmpty();
            err = signer->LastError();
        }
        // Covers a missing signer as well as one that failed without giving an error, so a failure
        // has a reason to show.
        if (!ok && !err)
            err = TError::Make(kErrSigning, QStringLiteral("Nie wybrano certyfikatu do podpisania dokumentu."));
    } else {
        ok = BuildAuthorisedForm(FKind, FXML, FSigData, settings, out);
        if (!ok)
            err = TError::Make(kErrSigning, QStringLiteral("Nie można dołączyć danych autoryzujących do dokumentu."));
    }
    std::lock_guard g(m_lock);
    FSignedData = ok ? out : QByteArray();
    FLastError = ok ? IErrorPtr() : err;
    return ok;
}

// ---- TXMLDataList ----------------------------------------------------------

QString TXMLDataList::AddXmlDocument(const QByteArray& xml, const QString& refId, int status, const QString& title,
                                     const QDateTime& now) {
    TAddedDocument a = AnalyseDocument(xml);
    auto d = std::make_shared<TXMLData>(std::move(a.xml), a.kind, std::move(a.sigData));
    std::lock_guard g(m_lock);
    QString id = refId;
    if (id.isEmpty()) {
        // The third document added on 29 April 2015 at 13:45:07 gets "?150429 1345073". The
        // position at the end tells apart documents added one after another within the same
        // second.
        id = u'?' + now.toString(QStringLiteral("yyMMdd HHmmss")) + QString::number(m_items.size() + 1);
        // The real reference number stays empty for now; the temporary one remains as a second
        // key, so the caller's identifier still finds the document after an answer has set the
        // real number.
        d->SetIdentity(id, QString(), title, status);
    } else {
        d->SetIdentity(id, id, title, status);
    }
    m_items.push_back(std::move(d));
    return id;
}

int TXMLDataList::Count() const {
    std::lock_guard g(m_lock);
    return int(m_items.size());
}

TXMLDataList::Ptr TXMLDataList::Items(int i) const {
    std::lock_guard g(m_lock);
    return i >= 0 && size_t(i) < m_items.size() ? m_items[size_t(i)] : nullptr;
}

TXMLDataList::Ptr TXMLDataList::GetXMLDataByRefId(const QString& id) const {
    std::lock_guard g(m_lock);
    for (const Ptr& d : m_items) {
        const auto s = d->Get();
        if (s.refId == id || s.refIdTemp == id)
            return d;
    }
    return nullptr;
}

// Emptying the list succeeds even when it holds nothing; a given id fails when neither identifier
// matches.
bool TXMLDataList::Remove(const QString& id) {
    std::lock_guard g(m_lock);
    if (id.isEmpty()) {
        m_items.clear();
        return true;
    }
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        const auto s = (*it)->Get();
        if (s.refId == id || s.refIdTemp == id) {
            m_items.erase(it);
            return true;
        }
    }
    return false;
}

IErrorPtr TXMLDataList::LastError() const {
    std::lock_guard g(m_lock);
    return m_lastError;
}

bool TXMLDataList::SignAll(const std::function<std::unique_ptr<IDocumentSigner>()>& signerFactory, const TGatewaySettings& settings) {
    std::vector<Ptr> items;
    {
        std::lock_guard g(m_lock);
        // The batch works on a copy of the pointers, so the list is not locked during signing and
        // may change meanwhile.
        items = m_items;
        m_lastError.reset();
    }
    // Documents already signed but not sent are signed again.
    auto toSign = [](const Ptr& d) {
        const auto st = d->State();
        return st == TXMLDataState::ds_ToSign || st == TXMLDataState::ds_Signed;
    };
    std::unique_ptr<IDocumentSigner> signer;
    for (const Ptr& d : items) {
        if (toSign(d) && IsCertificateKind(d->Kind())) {
            signer = signerFactory ? signerFactory() : nullptr;
            // On a cancel the last error stays null, which lets the caller tell it from a failed
            // signature. Nothing has been signed at this point.
            if (!signer)
                return false;
            break;
        }
    }
    for (const Ptr& d : items) {
        if (!toSign(d))
            continue;
        // The first failure ends the batch; documents signed before it keep their signed form. The
        // signer is null when no certificate kind is waiting, and SignData does not use it for the
        // other kinds.
        if (!d->SignData(signer.get(), settings)) {
            std::lock_guard g(m_lock);
            m_lastError = d->Get().lastError;
            return false;
        }
    }
    return true;
}

} // namespace orv
