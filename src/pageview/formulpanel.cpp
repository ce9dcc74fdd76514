/*
 * Builds, sizes, scales and refreshes one page; the painting code works on the state kept here.
 * CreatePage moves FCreateCount from 0 (nothing) to 1 (sheet) to 2 (elements and texts), taking
 * definition elements out of SourceNotUsedList as they are built, and ClearPage goes back to 0. A
 * document change only marks the texts stale, and settleValues takes them in before they are read
 * or painted. Scale changes pass through applyScale and UpdatePage. Code that changes the
 * unchanging content has to call dropStaticLayer, because the kept layer holds both old pixels and
 * raw element pointers.
 */
#include "pageview/formulpanel.h"

#include "foundation/print/pageorder.h"
#include "formmodel/layout/scaler.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace orv {

namespace {
std::atomic<int> g_defaultAliasLevel{2};
std::atomic<bool> g_strikeoutNoScreen{false};
constexpr double kScaleEps = 1e-6;
} // namespace

int DefaultAliasLevel() { return g_defaultAliasLevel.load(); }
// A level outside the range goes to its nearer end, so 7 is stored as 4. No repaint is asked for;
// a panel without its own level meets the new one at its next paint.
void SetDefaultAliasLevel(int level) { g_defaultAliasLevel.store(std::clamp(level, 0, 4)); }
bool StrikeoutNoScreen() { return g_strikeoutNoScreen.load(); }
void SetStrikeoutNoScreen(bool on) { g_strikeoutNoScreen.store(on); }

TDeviceMetrics DeviceMetricsForDpi(double dpiX, double dpiY, bool rasterDisplay) {
    // a device of 9600 pixels a side; its size in millimetres gives the density
    TDeviceMetrics m;
    m.HorzRes = m.VertRes = 9600;
    // At 96 dpi this is 9600 * 25.4 / 96 = 2540 mm. The large pixel count keeps the error of
    // rounding to whole millimetres small; a resolution of 0 or below counts as 96.
    m.HorzSize = int(std::lround(9600 * 25.4 / (dpiX > 0 ? dpiX : 96)));
    m.VertSize = int(std::lround(9600 * 25.4 / (dpiY > 0 ? dpiY : 96)));
    m.AspectX = m.AspectY = 36;
    m.RasterDisplay = rasterDisplay;
    return m;
}

TDeviceMetrics ScreenMetrics(const QScreen* screen) {
    if (!screen)
        return DeviceMetricsForDpi(96, 96, true);
    return DeviceMetricsForDpi(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(), true);
}

TFormulPanel::TFormulPanel(QWidget* parent) : QWidget(parent), m_metrics(ScreenMetrics(QGuiApplication::primaryScreen())) {
    // Qt does not erase the background first, so each paint has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    DataLink.OnDataActivate = [this](TDataLink*) { dataActivate(); };
    DataLink.OnDataDeactivate = [this](TDataLink*) { dataDeactivate(); };
    // A calculation tells of every box it stores: the texts are brought up
    // to date once, before they are painted or asked for.
    DataLink.OnDataChange = [this](TDataLink*) {
        if (!Data)
            return;
        // Only a mark is set, so many changes in a row cost one refresh in settleValues.
        m_valuesStale = true;
        update();
    };
    DataLink.OnDataFree = [this](TDataLink*) {
        ClearPage(); // the elements point into the definition being freed
        // Keeps the destructor and SetFormulData from unlinking from a document that is gone.
        Data = nullptr;
    };
}

TFormulPanel::~TFormulPanel() {
    // Also takes the panel out of the list of layer owners shared by all panels, which would
    // otherwise keep a dangling pointer.
    dropStaticLayer();
    if (Data)
        Data->RemoveDataLink(&DataLink);
}

void TFormulPanel::dataActivate() { CreatePage(); }
void TFormulPanel::dataDeactivate() { ClearPage(); }

void TFormulPanel::SetFormulData(TFormulData* data) {
    if (data == Data)
        return;
    if (Data)
        Data->RemoveDataLink(&DataLink);
    ClearPage();
    // Set before the link is added, since CreatePage, called through the link, does nothing while
    // Data is null.
    Data = data;
    if (Data)
        Data->AddDataLink(&DataLink); // an active document builds the page through the link
}

void TFormulPanel::SetActivePage(int page) {
    // The same page number is skipped only once something is built; before that the call still
    // tries to build.
    if (page == FActivePage && FCreateCount > 0)
        return;
    ClearPage();
    FActivePage = page;
    if (Data && Data->Active())
        CreatePage();
}

// Each call advances one stage, or does all that is left when CreateFull is set. With no document
// or an empty definition the stage stays as it is.
void TFormulPanel::CreatePage() {
    if (!Data || Data->ElementList.Count() == 0)
        return;
    // Filled only at the start of a page. Later stages take what is left, so no element is built
    // twice.
    if (FCreateCount == 0 && SourceNotUsedList.isEmpty())
        for (const auto& e : Data->ElementList)
            if (e->PageNum == FActivePage)
                SourceNotUsedList.append(e.get());
    if (CreateFull) {
        createPass(false, true);
        FCreateCount = 2;
        UpdateFieldValue(&Data->FieldList);
    } else if (FCreateCount == 0) {
        createPass(true, false);
        FCreateCount = 1;
    } else if (FCreateCount == 1) {
        createPass(false, false);
        FCreateCount = 2;
        UpdateFieldValue(&Data->FieldList);
    }
}

// With all set, sheetOnly is ignored; otherwise the pass takes either the sheet or everything but
// the sheet.
void TFormulPanel::createPass(bool sheetOnly, bool all) {
    for (const auto& owned : Data->ElementList) {
        TSourceElement* e = owned.get();
        const bool isSheet = e->Kind() == TSourceKind::Sheet;
        if (!all && isSheet != sheetOnly)
            continue;
        if (e->PageNum != FActivePage || !SourceNotUsedList.contains(e))
            continue;
        if (isSheet) {
            FSourceSheet = static_cast<TSourceSheet*>(e);
            SourceNotUsedList.removeOne(e);
            UpdateBounds();
            continue;
        }
        auto el = MakeFormulElement(Data, e, this, Scaler());
        // An element that gives no drawn piece stays in SourceNotUsedList, and a later CreateFull
        // pass asks for it again.
        if (!el)
            continue;
        if (e->Kind() == TSourceKind::Text || e->Kind() == TSourceKind::Field) {
            // The name is changed in the definition element itself, so it outlasts ClearPage.
            // Every rule is tried against the current name: with A=B followed by B=C, an element
            // in A ends in C.
            for (const QString& line : std::as_const(SwapFontList)) {
                const int eq = int(line.indexOf(u'='));
                if (QString::compare(line.left(eq), e->FontName, Qt::CaseInsensitive) == 0)
                    e->FontName = line.mid(eq + 1);
            }
        }
        // Without a layer set everything shows, and layer 0 shows under any set.
        el->LayerVisible = !ActLayers || e->LayerId == 0 || ActLayers->IsId(e->LayerId);
        FormulElementList.Add(std::move(el));
        SourceNotUsedList.removeOne(e);
    }
    FormulElementList.UpdateGraphic();
    FormulElementList.UpdateVisible();
    dropStaticLayer();
    update();
}

void TFormulPanel::ClearPage() {
    // The layer goes first because its live list points to the elements destroyed below.
    dropStaticLayer();
    m_valuesStale = false;
    FormulElementList.DestroyElements();
    SourceNotUsedList.clear();
    FSourceSheet = nullptr;
    FCreateCount = 0;
    update();
}

void TFormulPanel::UpdatePage() {
    UpdateGraphic();
    if (Data)
        UpdateFieldValue(&Data->FieldList);
    UpdateBounds();
}

void TFormulPanel::UpdateGraphic() {
    FormulElementList.UpdateGraphic();
    GraphicDestroyed = false;
    dropStaticLayer();
    update();
}

void TFormulPanel::DestroyGraphicControls() {
    for (int i = FormulElementList.Count() - 1; i >= 0; --i)
        FormulElementList[i]->FreeControls();
    // Tells prepareToPaint to make the pieces again and refill their texts.
    GraphicDestroyed = true;
    dropStaticLayer();
}

void TFormulPanel::UpdateFieldValue(const TFormulFieldList* fields) {
    // Only the document's own list settles the texts. After any other list a stale mark remains,
    // and the next settleValues takes the document's values again.
    if (Data && fields == &Data->FieldList)
        m_valuesStale = false;
    FormulElementList.UpdateData(fields);
    update();
}

void TFormulPanel::UpdateData() {
    if (Data)
        UpdateFieldValue(&Data->FieldList);
}

void TFormulPanel::settleValues() {
    if (m_valuesStale && Data)
        UpdateFieldValue(&Data->FieldList);
    m_valuesStale = false;
}

TFormulElementList& TFormulPanel::Elements() {
    settleValues();
    return FormulElementList;
}

void TFormulPanel::UpdateBounds() {
    if (!FSourceSheet)
        return;
    // The page grows to hold corrected boxes that reach past the sheet's right or bottom edge.
    int w = std::max(FSourceSheet->Width(), CorrectRect.isEmpty() ? 0 : CorrectRect.right());
    int h = std::max(FSourceSheet->Height(), CorrectRect.isEmpty() ? 0 : CorrectRect.bottom());
    // FWidth0 and FHeight0 keep the size before rotation, which painting uses; only w and h are
    // turned into the rotated extent for the widget.
    FWidth0 = Scaler()->LogToPix(w, true, true);
    FHeight0 = Scaler()->LogToPix(h, false, true);
    w = FWidth0;
    h = FHeight0;
    if (FAngle != 0) {
        TXForm xf;
        RotationTransform(w, h, FAngle, xf);
    }
    // One pixel more takes in the far edge: a page with FWidth0 of 800 makes an unrotated widget
    // 801 wide, the width PaintPage fills.
    resize(std::max(1, w + 1), std::max(1, h + 1));
    dropStaticLayer();
    update();
}

TScaler* TFormulPanel::Scaler() {
    if (!FScaler) {
        FScaler = CreateDeviceScaler(m_metrics, true, AspectRatio);
        applyScale();
    }
    return FScaler.get();
}

void TFormulPanel::SetScaler(const TScaler* scaler) {
    if (!scaler) {
        FScaler.reset();
        return;
    }
    TScaler* s = Scaler();
    s->Assign(*scaler);
    s->SetAx(scaler->Ax());
    s->SetAy(scaler->Ay());
    s->SetAspectY(scaler->AspectY());
    s->SetAspectX(scaler->AspectX());
    // The copied factors become the originals that applyScale multiplies, so this has to come
    // before afterScaleChange.
    s->StoreOrg();
    afterScaleChange();
}

void TFormulPanel::SetDeviceMetrics(const TDeviceMetrics& m) {
    m_metrics = m;
    UpdateScaler();
}

void TFormulPanel::UpdateScaler() {
    if (FScaler) {
        UpdateDeviceScaler(FScaler.get(), m_metrics, true, AspectRatio);
        FScaler->StoreOrg();
    } else {
        Scaler();
    }
    applyScale();
    UpdatePage();
}

// Works from the stored originals, never from the last result, so repeated calls do not add up: an
// original of 1000 at 150 percent gives 1500 each time.
void TFormulPanel::applyScale() {
    if (!FScaler)
        return;
    const double a = std::fmod(std::fabs(FAngle), 360.0);
    // On a quarter turn the page's own x axis runs down the screen, so the factors change places:
    // with X at 150 and Y at 100, the scaler gets 100 for x and 150 for y.
    const bool swap = a == 90 || a == 270;
    const double sx = swap ? FScaleY : FScaleX, sy = swap ? FScaleX : FScaleY;
    FScaler->SetNominatorX(int(std::lround(FScaler->OrgNominatorX * sx / 100.0)));
    FScaler->SetNominatorY(int(std::lround(FScaler->OrgNominatorY * sy / 100.0)));
}

void TFormulPanel::afterScaleChange() {
    applyScale();
    UpdatePage();
    if (OnAfterScale)
        OnAfterScale(this);
}

void TFormulPanel::SetScale(double s) {
    // The tolerance keeps a rounding difference from remaking the whole page.
    if (std::fabs(FScaleX - s) < kScaleEps && std::fabs(FScaleY - s) < kScaleEps)
        return;
    FScaleX = FScaleY = s;
    afterScaleChange();
}

void TFormulPanel::SetScaleX(double s) {
    if (s == FScaleX)
        return;
    FScaleX = s;
    afterScaleChange();
}

void TFormulPanel::SetScaleY(double s) {
    if (s == FScaleY)
        return;
    FScaleY = s;
    afterScaleChange();
}

// Sets both factors with one rebuild and one OnAfterScale, where two separate calls would cost two
// of each.
void TFormulPanel::SetScaleXY(double sx, double sy) {
    if (sx == FScaleX && sy == FScaleY)
        return;
    FScaleX = sx;
    FScaleY = sy;
    afterScaleChange();
}

void TFormulPanel::SetAngle(double a) {
    a = NormalizeAngle(a);
    if (a == FAngle)
        return;
    FAngle = a;
    // Rotation is applied by the painter, so only the widget's size changes and the elements keep
    // their unrotated places.
    UpdateBounds();
}

void TFormulPanel::SetAliasLevel(int level) {
    if (IsSetAliasLevel && level == FAliasLevel)
        return; // the texts stay fitted
    FAliasLevel = level;
    IsSetAliasLevel = true;
    for (const auto& e : FormulElementList)
        if (auto* t = dynamic_cast<TLabelForFormulLabel*>(e->Control()))
            t->ClearMemValues();
    dropStaticLayer();
    update();
}

void TFormulPanel::UpdateLayerVisible(const TActiveLayers* layers) {
    if (layers) {
        if (!ActLayers)
            ActLayers = std::make_unique<TActiveLayers>();
        *ActLayers = *layers;
    } else {
        ActLayers.reset();
    }
    for (const auto& e : FormulElementList)
        e->LayerVisible = !layers || !e->Source || e->Source->LayerId == 0 || layers->IsId(e->Source->LayerId);
    FormulElementList.UpdateVisible();
    // The layers alone would show elements their conditions hide: the
    // values are taken in again before the next paint.
    if (Data)
        m_valuesStale = true;
    dropStaticLayer();
    update();
}

// Each line reads symbol=left~top~width~height. Symbols are looked up among the drawn elements, so
// the page has to be built before this call.
void TFormulPanel::SetCorrectElementList(const QStringList& lines) {
    FCorrectElementList = lines;
    CorrectRect = QRect();
    for (const auto& e : FormulElementList)
        e->CorrectRect = QRect();
    for (const QString& line : lines) {
        const int eq = int(line.indexOf(u'='));
        if (eq <= 0)
            continue;
        TFormulElement* e = FormulElementList.ElementByLongSymbol(line.left(eq).trimmed());
        if (!e)
            continue;
        const QStringList parts = line.mid(eq + 1).split(u'~');
        int v[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && i < parts.size(); ++i)
            v[i] = parts[i].trimmed().toInt(); // a missing or bad number counts as 0
        // The rectangle is made from its corner points: 10~20~30~5 runs from (10, 20) to (40, 25),
        // and right() gives 40.
        e->CorrectRect = QRect(QPoint(v[0], v[1]), QPoint(v[0] + v[2], v[1] + v[3]));
        CorrectRect = CorrectRect.isEmpty() ? e->CorrectRect : CorrectRect.united(e->CorrectRect);
    }
    // A second walk, because an element placed relative to its condition box needs that box's
    // correction first.
    for (const auto& e : FormulElementList) {
        if (!e->Source || e->Source->FieldConditionSymbol.isEmpty() || !e->Source->FieldConditionPosition)
            continue;
        const TFormulElement* c = FormulElementList.ElementByLongSymbol(
            MakeLongSymbol(e->Source->FieldConditionSymbol, e->Source->FieldConditionSubSymbol));
        if (!c || c == e.get() || c->CorrectRect.isEmpty())
            continue;
        const QRect k = e->KeptBounds(), ck = c->KeptBounds(), cc = c->CorrectRect;
        // Each edge moves as far as the same edge of the condition box: if that box's left goes
        // from 100 to 120, a left of 300 becomes 300 - (100 - 120) = 320. This replaces a
        // correction the element had from its own line.
        e->CorrectRect = QRect(QPoint(k.left() - (ck.left() - cc.left()), k.top() - (ck.top() - cc.top())),
                               QPoint(k.right() - (ck.right() - cc.right()), k.bottom() - (ck.bottom() - cc.bottom())));
        CorrectRect = CorrectRect.united(e->CorrectRect);
    }
    UpdateBounds();
    FormulElementList.UpdateGraphic();
    UpdateData();
}

void TFormulPanel::SetSelected(bool on) {
    if (on == FSelected)
        return;
    FSelected = on;
    if (on)
        raise();
    update();
    if (OnSelected)
        OnSelected(this);
}

// The kept layer stays valid, as the selection is painted over it at each paint.
void TFormulPanel::SetSelectedRect(const QRect& logical) {
    FSelectedRect = logical;
    update();
}

// Builds the next stage on demand; the result is still null without a document or when the page
// has no sheet.
TSourceSheet* TFormulPanel::SourceSheet() {
    if (!FSourceSheet)
        CreatePage();
    return FSourceSheet;
}

namespace {
// Turns copies of the sheet's size, in logical units, and gives 0 before the sheet is built.
int rotatedLog(const TSourceSheet* s, double angle, bool width) {
    if (!s)
        return 0;
    int w = s->Width(), h = s->Height();
    if (angle != 0) {
        TXForm xf;
        RotationTransform(w, h, angle, xf);
    }
    return width ? w : h;
}
} // namespace

int TFormulPanel::WidthLog() const { return int(std::floor(rotatedLog(FSourceSheet, FAngle, true) * FScaleX / 100)); }
int TFormulPanel::HeightLog() const { return int(std::floor(rotatedLog(FSourceSheet, FAngle, false) * FScaleY / 100)); }

TFormulElement* TFormulPanel::GetElementBySource(const TSourceElement* source) {
    // A condition may have changed with the data, so the values are settled before an element is
    // handed out.
    settleValues();
    if (!source)
        return nullptr;
    for (const auto& e : FormulElementList)
        if (e->Source == source)
            return e.get();
    return nullptr;
}

bool TFormulPanel::GetElementRect(const TSourceElement* source, QRect& r) {
    TFormulElement* e = GetElementBySource(source);
    if (!e)
        return false;
    r = e->BoundRect();
    // An empty rectangle is taken to mean the pieces are not made yet, so they are made and
    // measured again. When no element is found, r is left untouched.
    if (r.isEmpty()) {
        dropStaticLayer();
        e->CreateControls();
        r = e->BoundRect();
    }
    return true;
}

TFormulField* TFormulPanel::FieldByPoint(QPoint pt, int dx, int dy, bool withReadOnly) {
    settleValues(); // a box shown by a condition
    const TFormulElement* e = FormulElementList.ElementByPoint(pt, dx, dy, true, withReadOnly);
    if (!e || !Data)
        return nullptr;
    return Data->FieldList.FieldBySymbol(e->Source->Symbol, e->Source->SubSymbol, true);
}

// Keeps one rule per old name, compared without case; a second call replaces the first. Rules act
// in createPass, so elements already built keep their font.
void TFormulPanel::AddSwapFont(const QString& oldFontName, const QString& newFontName) {
    for (QString& line : SwapFontList)
        if (line.section(u'=', 0, 0).compare(oldFontName, Qt::CaseInsensitive) == 0) {
            line = oldFontName + u'=' + newFontName;
            return;
        }
    SwapFontList.append(oldFontName + u'=' + newFontName);
}

} // namespace orv
