/*
 * Supplies the functions that a mapping's scripts call to read a return's boxes, add them up, find
 * office codes and pass values on. The constructor fills a table of getters and one of setters,
 * and RegisterFormDataFunctions ties script names and signatures to their entries. BeginBuild sets
 * the documents and the model, BeginScript resets the state before each script, and EndBuild drops
 * what belonged to the build. Texts that scripts set are kept in m_overlay beside the return,
 * whose own boxes the setters leave alone.
 */
#include "declxml/declaration/formdatafunctions.h"

#include "declxml/xsd/xsdmodel.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/usadr.h"
#include "foundation/dates/daynumber.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/textutils.h"

#include <QFile>
#include <QRegularExpression>

namespace orv {

using namespace pascal;

// The base answers every question as if it were cancelled. It serves runs without prompts of their
// own, through headlessPrompts.
int DeclarationPrompts::chooseFromList(const QString&, const QStringList&) { return -1; }
std::optional<QString> DeclarationPrompts::inputBox(const QString&, const QString&) { return std::nullopt; }
std::optional<QString> DeclarationPrompts::editMemo(const QString&, const QString&) { return std::nullopt; }

// Case and spaces do not count in a name: "US Opole" and "usopole" both give the key "USOPOLE".
QString TKodyUS::keyOf(const QString& name) { return WideAnsiUpperCase(name).remove(u' '); }

// An empty result means that the name is not known yet; SetKod stores no empty code, so the two
// cases cannot be confused.
QString TKodyUS::GetKod(const QString& name) const {
    const QString k = keyOf(name);
    for (const auto& [n, c] : m_pairs)
        if (n == k)
            return c;
    return QString();
}

void TKodyUS::SetKod(const QString& name, const QString& code) {
    // The first code of a name stays. Empty names and codes are ignored, so callers can pass the
    // result of a failed lookup straight in.
    if (name.isEmpty() || code.isEmpty() || !GetKod(name).isEmpty())
        return;
    m_pairs.push_back({keyOf(name), code});
}

namespace {

[[noreturn]] void raise(const QString& m) { throw ScriptError(m); }

QString argText(const TORVPasInterpreterArgs& a, int i) { return a.Values.value(i).toString(); }

DeclarationPrompts& headlessPrompts() {
    static DeclarationPrompts p;
    return p;
}

} // namespace

TFormDataFunctions::TFormDataFunctions() {
    // the offices' code list of the schemas, for names the directory does not know
    QFile offices(QStringLiteral(":/declxml/schemas/KodyUrzedowSkarbowych_v3-0E.xsd"));
    // If the list cannot be opened, m_officeSchema stays empty and officeSchemaLookup finds
    // nothing.
    if (offices.open(QIODevice::ReadOnly))
        m_officeSchema = QString::fromUtf8(offices.readAll());
    // Keys must be in lower case, because FindGetter and FindSetter lower the name they are asked
    // for.
    auto& g = m_getters;
    auto& s = m_setters;
    // Reads a box of the current document, or of the aliased one (args start at `first`).
    auto docOf = [this](TORVPasInterpreterArgs& a, bool ex) -> TFormulData* {
        // A current document may be null, and the readers then answer with their zero value; an
        // unknown alias raises instead.
        if (!ex)
            return FCurrentFormulDataXML;
        TFormulData* d = docByAlias(argText(a, 0));
        if (!d)
            raise(QStringLiteral("Nieznany alias formularza: %1").arg(argText(a, 0)));
        return d;
    };
    auto reader = [&, docOf](const QString& name, bool ex, auto fn, Variant zero) {
        // Captures by value, since the table outlives the constructor's locals. In the Ex form the
        // alias is argument 0, so the box moves to argument 1.
        g.insert(name.toLower(), [docOf, ex, fn, zero](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            if (!d) {
                v = zero;
                return;
            }
            const QString box = argText(a, ex ? 1 : 0);
            v = fn(d, box);
        });
    };
    auto kwota = [this](TFormulData* d, const QString& box) -> Variant {
        // A text set by a script is converted to an amount, with an empty one counting as 0.
        const QString over = m_overlay.value(d).value(box);
        if (m_overlay.value(d).contains(box))
            return Variant(Variant(over.isEmpty() ? QStringLiteral("0") : over).toCurrency());
        return Variant(field(d, box, true)->AsCurrency());
    };
    auto numer = [this](TFormulData* d, const QString& box) -> Variant {
        // An overlaid box gives 0 here, 0.0 in procent and day 0 in data, while kwota and tekst
        // read the overlaid text.
        if (m_overlay.value(d).contains(box))
            return Variant(0);
        return Variant(field(d, box, true)->AsNumber());
    };
    auto procent = [this](TFormulData* d, const QString& box) -> Variant {
        if (m_overlay.value(d).contains(box))
            return Variant(0.0);
        return Variant(static_cast<double>(field(d, box, true)->AsFloat()));
    };
    auto data = [this](TFormulData* d, const QString& box) -> Variant {
        if (m_overlay.value(d).contains(box))
            return Variant::fromDate(0);
        return Variant::fromDate(field(d, box, true)->AsDate());
    };
    // Year, month and day by the shape of the stored text, without retyping the box.
    auto datePart = [this](int part) {
        return [this, part](TFormulData* d, const QString& box) -> Variant {
            const QString sys = systemText(d, box).trimmed();
            TFormulField* own = field(d, box, false);
            // An empty date box gives null and not 0, so a script can tell a missing date from a
            // number.
            if (sys.isEmpty() && own && own->DataType() == dt_Date)
                return Variant::null();
            // A text under five characters is a bare number and not a date: "2014" gives 2014 and
            // "7" gives 7, whichever part is asked for. A text that is not a number gives 0.
            if (sys.size() < 5) {
                int n = 0;
                return Variant(tryStrToInt(sys, n) ? n : 0);
            }
            double day = 0;
            // Year first is tried before day first, so "2014-03-31" and "31-03-2014" give the same
            // day. Anything after the tenth character, such as a time, is ignored.
            if (sys.contains(u'-')) {
                QDate date = QDate::fromString(sys.left(10), QStringLiteral("yyyy-MM-dd"));
                if (!date.isValid())
                    date = QDate::fromString(sys.left(10), QStringLiteral("dd-MM-yyyy"));
                day = date.isValid() ? dayNumberFromDate(date) : 0;
            } else {
                // Without a hyphen the box's own date counts, and failing that the text is read as
                // a day number with a comma for the decimals.
                TFormulField* f = field(d, box, true);
                day = f->DataType() == dt_Date ? f->AsDate() : 0;
                long double x = 0;
                if (day == 0 && tryStrToFloat(sys, x, u','))
                    day = static_cast<double>(x);
            }
            if (day <= 0)
                return Variant::null();
            const QDate date = dateFromDayNumber(day);
            if (!date.isValid())
                return Variant::null();
            // For 31 March 2014 the parts 0, 1 and 2 give 2014, 3 and 31.
            return Variant(part == 0 ? date.year() : part == 1 ? date.month() : date.day());
        };
    };
    auto tekst = [this](TFormulData* d, const QString& box) -> Variant {
        // An overlaid text is returned just as the script set it, without the changes of case and
        // lines below.
        if (m_overlay.value(d).contains(box))
            return Variant(m_overlay.value(d).value(box));
        TFormulField* f = field(d, box, true);
        QString t = f->ValueVisible();
        // The document or a script can ask for capitals; a mark on the box or a script's
        // NoUpperCase overrules both.
        if ((d->UpperCaseDoc || FUpperCaseAll) && !f->NoUpperCase && !FNoUpperCase)
            t = WideAnsiUpperCase(t);
        // A box of at most one line gives its text up to the first line break: "a\r\nb" gives "a".
        // A taller box keeps all its lines.
        if (f->Source() && f->Source()->LineCount <= 1) {
            const qsizetype crlf = t.indexOf(QStringLiteral("\r\n"));
            if (crlf >= 0)
                t = t.left(crlf);
        }
        return Variant(t);
    };
    // Each function goes in twice: the plain one works on the current document, the Ex one takes
    // an alias first, which moves its other arguments up by one.
    for (bool ex : {false, true}) {
        const QString sfx = ex ? QStringLiteral("Ex") : QString();
        reader(QStringLiteral("GetKWOTA") + sfx, ex, kwota, Variant(Currency()));
        reader(QStringLiteral("GetNUMER") + sfx, ex, numer, Variant(0));
        reader(QStringLiteral("GetPROCENT") + sfx, ex, procent, Variant(0.0));
        reader(QStringLiteral("GetDATA") + sfx, ex, data, Variant::fromDate(0));
        reader(QStringLiteral("GetRok") + sfx, ex, datePart(0), Variant(0));
        reader(QStringLiteral("GetMiesiac") + sfx, ex, datePart(1), Variant(0));
        reader(QStringLiteral("GetDzien") + sfx, ex, datePart(2), Variant(0));
        reader(QStringLiteral("GetTEKST") + sfx, ex, tekst, Variant(QString()));
        s.insert((QStringLiteral("SetTEKST") + sfx).toLower(), [this, docOf, ex](const Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            if (!d)
                return;
            const QString box = argText(a, ex ? 1 : 0);
            // Called for its check alone: the first text for a box needs that box on the form,
            // unless UtworzPole has put it in the overlay. Otherwise it raises and nothing is
            // stored.
            field(d, box, !m_overlay.value(d).contains(box));
            m_overlay[d][box] = v.toString();
        });
        // sums over a list of boxes
        g.insert((QStringLiteral("GetSUMA") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            Currency sum;
            if (d)
                for (const Variant& b : a.Values.value(ex ? 1 : 0).items()) {
                    // The amounts come from the form's boxes. A box that exists only in the
                    // overlay passes the check and adds nothing; one unknown to both raises.
                    // Without a document the sum is 0.
                    TFormulField* f = field(d, b.toString(), false);
                    if (!f && !m_overlay.value(d).contains(b.toString()))
                        raise(QStringLiteral("W formularzu %1 w %2 nieznane pole %3 .").arg(d->ProjectSymbol, QStringLiteral("funkcji Suma()"), b.toString()));
                    if (f)
                        sum += f->AsCurrency();
                }
            v = Variant(sum);
        });
        g.insert((QStringLiteral("GetSUMATX") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            QString out;
            if (d)
                for (const Variant& b : a.Values.value(ex ? 1 : 0).items()) {
                    TFormulField* f = field(d, b.toString(), false);
                    if (!f && !m_overlay.value(d).contains(b.toString()))
                        raise(QStringLiteral("W formularzu %1 w %2 nieznane pole %3 .")
                                  .arg(d->ProjectSymbol, ex ? QStringLiteral("funkcji SumaTxEx()") : QStringLiteral("funkcji SumaTx()"), b.toString()));
                    // Joins the texts in the order of the list, with nothing between them: "ab"
                    // and "cd" give "abcd". The overlay serves just the boxes that the form lacks.
                    out += f ? f->ValueText() : m_overlay.value(d).value(b.toString());
                }
            v = Variant(out);
        });
        g.insert((QStringLiteral("GetTAK") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            if (!d) {
                v = Variant(false);
                return;
            }
            const QString box = argText(a, ex ? 1 : 0);
            TFormulField* f = field(d, box, false);
            if (!f)
                raise(QStringLiteral("W formularzu %1 w poleceniu TAK nieznane pole %2 .").arg(d->ProjectSymbol, box));
            // A box that does not hold bits itself is replaced by the bits box linked to it, where
            // there is one.
            if (f->DataType() != dt_Bits && f->BitsField())
                f = f->BitsField();
            const TBits stored = f->AsBits();
            const TBits visible = f->AsBitsVisible();
            // The visible bits count when the box shows its value, and also when no bit is stored
            // though one is visible.
            const TBits bits = (f->IsValueVisible() || (stored.none() && visible.any())) ? visible : stored;
            bool on = false;
            for (const Variant& p : a.Values.value(ex ? 2 : 1).items())
                if (bits.test(size_t(p.toInt() & 0xFF))) {
                    on = true;
                    break;
                }
            v = Variant(on);
        });
        g.insert((QStringLiteral("GetDajNUMERPRZELACZNIKA") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            if (!d) {
                v = Variant(0);
                return;
            }
            TFormulField* f = field(d, argText(a, ex ? 1 : 0), true);
            if (f->BitsField())
                f = f->BitsField();
            // Positions count from 0: "001" gives 2. A text without a '1' gives 0.
            const qsizetype p = f->ValueText().indexOf(u'1');
            v = Variant(p < 0 ? 0 : int(p));
        });
        g.insert((QStringLiteral("GetUtworzPole") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            if (!d) {
                v = Variant(false);
                return;
            }
            const QString box = argText(a, ex ? 1 : 0);
            // An empty overlay entry makes the box known, so that SetTEKST accepts it afterwards.
            // A box that exists already is left as it is.
            if (!field(d, box, false) && !m_overlay.value(d).contains(box))
                m_overlay[d].insert(box, QString());
            v = Variant(true);
        });
        g.insert((QStringLiteral("GetDajKodUS") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            // The question to the user is allowed here. When the code is still empty after it, the
            // host gets an error line, so a missing office does not go unnoticed.
            const QString code = d ? OfficeCode(d, argText(a, ex ? 1 : 0), true) : QString();
            if (code.isEmpty() && Host)
                Host->AddErr(QStringLiteral("W formularzu %1 nie można odczytać urzędu skarbowego.").arg(d ? d->ShortCaption : QString()));
            v = Variant(code);
        });
        g.insert((QStringLiteral("GetDajKodNACZELNIKAUS") + sfx).toLower(), [this, docOf, ex](Variant& v, TORVPasInterpreterArgs& a) {
            TFormulData* d = docOf(a, ex);
            // Unlike OfficeCode, this gives a whole entry of the form "code - NAME" where the code
            // is found in the head map.
            const QString code = d ? HeadCode(d, argText(a, ex ? 1 : 0)) : QString();
            if (code.isEmpty() && Host)
                Host->AddErr(QStringLiteral("W formularzu %1 nie można odczytać naczelnika urzędu skarbowego.").arg(d ? d->ShortCaption : QString()));
            v = Variant(code);
        });
    }
    g.insert(QStringLiteral("getcheckmoduleversion"), [](Variant& v, TORVPasInterpreterArgs& a) {
        // The mapping names the version it needs and the message to show: 5 passes, 6 raises with
        // the second argument as its text.
        if (a.Values.value(0).toInt() > 5)
            raise(argText(a, 1));
        v = Variant(true);
    });
    g.insert(QStringLiteral("getsetmaxcount"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        // Changes the count only from a condition script, which is when FInCondition is set;
        // elsewhere it answers false and does nothing.
        if (!FCurrentXSDClass || !FInCondition) {
            v = Variant(false);
            return;
        }
        FCurrentXSDClass->SetMaxCount(a.Values.value(0).toInt());
        v = Variant(true);
    });
    // Looks for the code in three places in turn: the user's earlier answers, the list read from
    // the schema, and a question to the user.
    g.insert(QStringLiteral("getkodzlisty"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        const QString list = argText(a, 0), name = argText(a, 2).trimmed(), desc = argText(a, 3);
        QString code;
        if (FCurrentFormulDataXML) {
            code = FListaListUzytkownika.value(list).value(name);
            QHash<QString, QString>& schema = FListaList[list];
            if (code.isEmpty() && !name.isEmpty()) {
                // The list is read from the model when it is first needed, and only if the second
                // argument is 1. Each line is split at its first '=', so "A=B=C" gives the key A
                // and the value B=C.
                if (schema.isEmpty() && a.Values.value(1).toInt() == 1 && XSDXML)
                    for (const QString& line : XSDXML->GetList1(list).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                        schema.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
                code = schema.value(name);
            }
            if (code.isEmpty()) {
                const QString caption = QStringLiteral("Tworzenie danych do wysłania...");
                const int answer = name.isEmpty()
                    ? AppMessageBoxCaption(QStringLiteral("W formularzu nie wpisano nazwy dla: \"%1\". Proszę uzupełnić !").arg(desc), caption, mb::OkCancel | mb::IconError)
                    : AppMessageBoxCaption(QStringLiteral("Program nie może rozpoznać wpisanej nazwy (\"%1\") dla: \"%2\". Po naciśnięciu [OK] pojawi się lista do wyboru nazwy i kodu.").arg(name, desc), caption, mb::OkCancel | mb::IconInformation);
                // With no list loaded there is nothing to choose from, so even an OK leaves the
                // code empty.
                if (answer == id::Ok && !schema.isEmpty()) {
                    QStringList lines, codes;
                    // A hash has no fixed order, so labels and codes are filled in the same loop:
                    // the chosen index then fits both.
                    for (auto it = schema.begin(); it != schema.end(); ++it) {
                        lines << it.key() + QStringLiteral(" - ") + it.value();
                        codes << it.value();
                    }
                    const int i = (m_prompts ? *m_prompts : headlessPrompts()).chooseFromList(QStringLiteral("Wybór %1").arg(desc), lines);
                    if (i >= 0 && i < codes.size()) {
                        code = codes[i];
                        // Remembered per list and name, so a later script with the same name gets
                        // the answer without a question.
                        FListaListUzytkownika[list].insert(name, code);
                    }
                }
            }
            if (code.isEmpty() && Host)
                Host->AddErr(QStringLiteral("W formularzu %1 nie można odczytać kodu typu %2 dla %3.").arg(FCurrentFormulDataXML->ShortCaption, list, name));
        }
        v = Variant(code);
    });
    // This flag and the one below hold until the next value script begins. BuildDeclaration reads
    // them once the script has run, to decide whether the value is used.
    g.insert(QStringLiteral("getnullresult"), [this](Variant& v, TORVPasInterpreterArgs&) { FNULLResult = true; v = Variant(true); });
    g.insert(QStringLiteral("gethideresult"), [this](Variant& v, TORVPasInterpreterArgs&) { FHideResult = true; v = Variant(true); });
    g.insert(QStringLiteral("getdajglownyalias"), [this](Variant& v, TORVPasInterpreterArgs&) {
        v = Variant(FMainFormulDataToXML ? FMainFormulDataToXML->AliasSymbol() : QString());
    });
    g.insert(QStringLiteral("getczyjestformularz"), [this](Variant& v, TORVPasInterpreterArgs& a) { v = Variant(docByAlias(argText(a, 0)) != nullptr); });
    g.insert(QStringLiteral("getnextform"), [](Variant&, TORVPasInterpreterArgs&) {});
    g.insert(QStringLiteral("getdajaliasformularza"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        QString alias;
        int n = a.Values.value(1).toInt();
        if (FMainFormulDataToXML)
            for (int i = 0; i < FMainFormulDataToXML->SubDataCount(); ++i) {
                TFormulData* sd = FMainFormulDataToXML->SubData(i);
                // Counts matches from 1, and n goes down only on a matching symbol: with n = 2 the
                // first match is skipped and the second gives its alias. When there are fewer
                // matches the alias stays empty.
                if (sd && sd->ProjectSymbol.compare(argText(a, 0), Qt::CaseInsensitive) == 0 && --n == 0) {
                    alias = sd->AliasSymbol();
                    break;
                }
            }
        v = Variant(alias);
    });
    g.insert(QStringLiteral("getustawformularz"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        const QString alias = argText(a, 0);
        // Cleared first, so an empty or unknown alias leaves no current document. The change lasts
        // for this script, as BeginScript goes back to the main document.
        FCurrentFormulDataXML = nullptr;
        if (alias.isEmpty())
            return;
        FCurrentFormulDataXML = docByAlias(alias);
        if (!FCurrentFormulDataXML)
            raise(QStringLiteral("Nieznany alias formularza: %1").arg(alias));
        v = Variant(true);
    });
    g.insert(QStringLiteral("getindex"), [this](Variant& v, TORVPasInterpreterArgs&) { v = Variant(FCurrentIndex); });
    g.insert(QStringLiteral("getedytujmemo"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        const auto r = (m_prompts ? *m_prompts : headlessPrompts()).editMemo(argText(a, 0), argText(a, 1));
        // A cancelled edit gives back the text that was passed in.
        v = Variant(r ? *r : argText(a, 1));
    });
    g.insert(QStringLiteral("getimport"), [this](Variant& v, TORVPasInterpreterArgs& a) {
        // An empty value is the answer for a name that has not been exported yet.
        v = Variant();
        for (const auto& [n, val] : FExportValues)
            if (n.compare(argText(a, 0), Qt::CaseInsensitive) == 0)
                v = val;
    });
    s.insert(QStringLiteral("seteksport"), [this](const Variant& v, TORVPasInterpreterArgs& a) {
        // Names are compared without case and an existing entry is overwritten, so each name has
        // one entry and Import finds the latest value.
        for (auto& [n, val] : FExportValues)
            if (n.compare(argText(a, 0), Qt::CaseInsensitive) == 0) {
                val = v;
                return;
            }
        FExportValues.push_back({argText(a, 0), v});
    });
    g.insert(QStringLiteral("getextproc"), [](Variant&, TORVPasInterpreterArgs&) {});
    g.insert(QStringLiteral("getusetrim"), [this](Variant&, TORVPasInterpreterArgs& a) {
        if (XSDXML)
            XSDXML->FUseTrim = a.Values.value(0).toBool();
    });
    // Each line in this list makes the declaration fail its ok() test, even the blank one put
    // before the text.
    g.insert(QStringLiteral("getadderr"), [this](Variant&, TORVPasInterpreterArgs& a) { FListaBledowXML << QString() << argText(a, 0); });
    g.insert(QStringLiteral("getaddinfo"), [this](Variant&, TORVPasInterpreterArgs& a) { FListaInfoXML << argText(a, 0); });
    g.insert(QStringLiteral("getsetuppercaseall"), [this](Variant&, TORVPasInterpreterArgs& a) { FUpperCaseAll = a.Values.value(0).toBool(); });
    g.insert(QStringLiteral("getnouppercase"), [this](Variant&, TORVPasInterpreterArgs& a) { FNoUpperCase = a.Values.value(0).toBool(); });
    // Switches ShorthandValue between the stored and the visible text. BeginBuild sets it to
    // stored and BeginScript leaves it alone, so a change holds for the scripts that follow.
    g.insert(QStringLiteral("getorgvalue"), [this](Variant&, TORVPasInterpreterArgs& a) { FIsOrgValue = a.Values.value(0).toBool(); });
}

TFormDataFunctions::~TFormDataFunctions() = default;

TExternalGetFunction TFormDataFunctions::FindGetter(const QString& n) { return m_getters.value(n.toLower()); }
TExternalSetFunction TFormDataFunctions::FindSetter(const QString& n) { return m_setters.value(n.toLower()); }

// The office codes and the user's answers from lists are not cleared, so a further build with the
// same object does not ask for them again.
void TFormDataFunctions::BeginBuild(TFormulData* main, TORVXSDXML* model) {
    FMainFormulDataToXML = main;
    FCurrentFormulDataXML = main;
    // Picks which of the two code caches, and which wording of the questions, is used: an alias
    // containing "_M" takes the second.
    FKogoMainFormulXML = main && main->AliasSymbol().toUpper().contains(QStringLiteral("_M"));
    XSDXML = model;
    FIsOrgValue = true;
    FExportValues.clear();
    m_overlay.clear();
}

// The overlay is keyed by document pointers and the class belongs to the build's model, so neither
// may be kept past the build.
void TFormDataFunctions::EndBuild() {
    m_overlay.clear();
    FCurrentXSDClass = nullptr;
}

void TFormDataFunctions::BeginScript(TXSDClass* cls, int index, bool condition) {
    FCurrentXSDClass = cls;
    FCurrentIndex = index;
    FInCondition = condition;
    // Undoes a UstawFormularz of the script before, so that each script starts on the main
    // document.
    FCurrentFormulDataXML = FMainFormulDataToXML;
    // A condition leaves the flags as they were, since they are read only after a value script.
    if (!condition)
        FNULLResult = FHideResult = false;
}

// The main document is tried before its subdocuments. Null means an empty or unknown alias, or
// that no build has begun.
TFormulData* TFormDataFunctions::docByAlias(const QString& alias) const {
    if (!FMainFormulDataToXML || alias.isEmpty())
        return nullptr;
    if (FMainFormulDataToXML->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0)
        return FMainFormulDataToXML;
    return FMainFormulDataToXML->SubDataByAlias(alias, false);
}

TFormulField* TFormDataFunctions::field(TFormulData* d, const QString& box, bool mustExist) const {
    // Splits at the first slash: "37/2" is symbol "37" with sub "2", and "37" has an empty sub.
    const QString symbol = box.section(u'/', 0, 0), sub = box.section(u'/', 1);
    TFormulField* f = d->GetField_(symbol, sub);
    if (!f && mustExist)
        raise(QStringLiteral("W formularzu %1 nienane pole %2 .").arg(d->ProjectSymbol, box));
    return f;
}

// Serves scripts such as "P37" without the interpreter. The result tells whether the value is
// used, and value is set in either case once the box has been found.
bool TFormDataFunctions::ShorthandValue(const QString& box, uint16_t kind, Variant& value) {
    TFormulData* d = FCurrentFormulDataXML;
    if (!d)
        return false;
    TFormulField* f = field(d, box, false);
    if (!f) {
        FListaInfoXML << QStringLiteral("W formularzu %1 brak pola: %2").arg(d->ProjectSymbol, box);
        raise(QStringLiteral("W formularzu %1 brak pola:%2").arg(d->ProjectSymbol, box));
    }
    QString text;
    bool use = false;
    try {
        // With FIsOrgValue the stored text decides; otherwise the visible one, which counts as
        // empty while the box does not show its value.
        text = FIsOrgValue ? systemText(d, box) : (f->IsValueVisible() ? visibleText(d, box) : QString());
        use = !text.trimmed().isEmpty();
    } catch (const std::exception&) {
        use = false;
    }
    // An item without text still gets a value that suits its kind: 0 for the kinds listed second,
    // null for those listed first, and an empty text for the rest.
    if (text.isEmpty()) {
        switch (kind) {
        case varSmallint: case varDate: case varBoolean: case varShortInt: case varByte: case varWord: case varLongWord:
            value = Variant::null(); break;
        case varInteger: case varSingle: case varDouble: case varCurrency: case varInt64: value = Variant(0); break;
        default: value = Variant(QString());
        }
        return use;
    }
    auto asText = [&] {
        QString t = text.trimmed();
        // Line breaks and no-break spaces become plain spaces, so "a\r\nb" gives "a b".
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QChar(0x00A0), u' ');
        return (d->UpperCaseDoc || FUpperCaseAll) && !FNoUpperCase ? WideAnsiUpperCase(t) : t;
    };
    // A visible value is passed on as text whatever kind was asked for, since it has the form
    // shown to the user.
    if (!FIsOrgValue) {
        value = Variant(asText());
        return use;
    }
    switch (kind) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord: case varInt64:
        value = Variant::integer(f->AsNumber(), kind); break;
    case varSingle: case varDouble: value = Variant(double(f->AsFloat())); break;
    case varCurrency: value = Variant(f->AsCurrency()); break;
    case varDate: value = Variant::fromDate(f->AsDate()); break;
    case varBoolean: value = Variant(f->GetAsBoolean()); break;
    default: value = Variant(asText());
    }
    return use;
}

// An unknown box gives an empty text here, while systemText raises for it. Both look in the
// overlay first.
QString TFormDataFunctions::visibleText(TFormulData* d, const QString& box) const {
    if (m_overlay.value(d).contains(box))
        return m_overlay.value(d).value(box);
    TFormulField* f = field(d, box, false);
    return f ? f->ValueVisible() : QString();
}

QString TFormDataFunctions::systemText(TFormulData* d, const QString& box) const {
    if (m_overlay.value(d).contains(box))
        return m_overlay.value(d).value(box);
    return field(d, box, true)->ValueSys();
}

// "US 1234 Opole" gives "1234", and two such words give nothing, since neither can be preferred. A
// name of exactly four characters is returned even if they are not digits, so callers still check
// it with IsTaxOfficeCode.
QString TFormDataFunctions::fourDigitCandidate(const QString& name) {
    static const QRegularExpression four(QStringLiteral("^\\d{4}$"));
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    QString found;
    for (const QString& w : words) {
        if (four.match(w).hasMatch()) {
            if (!found.isEmpty())
                return QString(); // two codes: none
            found = w;
        }
    }
    if (found.isEmpty() && name.size() == 4)
        found = name;
    return found;
}

QString TFormDataFunctions::officeSchemaLookup(const QString& name) const {
    if (m_officeSchema.isEmpty() || name.isEmpty())
        return QString();
    // Case and spaces are removed from the schema and the name alike, so that the way a name was
    // typed does not matter.
    const QString page = WideAnsiUpperCase(m_officeSchema).remove(u' ');
    const QString pattern = QStringLiteral("<XSD:DOCUMENTATION>") + WideAnsiUpperCase(name).remove(u' ');
    const qsizetype at = page.indexOf(pattern);
    // The pattern matches the beginning of a description, so a shortened name works as long as it
    // fits one entry. With two matches the office is unclear and the result is empty.
    if (at < 0 || page.indexOf(pattern, at + 1) >= 0)
        return QString();
    // Takes the last quoted text before the description: in value="1234"><documentation>NAME that
    // is 1234.
    const qsizetype close = page.lastIndexOf(u'"', at);
    const qsizetype open = close > 0 ? page.lastIndexOf(u'"', close - 1) : -1;
    return open < 0 ? QString() : page.mid(open + 1, close - open - 1);
}

QString TFormDataFunctions::headEntryOfCode(const QString& code) const {
    if (code.isEmpty())
        return QString();
    // Each line is split at its last '=', so the name may hold one itself: "Naczelnik X=1234"
    // gives "1234 - NACZELNIK X".
    for (const QString& line : TaxOfficeHeadCodeMap())
        if (line.section(u'=', -1) == code)
            return code + QStringLiteral(" - ") + WideAnsiUpperCase(line.section(u'=', 0, -2));
    return QString();
}

QString TFormDataFunctions::headNameOfCode(const QString& code) const {
    const QString e = headEntryOfCode(code);
    // The 3 skips the " - " that headEntryOfCode puts after the code.
    return e.isEmpty() ? QString() : e.mid(code.size() + 3);
}

// Goes from the surest source to the weakest: the cache, a code within the name, the directory,
// the schema list and at last the user. With interactive false it stops before the questions,
// which is how HeadCode uses it.
QString TFormDataFunctions::OfficeCode(TFormulData* d, const QString& box, bool interactive) {
    QString name = systemText(d, box).trimmed();
    // A no-break space pasted into the name would otherwise make it differ from the directory's
    // spelling, as keyOf removes just plain spaces.
    name.replace(QChar(0x00A0), u' ');
    TKodyUS& cache = FKodUSXML[FKogoMainFormulXML ? 1 : 0];
    const QString word = FKogoMainFormulXML ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    if (!name.isEmpty() && cache.GetKod(name).isEmpty()) {
        const QString cand = fourDigitCandidate(name);
        // A valid code inside the name is returned at once and not cached; the next call finds it
        // again in the same way.
        if (cand.size() == 4 && IsTaxOfficeCode(cand))
            return cand;
        cache.SetKod(name, TaxOfficeCodeByName(name));
        if (cache.GetKod(name).isEmpty())
            cache.SetKod(name, officeSchemaLookup(name));
        // A name followed by an address is tried again without it: "Opole, ul. Polna" is looked up
        // as "Opole".
        if (cache.GetKod(name).isEmpty() && name.contains(u','))
            cache.SetKod(name, officeSchemaLookup(name.section(u',', 0, 0)));
    }
    if (interactive && cache.GetKod(name).isEmpty()) {
        const int answer = name.isEmpty()
            ? AppMessageBoxCaption(QStringLiteral("Nie wpisano nazwy Urzędu Skarbowego %1. Po naciśnięciu [OK] pojawi się lista Urzędów Skarbowych.\nProszę wybrać Urząd Skarbowy %2.").arg(word, word),
                                   QStringLiteral("Tworzenie danych do wysłania ..."), mb::OkCancel | mb::IconInformation)
            : AppMessageBoxCaption(QStringLiteral("Program nie potrafi rozpoznać Urzędu Skarbowego wg.wpisanej nazwy: \"%1\". Po naciśnięciu [OK] pojawi się lista Urzędów Skarbowych.\nProszę wybrać właściwy Urząd Skarbowy %2.").arg(name, word),
                                   QStringLiteral("Tworzenie danych o wysłania ..."), mb::OkCancel | mb::IconInformation);
        // Cancelling ends the search with an empty code, which DajKodUs then reports.
        if (answer != id::Ok)
            return QString();
        QStringList labels;
        // The labels keep the order of the code map and drop the code after the last '='.
        for (const QString& line : TaxOfficeCodeMap())
            labels << line.section(u'=', 0, -2);
        const int i = (m_prompts ? *m_prompts : headlessPrompts()).chooseFromList(QStringLiteral("Wybór Urzędu Skarbowego"), labels);
        if (i >= 0) {
            // The cache does not take an empty name, so the chosen label stands in as the key and
            // is found again at the end.
            if (name.isEmpty())
                name = labels[i];
            cache.SetKod(name, TaxOfficeCodeByName(labels[i]));
        }
        // Reached when nothing was chosen or the choice has no code: the user may type the code,
        // which is stored under the name without outer spaces.
        if (cache.GetKod(name).isEmpty()) {
            const auto typed = (m_prompts ? *m_prompts : headlessPrompts()).inputBox(QStringLiteral("Wprowadź kod Urzędu Skarbowego\n") + name, QStringLiteral("Kodu Urzędu Skarbowego:"));
            if (typed)
                cache.SetKod(name, typed->trimmed());
        }
    }
    return cache.GetKod(name);
}

// Works like OfficeCode, but reads the visible text and caches entries of the form "1234 - NAME"
// from the head map. It has no silent mode: an unknown name leads to a question.
QString TFormDataFunctions::HeadCode(TFormulData* d, const QString& box) {
    QString name = visibleText(d, box).trimmed();
    TKodyUS& cache = FKodNaczelnikaXML[FKogoMainFormulXML ? 1 : 0];
    const QString word = FKogoMainFormulXML ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    if (!name.isEmpty() && cache.GetKod(name).isEmpty()) {
        const QString cand = fourDigitCandidate(name);
        // The code must also be in the head map, or headEntryOfCode gives an empty text.
        if (cand.size() == 4 && IsTaxOfficeCode(cand))
            return headEntryOfCode(cand);
        cache.SetKod(name, headEntryOfCode(TaxOfficeCodeByHead(name)));
        // The box may hold a code itself in place of a name; it counts only when the head map
        // knows it.
        if (cache.GetKod(name).isEmpty() && !headNameOfCode(name).isEmpty())
            cache.SetKod(name, headEntryOfCode(name));
        if (cache.GetKod(name).isEmpty())
            cache.SetKod(name, headEntryOfCode(OfficeCode(d, box, false)));
    }
    if (cache.GetKod(name).isEmpty()) {
        const int answer = name.isEmpty()
            ? AppMessageBoxCaption(QStringLiteral("Nie wpisano Naczelnika Urzędu Skarbowego %1. Po naciśnięciu [OK] pojawi się lista Naczelników Urzędów Skarbowych.\nProszę wybrać Naczelnika Urzędu Skarbowego %2.").arg(word, word),
                                   QStringLiteral("Tworzenie danych do wysłania ..."), mb::OkCancel | mb::IconInformation)
            : AppMessageBoxCaption(QStringLiteral("Program nie potrafi rozpoznać Naczelnika Urzędu Skarbowego wg.wpisanej nazwy: \"%1\". Po naciśnięciu [OK] pojawi się lista Naczelników Urzędów Skarbowych.\nProszę wybrać właściwego Naczelnika Urzędu Skarbowego %2.").arg(name, word),
                                   QStringLiteral("Tworzenie danych o wysłania ..."), mb::OkCancel | mb::IconInformation);
        if (answer != id::Ok)
            return QString();
        QStringList heads;
        for (const QString& line : TaxOfficeHeadCodeMap())
            heads << line.section(u'=', 0, -2);
        const int i = (m_prompts ? *m_prompts : headlessPrompts()).chooseFromList(QStringLiteral("Wybór Naczelnika Urzędu Skarbowego"), heads);
        if (i >= 0) {
            if (name.isEmpty())
                name = heads[i];
            // The chosen head is first turned into a code and then into the entry, so the cache
            // holds the same form as after an automatic match.
            cache.SetKod(name, headEntryOfCode(TaxOfficeCodeByHead(heads[i])));
        }
        if (cache.GetKod(name).isEmpty()) {
            const auto typed = (m_prompts ? *m_prompts : headlessPrompts()).inputBox(QStringLiteral("Wprowadź kod Naczelnika Urzędu Skarbowego\n") + name, QStringLiteral("Kodu Naczelnika Urzędu Skarbowego:"));
            if (typed)
                cache.SetKod(name, typed->trimmed());
        }
    }
    // Still empty when no code was chosen or typed, which the calling function reports to the
    // host.
    return cache.GetKod(name);
}

// Links the host and the functions both ways: the host calls the getters and setters of f, and f
// reports errors through Host. So f has to stay alive while the host runs scripts.
void RegisterFormDataFunctions(TORVPasInterpreter& host, TFormDataFunctions& f) {
    RegisterGlobalScriptFunctions(host);
    host.SetMainObject(&f);
    f.Host = &host;
    const uint16_t I = varInteger, S = varString, C = varCurrency, D = varDouble, T = varDate, B = varBoolean,
                   V = varVariant, Y = varByte;
    const uint16_t AY = varByte | varArray, AW = varWord | varArray, AV = varVariant | varArray;
    // The names are separated by commas and share one signature. An empty get or set means that
    // the function cannot be read or assigned.
    struct Row {
        const char* names;
        QVector<uint16_t> args;
        uint16_t result;
        const char* get;
        const char* set;
    };
    // The same name may stand in several rows that differ in their arguments: Tekst(37) reads box
    // 37 of the current document, while Tekst('A', 37) goes to the Ex getter with the alias A. The
    // spelling of the getter names may differ from the constructor's, because the lookup ignores
    // case.
    const Row rows[] = {
        {"CheckModuleVersion", {I, S}, B, "GetCheckModuleVersion", ""},
        {"SetMaxCount", {I}, B, "GetSetMaxCount", ""},
        {"DajKodUs", {I}, S, "GetDajKodUS", ""},
        {"DajKodUs,DajKodUsEx", {S, I}, S, "GetDajKodUSEx", ""},
        {"DajKodNaczelnikaUs", {I}, S, "GetDajKodNaczelnikaUS", ""},
        {"DajKodNaczelnikaUs,DajKodNaczelnikaUsEx", {S, I}, S, "GetDajKodNACZELNIKAUSEx", ""},
        {"SzukajKod", {S, Y, S, S}, S, "GetKodZListy", ""},
        {"Kwota", {I}, C, "GetKWOTA", ""},
        {"Kwota,KwotaEx", {S, I}, C, "GetKWOTAEx", ""},
        {"Data", {I}, T, "GetDATA", ""},
        {"Data,DataEx", {S, I}, T, "GetDATAEx", ""},
        {"Rok", {I}, I, "GetRok", ""},
        {"Rok,RokEx", {S, I}, I, "GetRokEx", ""},
        {"Miesiac", {I}, I, "GetMiesiac", ""},
        {"Miesiac,MiesiacEx", {S, I}, I, "GetMiesiacEx", ""},
        {"Dzien", {I}, I, "GetDzien", ""},
        {"Dzien,DzienEx", {S, I}, I, "GetDzienEx", ""},
        {"Procent", {I}, D, "GetPROCENT", ""},
        {"Procent,ProcentEx", {S, I}, D, "GetPROCENTEx", ""},
        {"Tekst", {I}, S, "GetTEKST", "SetTEKST"},
        {"Tekst", {S}, S, "GetTEKST", "SetTEKST"},
        {"Tekst,TekstEx", {S, I}, S, "GetTEKSTEx", "SetTEKSTEx"},
        {"Tekst,TekstEx", {S, S}, S, "GetTEKSTEx", "SetTEKSTEx"},
        {"SumaTx", {AW}, S, "GetSUMATx", ""},
        {"SumaTx,SumaTxEx", {S, AW}, S, "GetSUMATxEx", ""},
        {"Suma", {AW}, C, "GetSUMA", ""},
        {"Suma,SumaEx", {S, AW}, C, "GetSUMAEx", ""},
        {"Tak", {I, AY}, B, "GetTAK", ""},
        {"Tak,TakEx", {S, I, AY}, B, "GetTAKEx", ""},
        {"Numer", {I}, I, "GetNumer", ""},
        {"Numer,NumerEx", {S, I}, I, "GetNumerEx", ""},
        {"DajNumerPrzelacznika", {I}, I, "GetDajNumerPrzelacznika", ""},
        {"DajNumerPrzelacznika,DajNumerPrzelacznikaEx", {S, I}, I, "GetDajNumerPrzelacznikaEx", ""},
        {"PustyWynik", {}, B, "GetNULLResult", ""},
        {"UkryjWynik", {}, B, "GetHIDEResult", ""},
        {"DajGlownyAlias", {}, S, "GetDajGLOWNYALIAS", ""},
        {"CzyJestFormularz", {S}, B, "GetCzyJestFormularz", ""},
        {"NextForm", {}, B, "GetNextForm", ""},
        {"DajAliasFormularza", {S, I}, S, "GetDajAliasFormularza", ""},
        {"UstawFormularz", {S}, B, "GetUstawFormularz", ""},
        {"Index", {}, I, "GetIndex", ""},
        {"EdytujMemo", {S, S}, S, "GetEdytujMemo", ""},
        {"UtworzPole", {I}, B, "GetUtworzPole", ""},
        {"UtworzPole", {S}, B, "GetUtworzPole", ""},
        {"UtworzPole,UtworzPoleEx", {S, I}, B, "GetUtworzPoleEx", ""},
        {"UtworzPole,UtworzPoleEx", {S, S}, B, "GetUtworzPoleEx", ""},
        {"Import", {S}, V, "GetIMPORT", ""},
        {"Eksport", {S}, V, "", "SetEKSPORT"},
        {"ExtProc", {S, AV}, V, "GetExtProc", ""},
        {"UseTrim", {B}, B, "GetUSETRIM", ""},
        {"AddErr", {S}, B, "GetAddErr", ""},
        {"AddInfo", {S}, B, "GetAddInfo", ""},
        {"SetUpperCaseAll", {B}, B, "GetSetUpperCaseAll", ""},
        {"NoUpperCase", {B}, B, "GetNOUppercase", ""},
        {"OrgValue", {B}, B, "GetOrgValue", ""},
    };
    for (const Row& r : rows)
        host.RegisterFunctionNames(QString::fromLatin1(r.names), r.result, r.args, QString::fromLatin1(r.get),
                                   QString::fromLatin1(r.set));
}

} // namespace orv
