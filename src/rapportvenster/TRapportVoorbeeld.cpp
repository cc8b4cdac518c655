/*
 * Shows a RapportDocument page by page as an image at a chosen zoom, inside a maximized modal
 * dialog with buttons to print, save as PDF, move between pages and close. m_pagina and m_zoom
 * hold the current page and zoom, and every change to either goes through toonPagina(), which
 * renders that page again. Printing and saving pass through the optional printDialoog and
 * bestandDialoog hooks when they are set, and errors are shown through meldFout(), which prefers
 * the meldingen hook.
 */
#include "rapportvenster/TRapportVoorbeeld.h"

#include "rapportvenster/RapportUitvoer.h"
#include "reports/RapportTekenaar.h"
#include "widgets/BerichtenVenster.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Kept in ascending order: the zoom list and the Ctrl+Plus and Ctrl+Minus steps all depend on it.
const int Zooms[] = {50, 75, 100, 125, 150, 200, 300};

} // namespace

TRapportVoorbeeld::TRapportVoorbeeld(const RapportDocument &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_scroll(new QScrollArea), m_beeld(new QLabel), m_paginaTekst(new QLabel),
      m_zoomKeuze(new QComboBox)
{
    setWindowTitle(doc.titel.isEmpty() ? QStringLiteral("Afdrukvoorbeeld") : doc.titel);
    auto *balk = new QHBoxLayout;
    auto knop = [&](const QString &tekst, auto &&actie) {
        auto *k = new QPushButton(tekst);
        // With auto-default off, Enter in the dialog does not press whichever button last had
        // focus.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, actie);
        balk->addWidget(k);
        return k;
    };
    knop(QStringLiteral("Afdrukken..."), [this] { drukAf(); });
    knop(QStringLiteral("Opslaan als PDF..."), [this] { bewaarAlsPdf(); });
    balk->addSpacing(20);
    knop(QStringLiteral("|<"), [this] { gaNaarPagina(0); })->setToolTip(QStringLiteral("Eerste pagina"));
    // The page numbers passed here may fall outside the document; gaNaarPagina clamps them.
    knop(QStringLiteral("<"), [this] { gaNaarPagina(m_pagina - 1); })->setToolTip(QStringLiteral("Vorige pagina"));
    balk->addWidget(m_paginaTekst);
    knop(QStringLiteral(">"), [this] { gaNaarPagina(m_pagina + 1); })->setToolTip(QStringLiteral("Volgende pagina"));
    knop(QStringLiteral(">|"), [this] { gaNaarPagina(aantalPaginas() - 1); })->setToolTip(QStringLiteral("Laatste pagina"));
    balk->addSpacing(20);
    balk->addWidget(new QLabel(QStringLiteral("Zoom")));
    for (int z : Zooms)
        m_zoomKeuze->addItem(QStringLiteral("%1 %").arg(z), z);
    m_zoomKeuze->setCurrentIndex(m_zoomKeuze->findData(100));
    // activated fires only on a user's choice, not when zetZoom sets the index, so the two do not
    // call each other in a loop.
    connect(m_zoomKeuze, &QComboBox::activated, this, [this](int i) { zetZoom(m_zoomKeuze->itemData(i).toInt()); });
    balk->addWidget(m_zoomKeuze);
    balk->addStretch();
    knop(QStringLiteral("Sluiten"), [this] { accept(); });

    m_beeld->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_beeld);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(balk);
    lay->addWidget(m_scroll, 1);

    setWindowState(windowState() | Qt::WindowMaximized);
    toonPagina();
}

void TRapportVoorbeeld::gaNaarPagina(int pagina)
{
    // With 3 pages and page 2 showing, ">" asks for 3, which clamps to 2 and returns without
    // rendering again. An empty document clamps to 0.
    const int nieuw = qBound(0, pagina, std::max(0, aantalPaginas() - 1));
    if (nieuw == m_pagina)
        return;
    m_pagina = nieuw;
    toonPagina();
}

void TRapportVoorbeeld::zetZoom(int procent)
{
    m_zoom = qBound(10, procent, 400);
    // A zoom outside the list, which only a direct call can give, leaves the combo showing its
    // last choice.
    const int i = m_zoomKeuze->findData(m_zoom);
    if (i >= 0)
        m_zoomKeuze->setCurrentIndex(i);
    toonPagina();
}

void TRapportVoorbeeld::toonPagina()
{
    // An empty document reads "Pagina 0 van 0" instead of "Pagina 1 van 0".
    m_paginaTekst->setText(QStringLiteral("Pagina %1 van %2").arg(aantalPaginas() ? m_pagina + 1 : 0).arg(aantalPaginas()));
    // 100 % is the paper's real size: the screen's physical resolution, sharp on high-density
    // screens.
    const qreal schaal = devicePixelRatioF();
    // At 96 logical dpi and 150 % the page is drawn at 144 dpi; with a pixel ratio of 2 the image
    // gets 288 pixels per inch and is shown at 144 logical.
    const qreal dpi = logicalDpiX() * m_zoom / 100.0;
    QImage beeld = RapportTekenaar::beeld(m_doc, m_pagina, dpi * schaal);
    beeld.setDevicePixelRatio(schaal);
    m_beeld->setPixmap(QPixmap::fromImage(beeld));
}

void TRapportVoorbeeld::meldFout(const QString &tekst)
{
    if (meldingen) {
        meldingen->fout(tekst);
        return;
    }
    BerichtenVenster().fout(tekst);
}

bool TRapportVoorbeeld::drukAf()
{
    RapportUitvoer::PrinterSessie sessie;
    if (printDialoog)
        sessie.printDialoog = printDialoog;
    if (sessie.druk(m_doc, true, this))
        return true;
    // An empty fout() means the dialog was cancelled, so nothing is reported.
    if (!sessie.fout().isEmpty())
        meldFout(sessie.fout());
    return false;
}

bool TRapportVoorbeeld::bewaarAlsPdf()
{
    const QString voorstel = RapportUitvoer::standaardPdfPad(m_doc.titel);
    const QString pad = bestandDialoog ? bestandDialoog(voorstel)
                                       : QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als PDF"), voorstel,
                                                                      QStringLiteral("PDF-bestanden (*.pdf)"));
    // An empty path from either dialog is a cancel and reports nothing.
    if (pad.isEmpty())
        return false;
    QString fout;
    if (!RapportTekenaar::schrijfPdf(m_doc, pad, fout)) {
        meldFout(fout);
        return false;
    }
    return true;
}

void TRapportVoorbeeld::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: gaNaarPagina(m_pagina + 1); return;
    case Qt::Key_PageUp: gaNaarPagina(m_pagina - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            gaNaarPagina(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            gaNaarPagina(aantalPaginas() - 1);
            return;
        }
        break;
    case Qt::Key_Plus:
    // Plus also answers to the equals key, which on many keyboards shares the plus key and needs
    // no Shift.
    case Qt::Key_Equal:
        if (event->modifiers() & Qt::ControlModifier) {
            // Steps to the next larger zoom in the list: 100 goes to 125. At 300 nothing changes,
            // but the key is still used up.
            for (int z : Zooms)
                if (z > m_zoom) {
                    zetZoom(z);
                    break;
                }
            return;
        }
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::ControlModifier) {
            // Steps to the next smaller zoom in the list: 100 goes to 75, and at 50 nothing
            // changes.
            for (auto it = std::rbegin(Zooms); it != std::rend(Zooms); ++it)
                if (*it < m_zoom) {
                    zetZoom(*it);
                    break;
                }
            return;
        }
        break;
    default: break;
    }
    // Keys not handled above, such as Escape and Home without Ctrl, keep the dialog's usual
    // behaviour.
    QDialog::keyPressEvent(event);
}
