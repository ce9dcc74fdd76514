/*
 * Lists tax returns with their sending history and lets the user send one, query its status, print
 * its receipt, preview what was sent or delete a record. Selecting a return loads its history from
 * the document into m_history and the grid, where row i stands for record i. The actions find
 * their record through currentRecord(). Those that can change the history end in loadHistory(), so
 * the grid is read back from the document. While a send builds its data the window keeps handling
 * events, and m_building guards against re-entry. FBylaTransmisja collects whether anything was
 * stored or sent, and RunSendWindow hands it to the caller.
 */
#include "efiling_ui/sendwindow.h"

#include "declxml/declaration/formdatafunctions.h"
#include "declxml/preview/xmltohtml.h"
#include "efiling/sendflow/sendrules.h"
#include "efiling_ui/authdialog.h"
#include "efiling_ui/enginewindow.h"
#include "efiling_ui/upopage.h"
#include "efiling_ui/upoprint.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/dates/daynumber.h"
#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {
const QString kCaption = QStringLiteral("UWAGA !");
// The document box behind Memo1: Select() reads the correction's explanation from it and
// storeJustification() writes it back.
const QString kJustificationBox = QStringLiteral("ORDZU_P13");
} // namespace

TSendWindowPrompts::TSendWindowPrompts(QWidget* owner) : m_owner(owner) {}

// Answers with the index of the chosen line, or -1 for an empty list or a cancelled dialog. The
// index is looked up by text, so equal lines all answer with the position of the first.
int TSendWindowPrompts::chooseFromList(const QString& caption, const QStringList& lines) {
    if (lines.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(m_owner, caption, caption, lines, 0, false, &ok);
    return ok ? int(lines.indexOf(chosen)) : -1;
}

// A cancelled dialog gives nullopt, while OK on an empty line gives an empty string; callers can
// tell the two apart.
std::optional<QString> TSendWindowPrompts::inputBox(const QString& caption, const QString& prompt) {
    bool ok = false;
    const QString t = QInputDialog::getText(m_owner, caption, prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(t) : std::nullopt;
}

std::optional<QString> TSendWindowPrompts::editMemo(const QString& caption, const QString& text) {
    bool ok = false;
    const QString t = QInputDialog::getMultiLineText(m_owner, caption, caption, text, &ok);
    return ok ? std::optional<QString>(t) : std::nullopt;
}

// Builds the controls and then wires them. The widgets are owned through Qt parents, so the raw
// pointers kept in members need no delete.
TSelectFormulToSend_Form::TSelectFormulToSend_Form(TGatewaySettings settings, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings)) {
    setWindowTitle(QStringLiteral("Wysyłanie zeznania do systemu e-Deklaracje"));
    resize(820, 640);
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Proszę wybrać zeznanie:"), this));
    ListBox1 = new QTreeWidget(this);
    ListBox1->setHeaderHidden(true);
    left->addWidget(ListBox1);
    top->addLayout(left, 1);
    Panel4 = new QWidget(this);
    auto* p4 = new QVBoxLayout(Panel4);
    p4->addWidget(new QLabel(QStringLiteral("  Wyjaśnienie przyczyny korekty deklaracji:"), Panel4));
    Memo1 = new QPlainTextEdit(Panel4);
    p4->addWidget(Memo1);
    // Stays hidden until Select() finds that the chosen return is a correction.
    Panel4->hide();
    top->addWidget(Panel4, 1);
    auto* buttons = new QVBoxLayout;
    b_Wyslij = new QPushButton(QStringLiteral("&Wyślij >>"), this);
    b_Wyslij->setToolTip(QStringLiteral("Otwiera \"kreator\" tworzący dane i po akceptacji wysyła je do systemu e-Deklaracje."));
    b_GetStatus = new QPushButton(QStringLiteral("Ponownie sprawdź &status >>"), this);
    b_GetStatus->setToolTip(QStringLiteral("Odbiera aktualny status zaznaczonych danych."));
    b_UPOPrint = new QPushButton(QStringLiteral("Wydrukuj \"&UPO\""), this);
    b_UPOPrint->setToolTip(QStringLiteral("Otwieta oficjalny dokument Urzędowego Potwierdzenia Odbioru."));
    b_usun = new QPushButton(QStringLiteral("&Usuń"), this);
    b_usun->setToolTip(QStringLiteral("Usuwa informację z listy"));
    b_WiecejInfo = new QPushButton(QStringLiteral("Więcej &informacji >>"), this);
    b_WiecejInfo->setToolTip(QStringLiteral("Wyświetli wszystkie dane dotyczące zaznaczonej wysyłki."));
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton* b : {b_Wyslij, b_GetStatus, b_UPOPrint, b_usun, b_WiecejInfo})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    top->addLayout(buttons);
    lay->addLayout(top, 2);
    auto* gridLabel = new QLabel(QStringLiteral("Informacje o wysłanych &danych:"), this);
    lay->addWidget(gridLabel);
    DBGrid1 = new QTableWidget(0, 5, this);
    gridLabel->setBuddy(DBGrid1);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Stan"), QStringLiteral("Czas wysłania"), QStringLiteral("Identyfikator"),
                                        QStringLiteral("Status"), QStringLiteral("Opis statusu")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection of whole rows lets the current row number serve directly as an index into
    // m_history.records.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(DBGrid1, 1);
    Report = new QTextBrowser(this);
    lay->addWidget(Report, 2);

    connect(b_Wyslij, &QPushButton::clicked, this, [this] { Wyslij(); });
    connect(b_GetStatus, &QPushButton::clicked, this, [this] { GetStatus(); });
    auto* upoMenu = new QMenu(b_UPOPrint);
    upoMenu->addAction(QStringLiteral("Wydruk własny programu Zeznik"), this, [this] { PrintUPO(); });
    upoMenu->addAction(QStringLiteral("Wydruk ze strony e-Deklaracji (potrzebny Acrobat-Reader)"), this, [this] { WydrukZeStrony(); });
    upoMenu->addSeparator();
    upoMenu->addAction(QStringLiteral("Podgląd wysłanych danych w formularzach"), this, [this] { PodgladWyslanych(); });
    b_UPOPrint->setMenu(upoMenu);
    connect(b_usun, &QPushButton::clicked, this, [this] { Usun(); });
    connect(b_WiecejInfo, &QPushButton::clicked, this, [this] { WiecejInfo(); });
    // Goes through reject(), as Escape and the title bar's close do, so that one place saves the
    // memo and holds back closing during a build.
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    // Only top-level items carry a document pointer in UserRole. A click on a child, which is
    // there for information, leaves the selection of the return as it was.
    connect(ListBox1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && !item->parent())
            Select(static_cast<TFormulData*>(item->data(0, Qt::UserRole).value<void*>()));
    });
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a return never sent goes at a double click.
        if (item && !item->parent() && !b_GetStatus->isEnabled())
            Wyslij();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { refreshButtons(); });
}

// The transform's callback captures this and writes to m_sentView, so a running transform is
// cancelled and waited for before the members go away.
TSelectFormulToSend_Form::~TSelectFormulToSend_Form() {
    if (m_xmlToHtml) {
        m_xmlToHtml->Cancel();
        m_xmlToHtml->WaitForTransform();
    }
}

// Fills the tree from documents that are not owned here: the items keep raw pointers, so the
// documents must outlive the window's use of them. A document that belongs to a main one gets no
// node of its own; it can appear only as a child under its return, if ListedWithReturn() agrees.
void TSelectFormulToSend_Form::SetFormulList(const QVector<TFormulData*>& documents) {
    FFormulList = documents;
    ListBox1->clear();
    QVector<TFormulData*> roots;
    for (TFormulData* d : documents) {
        if (d->MainDataCount() > 0)
            continue;
        auto* node = new QTreeWidgetItem(ListBox1, {d->UserShortCaption.isEmpty() ? d->ShortCaption : d->UserShortCaption});
        node->setData(0, Qt::UserRole, QVariant::fromValue<void*>(d));
        for (int i = 0; i < d->SubDataCount(); ++i) {
            TFormulData* sub = d->SubData(i);
            if (sub && ListedWithReturn(*d, *sub)) {
                auto* child = new QTreeWidgetItem(node, {sub->UserShortCaption.isEmpty() ? sub->ShortCaption : sub->UserShortCaption});
                // A child cannot be selected, so the current item's caption, which Wyslij() passes
                // to the session, stays that of a return.
                child->setFlags(child->flags() & ~Qt::ItemIsSelectable);
            }
        }
        roots << d;
    }
    ListBox1->expandAll();
    // With a single return there is nothing to choose, so it is taken at once. Setting the current
    // item does not emit itemClicked, hence the direct call of Select().
    if (roots.size() == 1) {
        ListBox1->setCurrentItem(ListBox1->topLevelItem(0));
        Select(roots.front());
    }
    refreshButtons();
}

// Makes ret the current return; null is allowed and leaves an empty history. The memo is stored
// first because it still holds the text of the previously chosen correction and would be
// overwritten below.
void TSelectFormulToSend_Form::Select(TFormulData* ret) {
    storeJustification();
    FMainFormulDataToXML = ret;
    // The callback decides when it is set, otherwise IsCorrection() does. A null ret is not a
    // correction and reaches neither.
    ToJestKorektaZeznania = ret && OnCzyToJestKorektaZaznania ? OnCzyToJestKorektaZaznania(ret) : (ret && IsCorrection(*ret));
    Panel4->setVisible(ToJestKorektaZeznania);
    if (ToJestKorektaZeznania) {
        TFormulField* f = ret->GetField_(kJustificationBox, QString());
        Memo1->setPlainText(f ? f->ValueText() : QString());
        // Loaded text must not count as the user's edit, or storeJustification() would write it
        // back and report a change.
        Memo1->document()->setModified(false);
        // Changes together with the memo's text. Choosing an ordinary return afterwards leaves
        // both alone, so the memo and its owner still match.
        m_memoOwner = ret;
    }
    // What the engine learnt since of the records still waiting.
    for (const bool test : {false, true}) {
        // The flag is also the index: slot false holds the engine for the real system, slot true
        // the one for the test system. An engine not yet created has learnt nothing, so its slot
        // is skipped.
        if (!ret || !m_engine[test])
            continue;
        TEDeklaracje binding(*m_engine[test], EngineWindow);
        binding.test = test;
        TSendSession session(binding, test);
        if (session.RefreshUnfinished(*ret))
            FBylaTransmisja = true;
    }
    loadHistory();
}

// Writes the memo to the document it was loaded from, not to the current selection. Without an
// owner or an edit it returns early, so merely looking at a correction does not set
// FBylaTransmisja.
void TSelectFormulToSend_Form::storeJustification() {
    if (!m_memoOwner || !Memo1->document()->isModified())
        return;
    TFormulField* f = m_memoOwner->GetField(kJustificationBox, QString(), true, nullptr);
    if (f)
        f->SetValue(Memo1->toPlainText());
    FBylaTransmisja = true;
    Memo1->document()->setModified(false);
}

void TSelectFormulToSend_Form::loadHistory() {
    // m_history is replaced before the grid is touched, because changing rows can emit
    // currentCellChanged, whose handler reads m_history.
    m_history = FMainFormulDataToXML ? LoadHistory(*FMainFormulDataToXML) : THistory{};
    DBGrid1->setRowCount(int(m_history.records.size()));
    for (int i = 0; i < m_history.records.size(); ++i) {
        const THistoryRecord& r = m_history.records[i];
        // TEST is examined first, so a test record with status 200 shows a red "TEST", a real one
        // with 200 a green "WYSŁANE", and a real one with 302 a red "   ?".
        auto* stan = new QTableWidgetItem(r.TEST ? QStringLiteral("TEST") : r.StatusNo == 200 ? QStringLiteral("WYSŁANE") : QStringLiteral("   ?"));
        stan->setForeground(r.TEST || r.StatusNo != 200 ? Qt::red : Qt::darkGreen);
        QFont f = stan->font();
        f.setBold(true);
        stan->setFont(f);
        DBGrid1->setItem(i, 0, stan);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(dateTimeFromDayNumber(r.DataCzas).toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))));
        // An identifier that begins with a question mark is not shown as it is; the user is told
        // to check the status instead.
        DBGrid1->setItem(i, 2, new QTableWidgetItem(r.Identyfikator.startsWith(u'?') ? QStringLiteral("sprawdź status") : r.Identyfikator));
        DBGrid1->setItem(i, 3, new QTableWidgetItem(QString::number(r.StatusNo)));
        DBGrid1->setItem(i, 4, new QTableWidgetItem(r.StatusTx));
    }
    if (!m_history.records.isEmpty())
        DBGrid1->selectRow(int(m_history.records.size()) - 1);
    refreshButtons();
}

// The buttons depend only on whether there are records, not on the current row, because
// currentRecord() finds a record whenever the history is not empty.
void TSelectFormulToSend_Form::refreshButtons() {
    if (m_building)
        return;   // a build holds the controls until it ends
    const bool any = !m_history.records.isEmpty();
    b_WiecejInfo->setVisible(any);
    b_GetStatus->setEnabled(any);
    b_UPOPrint->setEnabled(any);
    b_usun->setEnabled(any);
}

// Falls back to the last record when no valid row is current: with three records and row -1 it
// answers 2. An empty history gives 0 - 1 = -1, which callers must test before indexing.
int TSelectFormulToSend_Form::currentRecord() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_history.records.size() ? r : int(m_history.records.size()) - 1;
}

void TSelectFormulToSend_Form::report(const QStringList& lines) {
    for (const QString& l : lines)
        Report->append(l);
}

// During a build the dialog must not close under the running Wyslij(), so the wish is only noted
// and the build asked to stop. Wyslij() calls reject() again once the send has returned.
void TSelectFormulToSend_Form::reject() {
    if (m_building) {
        m_stopRequested = true;
        m_closeAfterBuild = true;
        b_Wyslij->setEnabled(false);
        return;
    }
    storeJustification();
    QDialog::reject();
}

// Locks the controls that could change the selection or the history while events are handled
// inside the build, and turns the send button into "STOP". It is the one button of the row left
// usable.
void TSelectFormulToSend_Form::buildRunning(bool running) {
    m_building = running;
    for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, Panel4, DBGrid1, b_GetStatus, b_UPOPrint, b_usun, b_WiecejInfo})
        w->setEnabled(!running);
    if (running) {
        m_stopRequested = false;
        // An invalid timer makes the first buildStopRequested() of the new build handle events at
        // once, without waiting for the interval.
        m_sincePoll.invalidate();
        b_Wyslij->setText(QStringLiteral("STOP"));
        b_Wyslij->setEnabled(true);
    } else {
        b_Wyslij->setText(QStringLiteral("&Wyślij >>"));
        // Works only because m_building was cleared above; otherwise refreshButtons() would return
        // early. It disables again the buttons that an empty history does not allow.
        refreshButtons();
    }
}

bool TSelectFormulToSend_Form::buildStopRequested() {
    // The first step and then every 20 ms: a click waits no longer than that.
    if (!m_sincePoll.isValid() || m_sincePoll.elapsed() >= 20) {
        m_sincePoll.start();
        // The build runs in this same thread, so a click on "STOP" or a close arrives only here.
        // Their handlers set m_stopRequested, which is why the flag is read after this call.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return m_stopRequested;
}

// Starts a send, or stops the build when one is running. The questions and checks come first, and
// a refusal at any of them leaves before an engine is created or the memo is stored.
void TSelectFormulToSend_Form::Wyslij() {
    if (m_building) {
        // "STOP": the build ends at its next step, nothing of it is kept.
        m_stopRequested = true;
        b_Wyslij->setEnabled(false);
        return;
    }
    TFormulData* ret = FMainFormulDataToXML;
    if (!ret) {
        AppMessageBoxCaption(QStringLiteral("Proszę z listy wybrać zeznanie do wysłania!"), QStringLiteral("UWAGA!"), mb::IconWarning);
        return;
    }
    const auto anyRecord = [this](auto pred) { return std::any_of(m_history.records.begin(), m_history.records.end(), pred); };
    // Asks before repeating a return that the real system accepted. Test records do not count, and
    // a correction is exempt since it is meant to follow an accepted return. "No" is the default
    // button.
    if (!ToJestKorektaZeznania && anyRecord([](const THistoryRecord& r) { return !r.TEST && r.StatusNo == 200; })
        && AppMessageBoxCaption(QStringLiteral("To zeznanie było już wysłane i przyjęte przez system e-Deklaracje! W celu ponownego wysłania należy najlepiej jest utworzyć korektę zeznania.\n\nCzy mimo tego ponownie wysłać zeznanie?"),
                                kCaption, mb::IconQuestion | mb::YesNo | mb::DefButton2) != id::Yes)
        return;
    // This question is put for corrections too. A real record at 302 raises it; one at 401, or a
    // test record at 302, does not.
    if (anyRecord([](const THistoryRecord& r) { return !r.TEST && (r.StatusNo == 102 || r.StatusNo == 301 || r.StatusNo == 302); })
        && AppMessageBoxCaption(QStringLiteral("Ten dokument był już wcześniej wysłany i oczekuje na akceptację przez e-Deklaracje!\n\nCzy mimo tego wysłać ponownie?"),
                                kCaption, mb::IconQuestion | mb::YesNo | mb::DefButton2) != id::Yes)
        return;
    if (!ToJestKorektaZeznania && OnGetTerminRozliczenia) {
        const QDate deadline = OnGetTerminRozliczenia(ret);
        // Warns on the last day only: an invalid date, one already past or one still ahead raises
        // no question.
        if (deadline.isValid() && deadline == QDate::currentDate()
            && AppMessageBoxCaption(QStringLiteral("Dzisiaj (") + QLocale(QLocale::Polish).toString(deadline, QLocale::LongFormat)
                                        + QStringLiteral(") mija termin składania zeznania! W systemie e-Deklaracje za datę złożenia zeznania uważa się datę wydania Urzędowego Potwierdzenia Odbioru.\n"
                                                         "Na wydanie \"UPO\" system e-Deklaracje ma 24 godziny. Może okazać się, że nie zostanie wydane w terminie!\n"
                                                         "Proszę rozwazyć wysłanie Pocztą Polską papierowej wersji zeznania.\n\nCzy wysłać zeznanie do systemu e-Deklaracje?"),
                                    QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNo) != id::Yes)
            return;
    }
    if (ToJestKorektaZeznania && Memo1->toPlainText().trimmed().isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Nie wpisano przyczyny składania korekty. Proszę uzupełnić!"), QStringLiteral("UWAGA!"), mb::IconError);
        return;
    }
    // The explanation goes into the document before the session starts working on that document.
    storeJustification();
    // Created at the first send and kept in its slot, so that later status queries, and the
    // refresh in Select(), reach the same engine.
    if (!m_engine[Test])
        m_engine[Test] = std::make_unique<TEngine>(m_settings);
    // The runner, the dialog and the prompts are locals handed on by pointer. They are declared
    // before the send and live until this method ends, and each gives way to a replacement set on
    // the window.
    TEngineWindowRunner runner(this);
    TAuthorisingDialogPrompt dialog(this);
    TEDeklaracje binding(*m_engine[Test], EngineWindow ? EngineWindow : &runner);
    binding.test = Test;
    TSendSession session(binding, Test);
    session.SignatureNamespace = m_settings.SignatureNamespace;
    TFormDataFunctions functions;
    TSendWindowPrompts prompts(this);
    functions.SetPrompts(Prompts ? Prompts : &prompts);
    const QString caption = ListBox1->currentItem() ? ListBox1->currentItem()->text(0) : ret->ShortCaption;
    session.Watch.running = [this](bool running) {
        buildRunning(running);
        // buildRunning(false) has just enabled the button, and m_building is now false, so a click
        // would begin a second send inside this one. The button stays off until Send() returns.
        if (!running)
            b_Wyslij->setEnabled(false);   // back after the whole send
    };
    session.Watch.stop = [this] { return buildStopRequested(); };
    session.Send(*ret, caption, functions, AuthorisingPrompt ? AuthorisingPrompt : &dialog,
                 {ToJestKorektaZeznania, Memo1->toPlainText().trimmed()});
    b_Wyslij->setEnabled(true);
    report(session.Report());
    // Keeps a change noted earlier, such as a stored memo, even if this send transmitted nothing.
    FBylaTransmisja = FBylaTransmisja || session.BylaTransmisja();
    loadHistory();
    // Carries out the close that reject() put off. The build is over by now, so this time reject()
    // stores the memo and closes the dialog.
    if (m_closeAfterBuild) {
        m_closeAfterBuild = false;
        reject();
    }
}

void TSelectFormulToSend_Form::GetStatus() {
    TFormulData* ret = FMainFormulDataToXML;
    if (!ret) {
        AppMessageBoxCaption(QStringLiteral("Proszę wybrać zeznanie do sprawdzenia statusu."), QStringLiteral("UWAGA!"), mb::IconWarning);
        return;
    }
    const int rec = currentRecord();
    // The record decides which system is asked: one sent as a test goes to the test engine even if
    // the window now sends for real. The window's own setting counts only when there is no record.
    const bool test = rec >= 0 ? m_history.records[rec].TEST : Test;
    QString id = rec >= 0 ? m_history.records[rec].Identyfikator : QString();
    // Without a stored identifier the user is asked for one; a cancelled or blank answer ends the
    // query before an engine is created.
    if (id.isEmpty()) {
        id = QInputDialog::getText(this, QStringLiteral("Odczytywanie statusu danych zeznania"), QStringLiteral("Identyfikator danych")).trimmed();
        if (id.isEmpty())
            return;
    }
    if (!m_engine[test])
        m_engine[test] = std::make_unique<TEngine>(m_settings);
    TEDeklaracje binding(*m_engine[test], EngineWindow);
    binding.test = test;
    binding.StatusOnLine = true;
    TSendSession session(binding, test);
    session.QueryStatus(*ret, ret->ShortCaption, id);
    report(session.Report());
    FBylaTransmisja = true;
    loadHistory();
}

// The common check for both ways of printing a receipt: it tells the user why and returns null if
// there is no record or it is a test one. The pointer leads into m_history, so it must not be used
// after loadHistory() or a removal.
const THistoryRecord* TSelectFormulToSend_Form::receiptRecord() const {
    const QString caption = QStringLiteral("Drukowanie \"UPO\"");
    const int rec = currentRecord();
    if (!FMainFormulDataToXML || rec < 0) {
        AppMessageBoxCaption(QStringLiteral("Nie wybrano danych."), caption, mb::IconInformation);
        return nullptr;
    }
    const THistoryRecord& r = m_history.records[rec];
    if (r.TEST) {
        AppMessageBoxCaption(QStringLiteral("Wskazane dane zostały wysłane do TESTOWEGO systemu e-Deklaracje.\nUrzędowe Potwierdznie Odbioru można wydrukować wyłącznie dla danych wysłanych do zwykłego systemu e-Deklaracje."),
                             caption, mb::IconInformation);
        return nullptr;
    }
    return &r;
}

// Unlike PrintUPO(), this does not require status 200; the record's identifier is passed on
// whatever its status.
void TSelectFormulToSend_Form::WydrukZeStrony() {
    if (const THistoryRecord* r = receiptRecord())
        ShowUPOPage(m_settings.UPOPage, m_settings.ServiceHost, {r->Identyfikator}, this);
}

void TSelectFormulToSend_Form::PrintUPO() {
    const QString caption = QStringLiteral("Drukowanie \"UPO\"");
    const THistoryRecord* found = receiptRecord();
    if (!found)
        return;
    const THistoryRecord& r = *found;
    if (r.StatusNo != 200) {
        AppMessageBoxCaption(QStringLiteral("Wybrane dane nie mają statusu 200 i nie można wydrukować dla nich potwierdzenia odbioru"), caption, mb::IconInformation);
        return;
    }
    // The window only gathers the receipt's fields as text; the printing itself is left to the
    // callback, and without one nothing happens.
    if (OnPrintUPO)
        OnPrintUPO(UPOFieldsCommaText(r.XML, r.UPO, QString(), true, QString()));
}

void TSelectFormulToSend_Form::WiecejInfo() {
    const int rec = currentRecord();
    if (rec >= 0)
        Report->append(HistoryDetailsHtml(m_history.records[rec]));
}

void TSelectFormulToSend_Form::PodgladWyslanych() {
    const int rec = currentRecord();
    if (rec < 0 || m_history.records[rec].XML.isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Brak danych XML."), QStringLiteral("UWAGA!"), mb::IconInformation);
        return;
    }
    const THistoryRecord& r = m_history.records[rec];
    QString note;
    // The order of the tests matters: 0 is also below 200, so it is taken first. Thus 0 means
    // waiting to be sent, 301 waiting for verification, 102 not sent effectively and 401 refused,
    // while 200 to 299 give no note.
    if (r.StatusNo == 0)
        note = QStringLiteral("Te dane prawdopodonie oczekują na wysyłkę.");
    else if (r.StatusNo >= 300 && r.StatusNo <= 399)
        note = QStringLiteral("Te dane oczekują na weryfikację w systemie e-Deklaracje.");
    else if (r.StatusNo < 200)
        note = QStringLiteral("Te dane nie zostały skutecznie wysłane.");
    else if (r.StatusNo >= 400)
        note = QStringLiteral("Te dane nie zostały przyjęte przez e-Deklaracje.");
    if (!note.isEmpty())
        AppMessageBoxCaption(note, QStringLiteral("Informacja"), mb::IconInformation);
    // The preview window is made once, owned by this dialog, and reused for later records.
    if (!m_sentWindow) {
        m_sentWindow = new QDialog(this);
        m_sentWindow->resize(760, 600);
        auto* lay = new QVBoxLayout(m_sentWindow);
        m_sentView = new QTextBrowser(m_sentWindow);
        lay->addWidget(m_sentView);
    }
    m_sentWindow->setWindowTitle(r.Identyfikator);
    m_sentView->setPlainText(QStringLiteral("Proszę czekać. Trwa tworzenie widoku dla ") + r.Identyfikator + u'.');
    m_sentWindow->show();
    m_sentWindow->raise();
    if (!m_xmlToHtml) {
        m_xmlToHtml = std::make_unique<TXMLToHTML>();
        m_xmlToHtml->SetValidateInData(true);
        m_xmlToHtml->SetRemoveBlancNode(true);
        m_xmlToHtml->SetOnEndTransform([this](const QByteArray& html, const QString& err, int errCount) {
            QString shown = errCount > 0 ? err : QString::fromUtf8(html);
            // Limits what the browser has to lay out: beyond 1000000 characters the rest is cut
            // and a notice added. The cut is by length alone, so it may fall inside a tag.
            if (shown.size() > 1000000)
                shown = shown.left(1000000) + QStringLiteral("... Zbyt dużo danych do wyświetlenia!");
            m_sentView->setHtml(shown);
        });
    }
    // The converter is shared by all previews, so a run for an earlier record is cancelled before
    // its input is replaced.
    m_xmlToHtml->Cancel();
    m_xmlToHtml->SetXML(WithoutAuthorisingData(r.XML).toUtf8());
    // Errors already known after SetXML() are shown directly and no transform is started;
    // otherwise the view is filled later by the callback set above.
    if (m_xmlToHtml->ErrCount() > 0)
        m_sentView->setHtml(m_xmlToHtml->ErrTx());
    else
        m_xmlToHtml->RunTransform();
}

void TSelectFormulToSend_Form::Usun() {
    const int rec = currentRecord();
    if (rec < 0 || AppMessageBoxCaption(QStringLiteral("Czy usunąć wybrany status ?"), kCaption, mb::IconQuestion | mb::YesNo) != id::Yes)
        return;
    // Removes the record from the copy in memory first and then writes the whole list back. If
    // WriteHistory() refuses, a message is shown, and loadHistory() below replaces the copy with
    // what the document still holds.
    m_history.records.removeAt(rec);
    if (FMainFormulDataToXML && !WriteHistory(*FMainFormulDataToXML, m_history))
        Report->append(QStringLiteral("<b><font color=\"Red\">Historia wysyłek w zeznaniu jest uszkodzona; nie została nadpisana.</font></b>"));
    FBylaTransmisja = true;
    loadHistory();
}

// Runs the window modally and returns true if something was stored, sent, queried or deleted, so
// the caller knows the documents may have changed. They must stay alive until it returns.
bool RunSendWindow(QWidget* owner, const QVector<TFormulData*>& documents, const TGatewaySettings& settings,
                   const std::function<void(const QString& upoFields)>& printUPO) {
    TSelectFormulToSend_Form w(settings, owner);
    w.OnGetTerminRozliczenia = [](TFormulData* d) { return DeadlineOf(d->ProjectSymbol); };
    w.OnCzyToJestKorektaZaznania = [](TFormulData* d) { return IsCorrection(*d); };
    // An empty printUPO selects the built-in printing, with the owner as its parent window.
    w.OnPrintUPO = printUPO ? printUPO : [owner](const QString& fields) { PrintUPO(owner, fields); };
    // Must follow the callbacks: a single return is selected right here, and Select() already asks
    // OnCzyToJestKorektaZaznania.
    w.SetFormulList(documents);
    w.exec();
    return w.BylaTransmisja();
}

} // namespace orv
