/*
 * Builds tax returns from their embedded form definitions, types into their boxes and runs the
 * calculation without a window, so that tests can read the amounts, texts and messages it leaves.
 * A definition is cut down to its layout lines, loaded into a document, and entered under its
 * alias and with the calculation manager. The set owns the documents, while the alias map and the
 * manager work with raw pointers to them. Tests create and link documents first, then type,
 * calculate and read.
 */
#include "returnset.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include "formmodel/boxes/formulfield.h"
#include "resources/formdefinition.h"
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orv::test {

namespace {

// Walks the blocks in order and returns the lines of the first one that starts with ".DIG_"; later
// layout blocks are not looked at. The problem text is written only when none was found.
QStringList layoutLines(const QByteArray& container, QString* problem) {
    // QBuffer works on a non-const byte array, so the container is copied, and the copy has to
    // outlive the reader below.
    QByteArray copy = container;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    TF3IFile f(&buf, false);
    while (!f.Eof()) {
        QByteArray data, id;
        // A block that cannot be read ends the search instead of being skipped, so damage before
        // the layout is reported as a missing layout.
        if (!f.LoadBlock(data, id) || f.Err() != 0)
            break;
        if (!data.startsWith(".DIG_"))
            continue;
        // The first line is the block's own header and is dropped. Without a line break the index
        // is -1, mid(0) applies and the whole block is kept.
        const qsizetype lf = data.indexOf('\n');
        QStringList lines = decodeText(data.mid(lf + 1)).split(u'\n');
        // Splitting "a\r\nb" at the line feed leaves "a\r", so the carriage return is taken off
        // each line.
        for (QString& l : lines)
            if (l.endsWith(u'\r'))
                l.chop(1);
        return lines;
    }
    if (problem)
        *problem = QStringLiteral("no layout block");
    return {};
}

} // namespace

std::unique_ptr<TFormulData> LoadEmbeddedForm(const QString& projectSymbol, QString* problem) {
    const QByteArray container = EmbeddedFormDefinition(projectSymbol);
    if (container.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("no embedded definition of ") + projectSymbol;
        return nullptr;
    }
    const QStringList lines = layoutLines(container, problem);
    if (lines.isEmpty())
        return nullptr;
    auto doc = std::make_unique<TFormulData>();
    // A layout that does not load becomes a null result with the exception's message, and the
    // half-loaded document is freed on the way out. Only Exception is caught here.
    try {
        doc->LoadProject(lines, fft_DIG, 1);
    } catch (const Exception& e) {
        if (problem)
            *problem = e.message();
        return nullptr;
    }
    return doc;
}

// "2 002,05" becomes "2002.05" before parsing, because QString's number parsing expects a dot
// whatever the locale. Text that is not a number fails the test without stopping it, and the value
// goes on as zero.
Currency Zl(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    t.replace(u',', u'.');
    if (t.isEmpty())
        return Currency();
    bool ok = false;
    const long double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << "not an amount: " << text.toStdString();
    return Currency::fromLongDouble(v);
}

// The modules are registered before any document of this set asks the manager for its calculation.
ReturnSet::ReturnSet() {
    RegisterReturnModules();
    RegisterAnnexModules();
    m_manager = std::make_unique<TFormulCalcManager>();
}

// The manager goes first because it was given raw pointers to the documents. Left to member order,
// the documents would be destroyed before it.
ReturnSet::~ReturnSet() {
    m_manager.reset();
    m_docs.clear();
}

// A definition that does not load fails the test but does not stop it: the caller gets null and
// the alias stays unknown to the other calls.
TFormulData* ReturnSet::Return(const QString& alias, const QString& projectSymbol) {
    QString problem;
    std::unique_ptr<TFormulData> doc = LoadEmbeddedForm(projectSymbol, &problem);
    if (!doc) {
        ADD_FAILURE() << problem.toStdString();
        return nullptr;
    }
    doc->SetAliasSymbol(alias);
    // Moving the unique_ptr into the vector does not move the document, so this pointer stays good
    // for the life of the set.
    TFormulData* raw = doc.get();
    m_docs.push_back(std::move(doc));
    // Doc() upper-cases its argument too, so aliases match in any letter case. A repeated alias
    // points to the newer document, while the older one stays in the set.
    m_byAlias.insert(alias.toUpper(), raw);
    m_manager->CreateFormulCalc(raw, true)->SetAliasSymbol(alias);
    return raw;
}

TFormulData* ReturnSet::Bare(const QString& alias, const QString& projectSymbol) {
    auto doc = std::make_unique<TFormulData>();
    doc->ProjectSymbol = projectSymbol;
    doc->SetAliasSymbol(alias);
    TFormulData* raw = doc.get();
    m_docs.push_back(std::move(doc));
    m_byAlias.insert(alias.toUpper(), raw);
    // Remembered so that Type() may create boxes here, as there is no layout to supply them.
    m_bare.insert(raw);
    m_manager->CreateFormulCalc(raw, true)->SetAliasSymbol(alias);
    return raw;
}

// With an unknown main alias the annex is still created and returned, only not attached.
TFormulData* ReturnSet::Annex(const QString& alias, const QString& projectSymbol, const QString& mainAlias) {
    TFormulData* doc = Return(alias, projectSymbol);
    if (doc && Doc(mainAlias))
        m_manager->ConnectSubDataToMainData(doc, alias, Doc(mainAlias), false);
    return doc;
}

// The link is entered on both sides, since each document keeps its own list. Both must exist by
// now: an unknown alias makes this do nothing, without a failure.
void ReturnSet::Link(const QString& a, const QString& b) {
    if (Doc(a) && Doc(b)) {
        Doc(a)->AddLinkedData(Doc(b));
        Doc(b)->AddLinkedData(Doc(a));
    }
}

TPITFormulCalc* ReturnSet::Calc(const QString& alias) {
    return Doc(alias) ? m_manager->CreateFormulCalc(Doc(alias), true) : nullptr;
}

// The first slash parts the box from its sub-box: "12/3" looks up symbol "12" with sub-symbol "3",
// and "12" has an empty sub-symbol.
TFormulField* ReturnSet::Box(const QString& alias, const QString& longSymbol) const {
    TFormulData* d = Doc(alias);
    if (!d)
        return nullptr;
    const qsizetype slash = longSymbol.indexOf(u'/');
    const QString symbol = slash < 0 ? longSymbol : longSymbol.left(slash);
    const QString sub = slash < 0 ? QString() : longSymbol.mid(slash + 1);
    return d->FieldList.FieldBySymbol(symbol, sub, true);
}

// A box is created only in a bare document or one whose form has no registered module. Elsewhere a
// missing box fails the test, so a mistyped symbol does not go unnoticed.
void ReturnSet::Type(const QString& alias, const QString& longSymbol, const QString& text) {
    TFormulField* f = Box(alias, longSymbol);
    // Annexes have no module here to make their sub-boxes: typed ones are made.
    if (!f && Doc(alias) && (m_bare.contains(Doc(alias)) || !PITUnitManager().GetRPIT(Doc(alias)->ProjectSymbol)))
        f = Doc(alias)->GetField(longSymbol, QString(), 0, dt_Currency, true);
    if (!f) {
        ADD_FAILURE() << "no box " << alias.toStdString() << ":" << longSymbol.toStdString();
        return;
    }
    f->SetValue(text);
}

void ReturnSet::Calculate(bool fullCheck, bool once) {
    m_manager->CalcAll(nullptr, false, fullCheck, nullptr, true, false);
    if (!once)
        m_manager->TestAll(fullCheck);
    reportCalcFailures();
}

// Both passes get the edited box as sender and differ only in the second argument. If the box is
// missing the sender is null, and the first pass is the same call as in Calculate().
void ReturnSet::CalculateAfterEdit(const QString& alias, const QString& longSymbol, bool fullCheck) {
    TFormulField* sender = Box(alias, longSymbol);
    m_manager->CalcAll(sender, false, fullCheck, nullptr, true, false);
    m_manager->CalcAll(sender, true, fullCheck, nullptr, true, false);
    reportCalcFailures();
}

QStringList ReturnSet::CalcFailures() const {
    const QString failed = QString::fromUtf8(kCalcFailedMessage);
    const QString unsettled = QString::fromUtf8(kCalcUnsettledMessage);
    QStringList out;
    for (const auto& d : m_docs)
        for (int i = 0; i < d->Err.Count(); ++i) {
            const QString t = d->Err.ErrorText(i);
            // The failure message is matched by its beginning, as more text may follow it; the
            // unsettled one must match whole.
            if (t.startsWith(failed) || t == unsettled)
                out << d->AliasSymbol() + QStringLiteral(": ") + t;
        }
    return out;
}

void ReturnSet::reportCalcFailures() const {
    if (m_collectCalcFailures)
        return;
    for (const QString& f : CalcFailures())
        ADD_FAILURE() << "the calculation failed: " << f.toStdString();
}

// A missing box gives a default amount, and Text() likewise gives an empty string, so a wrong
// symbol reads like an empty box.
Currency ReturnSet::Amount(const QString& alias, const QString& longSymbol) const {
    TFormulField* f = Box(alias, longSymbol);
    return f ? f->AsCurrency() : Currency();
}

QString ReturnSet::Text(const QString& alias, const QString& longSymbol) const {
    TFormulField* f = Box(alias, longSymbol);
    return f ? f->ValueText() : QString();
}

bool ReturnSet::Empty(const QString& alias, const QString& longSymbol) const {
    return Text(alias, longSymbol).trimmed().isEmpty();
}

// The box's own error comes first, then its additional ones. An unknown alias or box gives an
// empty list.
QStringList ReturnSet::Messages(const QString& alias, const QString& longSymbol) const {
    QStringList out;
    const TErrorList* list = nullptr;
    if (longSymbol == QStringLiteral("0")) {
        if (TFormulData* d = Doc(alias))
            list = &d->Err;
    } else if (TFormulField* f = Box(alias, longSymbol)) {
        list = &f->ExtErrors;
        if (f->Error() != fe_none && !f->ErrorText().isEmpty())
            out << f->ErrorText();
    }
    for (int i = 0; list && i < list->Count(); ++i)
        out << list->ErrorText(i);
    return out;
}

namespace {

QStringList messagesOf(const std::vector<std::unique_ptr<TFormulData>>& docs, bool errorsOnly) {
    // For errors only, fe_none and fe_UserTextError0 are dropped; otherwise every kind passes.
    auto wanted = [errorsOnly](TFormulError e) { return !errorsOnly || (e != fe_none && e != fe_UserTextError0); };
    QStringList out;
    for (const auto& d : docs) {
        for (int i = 0; i < d->Err.Count(); ++i)
            if (wanted(d->Err.Error(i)))
                out << d->AliasSymbol() + QStringLiteral("/0: ") + d->Err.ErrorText(i);
        for (int i = 0; i < d->FieldList.Count(); ++i) {
            TFormulField* f = d->FieldList[i];
            const QString where = d->AliasSymbol() + u'/' + f->LongSymbol() + QStringLiteral(": ");
            if (errorsOnly && wanted(f->Error()) && !f->ErrorText().isEmpty())
                out << where + f->ErrorText();
            for (int e = 0; e < f->ExtErrors.Count(); ++e)
                if (wanted(f->ExtErrors.Error(e)))
                    out << where + f->ExtErrors.ErrorText(e);
        }
    }
    return out;
}

} // namespace

QStringList ReturnSet::AllMessages() const { return messagesOf(m_docs, false); }

QStringList ReturnSet::AllErrors() const { return messagesOf(m_docs, true); }

// Each call builds a fresh set, so nothing typed for one case reaches the next. The project symbol
// doubles as the alias.
QStringList MessagesAfterTyping(const QString& projectSymbol, const char* typed, const char* box, bool fullCheck) {
    ReturnSet s;
    s.Return(projectSymbol, projectSymbol);
    for (const QString& pair : QString::fromUtf8(typed).split(u';', Qt::SkipEmptyParts)) {
        // Only the first "=" splits, so a value may contain one, but a semicolon would end it.
        const qsizetype eq = pair.indexOf(u'=');
        s.Type(projectSymbol, pair.left(eq), pair.mid(eq + 1));
    }
    s.Calculate(fullCheck);
    return s.Messages(projectSymbol, QString::fromLatin1(box));
}

// The case runs twice, in separate sets, and the message must equal a whole entry of the list. A
// FullOnly row also fails when the normal check already gives the message.
void ExpectMessageCase(const QString& projectSymbol, const MessageCase& c) {
    const QString expected = QString::fromUtf8(c.message);
    const QStringList full = MessagesAfterTyping(projectSymbol, c.typed, c.box, true);
    EXPECT_TRUE(full.contains(expected)) << "got: " << full.join(QStringLiteral(" | ")).toStdString();
    const QStringList normal = MessagesAfterTyping(projectSymbol, c.typed, c.box, false);
    if (c.check == Check::Normal)
        EXPECT_TRUE(normal.contains(expected)) << "got: " << normal.join(QStringLiteral(" | ")).toStdString();
    else
        EXPECT_FALSE(normal.contains(expected)) << "only the full check gives it";
}

} // namespace orv::test
