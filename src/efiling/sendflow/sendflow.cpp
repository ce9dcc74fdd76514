/*
 * Turns a return into XML for the e-Deklaracje service, sends it through the engine and keeps the
 * outcome in the return's own history. BuildForSending builds and checks the XML and, where the
 * mapping allows it and the user chooses so, adds authorising data; it sends nothing.
 * TSendSession::Send hands the result to the engine, writes a history record and has readStatus
 * complete it with the status and the UPO. QueryStatus and RefreshUnfinished come back later to
 * ask about a reference or about unfinished records. The session methods share m_history, which is
 * loaded anew from the return before it is used.
 */
#include "efiling/sendflow/sendflow.h"

#include "declxml/declaration/declarationbuild.h"
#include "declxml/declaration/declarationcheck.h"
#include "formmodel/document/formuldata.h"
#include "foundation/dates/daynumber.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/textcodec.h"

#include <QDateTime>
#include <QRegularExpression>

namespace orv {

namespace {

QString escaped(const QString& v) {
    // The trip through code page 1250 limits the value to the characters that page has, before any
    // markup is escaped.
    QString s = fromCp1250(toCp1250(v.trimmed()));
    // The ampersand has to come first: done last, it would also hit the entities made here and
    // turn "&lt;" into "&amp;lt;".
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(u'\'', QStringLiteral("&apos;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    return s;
}

// Takes the first export of that name, in any letter case. An export that is missing and one that
// is empty both return an empty text; a caller that must tell them apart passes present.
QString exportText(const DeclarationResult& r, const QString& name, bool* present = nullptr) {
    for (const auto& [n, v] : r.exports)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            if (present)
                *present = true;
            return v.toString();
        }
    if (present)
        *present = false;
    return {};
}

QDate exportDate(const DeclarationResult& r, const QString& name) {
    for (const auto& [n, v] : r.exports)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            // The value may be a text or a day number. The text is tried first, on its first ten
            // characters, so "1980-05-17 00:00" gives 17 May 1980; whatever does not read as such
            // a date is taken as a day number.
            const QDate asText = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
            if (asText.isValid())
                return asText;
            return dateFromDayNumber(v.toDate());
        }
    return {};
}

QString withoutDeclarationLine(QString xml) {
    if (xml.startsWith(QStringLiteral("<?xml"))) {
        // The declaration is cut off just behind its "?>", hence the two characters added; text
        // that does not begin with it is only trimmed.
        const qsizetype end = xml.indexOf(QStringLiteral("?>"));
        xml = xml.mid(end + 2);
    }
    return xml.trimmed();
}

} // namespace

// Builds the element in a fixed order: identifier, first name, surname, date of birth, amount.
// Blank values leave their element out instead of writing an empty one, except for the amount,
// which is always there, as 0.00 when it is zero.
QString AuthorisingDataElement(const QString& ns, const QString& nip, const QString& pesel, const QString& imie,
                               const QString& nazwisko, const QDate& dataUr, Currency kwota) {
    static const QRegularExpression hyphen(QStringLiteral("\\s*-\\s*"));
    QString surname = nazwisko.trimmed();
    // Spaces around a hyphen go, so a double surname typed as "A - B" is sent as "A-B".
    surname.replace(hyphen, QStringLiteral("-"));
    QString e = QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"%1\">").arg(ns);
    auto field = [&e](const char* name, const QString& v) {
        if (!v.trimmed().isEmpty())
            e += QStringLiteral("<podp:%1>%2</podp:%1>").arg(QString::fromLatin1(name), escaped(v));
    };
    // One identifier is written, never both: the NIP if there is one, otherwise the PESEL.
    if (!nip.trimmed().isEmpty())
        field("NIP", nip);
    else
        field("PESEL", pesel);
    field("ImiePierwsze", imie);
    field("Nazwisko", surname);
    // An invalid date becomes an empty text, which field() then leaves out.
    field("DataUrodzenia", dataUr.isValid() ? dataUr.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    e += QStringLiteral("<podp:Kwota>%1</podp:Kwota>").arg(currToStrFixed(kwota, 2, u'.'));
    return e + QStringLiteral("</podp:DaneAutoryzujace>");
}

// Works in a fixed order: find the mapping, build, check against the schema, read the exports, ask
// the user, add the authorising data. Each step returns early on failure, with the reason in
// errors; a stop by the user sets Stopped and adds no error. Only the last lines set Ready, so a
// new check placed above them cannot let a half-made result through, provided that it returns.
TBuiltForSending BuildForSending(TFormulData* ret, TFormDataFunctions& functions, const QString& ns, IAuthorisingPrompt* prompt,
                                 const TBuildWatch& watch) {
    TBuiltForSending b;
    QString source;
    QStringList passedOver;
    const QByteArray mapping = LoadMapping(ret->ProjectSymbol, &source, {}, &passedOver);
    for (const QString& f : passedOver)
        b.report << QStringLiteral("Pominięto plik definicji: %1 (folder lub plik może zmienić użytkownik, użyto danych wbudowanych programu).")
                        .arg(f.toHtmlEscaped());
    // Without a mapping there is nothing to build from. The reason goes both to the report and to
    // errors, since Send() prints the two separately.
    if (mapping.isEmpty()) {
        b.report << QStringLiteral("<b><font color=\"Red\">Błąd: Nie odnaleziono danych %1.DIGX.</font></b>").arg(ret->ProjectSymbol);
        b.outcome = TBuiltForSending::Errors;
        b.errors << QStringLiteral("Nie odnaleziono danych %1.DIGX.").arg(ret->ProjectSymbol);
        return b;
    }
    b.report << QStringLiteral("Czytanie pliku definicji: %1").arg(source);
    b.report << (source.startsWith(QStringLiteral("res."))
                     ? QStringLiteral("Czytanie zakończone")
                     : QStringLiteral("Czytanie zakończone (wielkość pliku: %1B)").arg(mapping.size()));
    // The lambda limits the guard's life to the build itself: running(false) has been called
    // before the result is looked at and before the prompt below opens.
    const DeclarationResult r = [&] {
        // The window gets its controls back however the build ends.
        struct Running {
            const TBuildWatch& w;
            explicit Running(const TBuildWatch& watch) : w(watch) {
                if (w.running)
                    w.running(true);
            }
            ~Running() {
                if (w.running)
                    w.running(false);
            }
        } running(watch);
        return BuildDeclaration(ret, mapping, functions, watch.stop);
    }();
    if (r.stopped) {
        b.outcome = TBuiltForSending::Stopped;
        return b;
    }
    b.info = r.info;
    if (!r.ok()) {
        b.errors = r.allLines();
        // A failure always carries at least one line, so the report never announces errors and
        // then lists none.
        if (b.errors.isEmpty())
            b.errors << QStringLiteral("Nie utworzono danych XML.");
        return b;
    }
    // the finished XML as it will go: well-formed and valid against its schema
    if (const QStringList invalid = CheckDeclarationXml(r.xml.toUtf8(), r.schemaFile); !invalid.isEmpty()) {
        b.errors << QStringLiteral("Dane XML nie przeszły sprawdzenia ze schematem %1:").arg(r.schemaFile) << invalid;
        return b;
    }
    b.xmlToSend = withoutDeclarationLine(r.xml);
    // The copy must be taken before the authorising data goes in: this is the text that Send()
    // stores in the history.
    b.xmlVisible = b.xmlToSend;
    const QString czyTest = exportText(r, QStringLiteral("CZYTEST")).trimmed().toLower();
    b.mappingIsTest = czyTest == u"true" || czyTest == u"1" || czyTest == u"-1";
    bool allows = false;
    // What counts is that the export exists, not its value; an empty JESTBEZPODPISU also opens the
    // question.
    exportText(r, QStringLiteral("JESTBEZPODPISU"), &allows);
    if (allows) {
        // A caller without a prompt is treated like a user who cancels: if the mapping allows
        // sending without a signature, the outcome is Stopped and not a silent choice for either
        // way.
        const std::optional<TAuthorisingChoice> c = prompt ? prompt->Ask(exportText(r, QStringLiteral("OPISBEZPODPISU"))) : std::nullopt;
        if (!c) {
            b.outcome = TBuiltForSending::Stopped;
            return b;
        }
        if (c->bezPodpisu) {
            const QString element = AuthorisingDataElement(ns, exportText(r, QStringLiteral("NIP")), exportText(r, QStringLiteral("PESEL")),
                                                           exportText(r, QStringLiteral("IMIE1")), exportText(r, QStringLiteral("NAZWISKO")),
                                                           exportDate(r, QStringLiteral("DATAUR")), c->kwota);
            // Inserted in front of the closing tag, the element becomes the last child of the
            // declaration. The tag is searched for without a prefix; XML that closes its root in
            // another way ends here as an error instead of going out without the data.
            const QString end = QStringLiteral("</Deklaracja>");
            const qsizetype at = b.xmlToSend.indexOf(end);
            if (at < 0) {
                b.errors << QStringLiteral("W danych XML brak zakończenia deklaracji: nie można dołączyć danych autoryzujących.");
                return b;
            }
            b.xmlToSend.insert(at, element);
            // The shown declaration never carries the authorising data.
            b.authorisingAdded = true;
        }
    }
    b.outcome = TBuiltForSending::Ready;
    return b;
}

QString TSendSession::caption() const {
    return m_test ? QStringLiteral("Wysyłanie danych do TESTOWEGO systemu e-Deklaracje") : QStringLiteral("Wysyłanie deklaracji do US...");
}

void TSendSession::reportHeader() {
    // The session's report grows from call to call, so a later operation is set off from the
    // earlier one by a blank line.
    if (!m_report.isEmpty())
        report(QStringLiteral("<br>"));
    report(QStringLiteral("<b><big>Raport modułu wysyłania danych do systemu e-Deklaracje.</big></b>"));
    report(QStringLiteral("Data i czas operacji: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) + QStringLiteral("<br>"));
}

// An answer of the engine as report text: its references decoded once.
QString TSendSession::engineText(const QString& answer) const { return DecodeEngineText(answer); }

// Returns true when the data got a reference, even if the status could not be read afterwards: the
// sending and the first status query fail separately. All results are also told to the user in
// message boxes, so a caller need not repeat them.
bool TSendSession::Send(TFormulData& ret, const QString& shortCaption, TFormDataFunctions& functions, IAuthorisingPrompt* prompt,
                        const TCorrection& correction) {
    m_history = LoadHistory(ret);
    reportHeader();
    report(QStringLiteral("<b><u>Zainicjowano wysyłanie danych zeznania: ") + shortCaption + QStringLiteral(" do systemu e-Deklaracje.</u></b>"));
    const TBuiltForSending b = BuildForSending(&ret, functions, SignatureNamespace, prompt, Watch);
    m_report << b.report;
    if (b.outcome == TBuiltForSending::Stopped) {
        report(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane przez użytkownika!</font></b>"));
        AppMessageBoxCaption(QStringLiteral("Wysłanie zeznania \"%1\" zostało przerwane przez użytkownika!").arg(shortCaption), caption(), mb::IconError);
        return false;
    }
    // Stopped was dealt with above, so whatever is not Ready by now is a failure, and its lines in
    // errors are shown as plain text.
    if (b.outcome != TBuiltForSending::Ready) {
        report(QStringLiteral("<b><font color=\"Red\">Wystąpiły błędy podczas tworzenia pliku XML. Wysyłanie zeznania nie może być kontynuowane.</font></b>"));
        for (const QString& e : b.errors)
            report(e.toHtmlEscaped());
        AppMessageBoxCaption(QStringLiteral("Wystąpiły błędy podczas tworzenia pliku XML z zeznaniem %1\n. Wysyłanie zeznania nie może być kontynuowane.").arg(shortCaption),
                             QStringLiteral("Wysyłanie deklaracji do US..."), mb::IconError);
        return false;
    }
    // This is a warning only: after the message the sending goes on. It concerns the mapping and
    // is independent of m_test, which says which service is addressed.
    if (b.mappingIsTest) {
        report(QStringLiteral("<b><font color=\"red\">UWAGA! To jest wersja TESTOWA wysyłki ") + shortCaption
               + QStringLiteral(" co oznacza, że nie została w pełni sprawdzona przez autora.</font><b><br><font color=\"blue\">Proszę, sprawdź dokładnie przed wysłaniem dane XML lub poczekaj na nowszą wersję programu.</font>"));
        AppMessageBoxCaption(QStringLiteral("UWAGA! To jest wersja TESTOWA wysyłki ") + shortCaption
                                 + QStringLiteral(" co oznacza, że nie została w pełni sprawdzona przez autora.\n\nProszę, sprawdź dokładnie przed wysłaniem dane XML lub poczekaj na nowszą wersję programu."),
                             QStringLiteral("Wysyłanie danych do e-Deklaracji"), mb::IconWarning);
    }
    if (!b.info.isEmpty()) {
        report(QStringLiteral("<b><font color=\"Blue\">Są dodatkowe informacje.</font></b>"));
        for (const QString& i : b.info)
            report(i.toHtmlEscaped());
    }
    report(QStringLiteral("Trwa podpisywanie danych i wysyłanie."));
    TEDeklaracje::Sent sent;
    bool done = m_engine.WizardExecute(b.xmlToSend.toUtf8(), shortCaption, sent);
    // A reference with a leading "?" counts as done even if the engine reports failure: the data
    // is stored and waits to be sent, so it needs a history record that RefreshUnfinished() can
    // take up later.
    if (!done && sent.refIdOut.startsWith(u'?'))
        done = true;
    if (done && sent.refIdOut.isEmpty()) {
        // nothing reached a service: there is no send to keep
        report(QStringLiteral("<b><font color=\"Red\">Wystąpił nieznany problem z wysyłką danych. Brak identyfikatora danych.<br>Prawdopodobnie należy powtórzyć wysłanie danych</font></b>"));
        report(QStringLiteral("Status po wysłaniu dokumentu: \"%1\"").arg(sent.statusTxtOut.toHtmlEscaped()));
        report(QStringLiteral("Pełna odpowiedź z serwera e-Deklaracje: \"%1\"").arg(engineText(sent.odpowiedz).toHtmlEscaped()));
        AppMessageBoxCaption(QStringLiteral("Wystąpił nieznany problem z wysyłką danych. Brak identyfikatora danych.\n\nPrawdopodobnie należy powtórzyć wysłanie danych."),
                             caption(), mb::IconError);
        done = false;
    } else if (done) {
        // The record is made from what the engine answered and has no status number yet. It must
        // be written before readStatus() runs, because that loads the history again and looks for
        // this reference; otherwise it would add a second record without the XML and the
        // correction data.
        THistoryRecord rec;
        rec.DataCzas = dayNumberFromDateTime(QDateTime::currentDateTime());
        rec.TEST = m_test;
        rec.Identyfikator = sent.refIdOut;
        rec.StatusTx = sent.statusTxtOut;
        rec.XML = b.xmlVisible;
        rec.CzyKorekta = correction.korekta ? 1 : 0;
        if (correction.korekta)
            rec.Uzasadnienie = correction.uzasadnienie;
        m_history.records << rec;
        // A refused write does not end the sending: the data has already gone out, so the report
        // says what happened and the status is still asked for.
        if (!WriteHistory(ret, m_history))
            report(QStringLiteral("<b><font color=\"Red\">Historia wysyłek w zeznaniu jest uszkodzona; nie została nadpisana.</font></b>"));
        m_changed = true;
        QString answer;
        if (!readStatus(ret, shortCaption, sent.refIdOut, answer)) {
            report(QStringLiteral("<b><font color=\"Red\">Wystąpił nieznany błąd w czasie odczytywania numeru statusu !</font></b>"));
            AppMessageBoxCaption(QStringLiteral("Wystapił błąd w czasie odczytywania statusu o treści: \r\n") + engineText(answer), caption(),
                                 mb::IconInformation);
        }
    } else if (sent.refIdOut.isEmpty() && sent.statusTxtOut.isEmpty()) {
        // Neither a reference nor a status text came back, which is reported as an interrupted
        // sending; with a status text but no reference, the branch below reports it as failed.
        report(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane!</font></b>"));
        if (!sent.odpowiedz.isEmpty())
            report(QStringLiteral("Komunikat błędu: ") + engineText(sent.odpowiedz).toHtmlEscaped());
        AppMessageBoxCaption(QStringLiteral("Wysłanie zeznania \"%1\" zostało przerwane!").arg(shortCaption), caption(), mb::IconError);
    } else {
        report(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zeznania nie powiodło się !</font></b>"));
        if (!sent.odpowiedz.isEmpty())
            report(QStringLiteral("Komunikat błędu: ") + engineText(sent.odpowiedz).toHtmlEscaped());
        AppMessageBoxCaption(QStringLiteral("Wysłanie zeznania \"%1\" nie powiodło się !").arg(shortCaption), caption(), mb::IconError);
    }
    report(QStringLiteral("<b><u>KONIEC wysyłania danych zeznania: ") + shortCaption
           + (m_test ? QStringLiteral(" do <font color=\"Red\">TESTOWEGO</font> systemu e-Deklaracje.</u></b>") : QStringLiteral(" do systemu e-Deklaracje.</u></b>")));
    return done;
}

// Asks again about this session's unfinished records and writes the history at most once, after
// the loop. It shows no messages and adds nothing to the report. True means that something changed
// and was written; false covers both no change and a refused write.
bool TSendSession::RefreshUnfinished(TFormulData& ret) {
    m_history = LoadHistory(ret);
    bool changed = false, idChanged = false;
    for (THistoryRecord& r : m_history.records) {
        // Test and real records share one history, and a reference is put only to the system it
        // came from. Unfinished means a leading "?" or a stored status from 300 to 399: 301 is
        // asked about again, 200 is not.
        if (r.TEST != m_test || !(r.Identyfikator.startsWith(u'?') || (r.StatusNo >= 300 && r.StatusNo <= 399)))
            continue;
        QString keyOut, opis, answer;
        QByteArray upo;
        int status = 0;
        if (!m_engine.GetStatus(r.Identyfikator, keyOut, status, opis, answer, upo, false))
            continue;
        // The engine can answer with another reference than the one asked for; the new one
        // replaces the old, so that later queries use it.
        if (!keyOut.isEmpty() && keyOut != r.Identyfikator) {
            r.Identyfikator = keyOut;
            idChanged = true;
        }
        const QString upoText = QString::fromUtf8(upo);
        // Compared field by field, so that an unchanged answer does not lead to a new write of the
        // history.
        if (status != r.StatusNo || opis != r.StatusTx || upoText != r.UPO) {
            r.StatusNo = status;
            r.StatusTx = opis;
            r.UPO = upoText;
            changed = true;
        }
    }
    if (idChanged || changed) {
        m_changed = true;
        return WriteHistory(ret, m_history);
    }
    return false;
}

// The stand-alone query: readStatus() does the work and reports what it finds, and this method
// adds the header and the message for a failed query. Send() calls readStatus() directly, since
// its report already has a header and its failure text differs.
bool TSendSession::QueryStatus(TFormulData& ret, const QString& shortCaption, const QString& id) {
    reportHeader();
    QString answer;
    const bool ok = readStatus(ret, shortCaption, id, answer);
    if (!ok) {
        report(QStringLiteral("<b><font color=\"Red\">Wystąpił błąd \"%1\" przy odczytywaniu numeru statusu !</font></b>").arg(engineText(answer).toHtmlEscaped()));
        AppMessageBoxCaption(QStringLiteral("Wystąpił błąd \"%1\" w czasie odczytywania numeru statusu !").arg(engineText(answer)), caption(),
                             mb::IconInformation);
    }
    return ok;
}

// Asks for one reference and stores the answer in its record, then tells the user in the report
// and in a message box. On failure the history stays as it is, answer holds the engine's text for
// the caller's message, and what was known before is listed. The closing line is written in both
// cases.
bool TSendSession::readStatus(TFormulData& ret, const QString& shortCaption, const QString& id, QString& answer) {
    // Loaded afresh, so changes to m_history that were not written to the return before this call
    // are lost.
    m_history = LoadHistory(ret);
    report(QStringLiteral("<b><u>Zainicjowano odczytywanie statusu dokumentu %1 z %2systemu e-Deklaracje danych zeznania: ")
               .arg(id.toHtmlEscaped(), m_test ? QStringLiteral("<font color=\"Red\">TESTOWEGO</font> ") : QString())
           + shortCaption + QStringLiteral("</u></b>"));
    QString keyOut, opis;
    QByteArray upo;
    int status = 0;
    const bool ok = m_engine.GetStatus(id, keyOut, status, opis, answer, upo);
    m_changed = true;
    // the last record of the reference number
    auto recordOf = [this](const QString& ident) -> THistoryRecord* {
        // The loop runs on after a match so that the latest record wins. The result points into
        // the list and holds only until the list changes.
        THistoryRecord* found = nullptr;
        for (THistoryRecord& r : m_history.records)
            if (r.Identyfikator == ident)
                found = &r;
        return found;
    };
    if (!ok) {
        if (const THistoryRecord* rec = recordOf(id))
            for (const QString& line : HistorySummaryLines(*rec, m_test))
                report(line);
    } else {
        THistoryRecord* rec = recordOf(id);
        if (!rec) {
            // A reference with no record, for example one typed in by hand, gets a new one. The
            // pointer is taken after the append, as growing the list can move its elements.
            m_history.records << THistoryRecord{};
            rec = &m_history.records.back();
            rec->DataCzas = dayNumberFromDateTime(QDateTime::currentDateTime());
            rec->TEST = m_test;
        }
        // If the engine gives no new reference, the one asked for stays; the record is never left
        // without one.
        rec->Identyfikator = keyOut.isEmpty() ? id : keyOut;
        rec->StatusNo = status;
        rec->StatusTx = opis;
        rec->UPO = QString::fromUtf8(upo);
        // A copy, so that the texts and the summary below need no pointer into the list once it
        // has been handed to WriteHistory().
        const THistoryRecord shown = *rec;
        if (!WriteHistory(ret, m_history))
            report(QStringLiteral("<b><font color=\"Red\">Historia wysyłek w zeznaniu jest uszkodzona; nie została nadpisana.</font></b>"));
        // (report line, message, icon) by status, the test gateway's own texts
        QString line, message;
        // The error icon is the starting value; only the waiting statuses and 200 change it to
        // information.
        unsigned icon = mb::IconError;
        const bool waiting = status == 102 || status == 301 || status == 302;
        if (waiting) {
            line = m_test ? QStringLiteral("<b><font color=\"Blue\">Status informuje że w <font color=\"Red\">TESTOWYM</font> systemie e-Deklaracje trwa przetwarzanie przesłanych danych. Należy powtórzyć odbiór statusu w ciągu 24 godzin\".</font></b>")
                          : QStringLiteral("<b><font color=\"Blue\">Status informuje że w systemie e-Deklaracje trwa przetwarzanie przesłanych danych. Należy powtórzyć odbiór statusu w ciągu 24 godzin\".</font></b>");
            message = m_test ? QStringLiteral("Status informuje że w TESTOWYM systemie e-Deklaracje trwa przetwarzanie przesłanych danych.\nNależy powtórzyć odbiór statusu w ciągu 24 godzin.")
                             : QStringLiteral("Status informuje że w systemie e-Deklaracje trwa przetwarzanie przesłanych danych.\nNależy powtórzyć odbiór statusu w ciągu 24 godzin.");
            icon = mb::IconInformation;
        } else if (status == 200) {
            // Only the real service's acceptance marks the return as printed; a 200 from the test
            // system leaves it untouched.
            if (!m_test)
                ret.SetPrinted(true);
            line = m_test ? QStringLiteral("<b><font color=\"Green\">Status informuje że dokument został przetworzony poprawnie przez <font color=\"Red\">TESTOWY</font> system e-Deklaracje\".</font></b>")
                          : QStringLiteral("<b><font color=\"Green\">Status informuje że dokument został przetworzony poprawnie. Można wydrukować \"Urzędowe Potwierdzenie Odbioru\".</font></b>");
            message = m_test ? QStringLiteral("Status informuje że dokument został poprawnie przetworzony przez TESTOWY system e-Deklaracje.")
                             : QStringLiteral("Status informuje że dokument został przetworzony poprawnie.\nMożna wydrukować \"Urzędowe Potwierdzenie Odbioru\"");
            icon = mb::IconInformation;
        } else if (shown.Identyfikator.startsWith(u'?') && !m_test) {
            // Reached only when the status is neither waiting nor 200: a reference that still
            // starts with "?" then means stored but not yet sent. In test mode the same case falls
            // to the error texts below.
            line = QStringLiteral("<b><font color=\"Red\">Dane zostały zapisane w bazie danych i oczekują na wysłanie do e-Deklaracji..</font></b>");
            message = QStringLiteral("Dane zostały zapisane w bazie danych i oczekują na wysłanie do e-Deklaracji.");
        } else {
            line = m_test ? QStringLiteral("<b><font color=\"Red\">Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez TESTOWY system e-Deklaracje.</font></b>")
                          : QStringLiteral("<b><font color=\"Red\">Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez system e-Deklaracje.</font></b>");
            message = m_test ? QStringLiteral("Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez TESTOWY system e-Deklaracje.")
                             : QStringLiteral("Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez system e-Deklaracje.");
        }
        // The report takes the text with markup and the message box the plain one, so a change of
        // wording has to be made in both.
        report(line);
        AppMessageBoxCaption(message, caption(), icon);
        for (const QString& l : HistorySummaryLines(shown, m_test))
            report(l);
    }
    report((m_test ? QStringLiteral("<b><u>KONIEC odczytywania statusu z TESTOWEGO systemu e-Deklaracje danych zeznania: ")
                   : QStringLiteral("<b><u>KONIEC odczytywania statusu z systemu e-Deklaracje danych zeznania: "))
           + shortCaption + QStringLiteral("</u></b>"));
    return ok;
}

} // namespace orv
