/*
 * Shows progress lines in a small tool window whose button passes a stop request to OnBreak.
 * TPrintInfo keeps the lines in a buffer and rebuilds the whole HTML from it at each AddText,
 * while the form only holds and places the widgets. Open must come before AddText, as a text sent
 * while no window exists is dropped.
 */
#include "pageview/print/printinfo.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

namespace orv {

TPrintInfoForm::TPrintInfoForm(TPrintInfo& info) : QWidget(nullptr, Qt::Tool), FInfo(info)
{
    setWindowTitle(QStringLiteral("Status wyduku"));
    HTMLInfo = new QTextBrowser(this);
    HTMLInfo->setOpenLinks(false);
    HTMLInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    HTMLInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTMLInfo->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    BtnStop = new QPushButton(QStringLiteral("Przerwij"), this);
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        // Looked up at click time, so OnBreak may be set or changed after the window was made.
        if (FInfo.OnBreak)
            FInfo.OnBreak();
    });
    resize(320, 200);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().right() - width(), 0);
}

void TPrintInfoForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const QSize b = BtnStop->sizeHint();
    BtnStop->setGeometry((width() - b.width()) / 2, height() - b.height() - 2, b.width(), b.height());
    HTMLInfo->setGeometry(4, 4, width() - 8, BtnStop->y() - 2 - 4);
}

TPrintInfo::TPrintInfo() = default;
TPrintInfo::~TPrintInfo() = default;

void TPrintInfo::Open()
{
    // Also recovers from a surplus Close: a count of -1 becomes 1 here, not 0.
    if (FOpenCount <= 0) {
        FOpenCount = 1;
        if (!FForm)
            FForm = std::make_unique<TPrintInfoForm>(*this);
        FForm->show();
        FForm->repaint();
        return;
    }
    ++FOpenCount;
}

void TPrintInfo::Close()
{
    if (--FOpenCount <= 0 && FForm)
        FForm->hide();
}

void TPrintInfo::Clear()
{
    FBufor.clear();
    if (FForm)
        FForm->HTMLInfo->clear();
}

void TPrintInfo::AddText(const QString& s)
{
    if (!FForm)
        return;
    QString line = s;
    if (AutoBreak)
        line += QStringLiteral("<br>");
    if (Center)
        line = QStringLiteral("<center>") + line + QStringLiteral("</center>");
    FBufor << line;
    FForm->HTMLInfo->setHtml(FBufor.join(u'\n'));
    // Scrolled after setHtml, which replaces the document, so the newest line stays in view.
    QScrollBar* bar = FForm->HTMLInfo->verticalScrollBar();
    bar->setValue(bar->maximum());
    FForm->repaint();
}

} // namespace orv
