/*
 * Implements the shared calculator window. The constructor stacks a hidden heading, the Rekenblad
 * and a button row, and sends key presses through VensterToetsen to toetsen. Every recalculation
 * goes through herbereken, which refuses to start again while it is already running and calls the
 * subclass's bereken inside Venstergrens::voerUit. It runs on every show, when an input loses the
 * focus to another control, on Enter and before printing. The focus-out filter goes on the inputs
 * at the first show, so rows a subclass constructor declared are already in invoerVelden.
 */
#include "adviesvenster/SnelVenster.h"

#include "adviesvenster/Rekenblad.h"
#include "core/Meldingen.h"
#include "rapportvenster/RapportUitvoer.h"
#include "reports/Lettertypen.h"
#include "widgets/Help.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Inputs take the window's own colour and light up while they have the focus.
const QString VeldStijl = QStringLiteral(
    "QLineEdit { background: rgb(0,106,157); color: white; border: 1px solid rgb(0,150,210);"
    " padding: 1px 2px; selection-background-color: rgb(0,172,255); }"
    "QLineEdit:focus { background: rgb(0,80,128); border: 1px solid rgb(0,172,255); }");

} // namespace

SnelVenster::SnelVenster(Meldingen &meldingen, const QString &titel, const QString &helpPagina, QWidget *parent)
    : QDialog(parent), m_meldingen(meldingen), m_helpPagina(helpPagina), m_panelDruk(new PanelDruk(this))
{
    setWindowTitle(titel);
    Stijl::zetVenster(this);
    // VeldStijl is appended to the common sheet, so every QLineEdit of the window takes these
    // rules.
    setStyleSheet(Stijl::blad() + VeldStijl);

    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(16, 14, 16, 14);
    hoofd->setSpacing(12);
    LabelKop = new QLabel(this);
    LabelKop->setObjectName(QStringLiteral("LabelKop"));
    QFont vet = LabelKop->font();
    vet.setBold(true);
    LabelKop->setFont(vet);
    LabelKop->hide();
    hoofd->addWidget(LabelKop);
    blad = new Rekenblad(this);
    hoofd->addWidget(blad);
    hoofd->addStretch(1);
    m_knoppen = new QHBoxLayout;
    m_knoppen->setSpacing(12);
    hoofd->addLayout(m_knoppen);
    // The dialog can never be made smaller than its layout needs, so rows are not squeezed below
    // their size hints.
    hoofd->setSizeConstraint(QLayout::SetMinimumSize);

    // The default shows the document on screen. An error is reported only when RapportUitvoer gave
    // a text, and the result tells the caller whether it was shown.
    toonRapport = [this](const RapportDocument &doc) {
        QString fout;
        const bool ok = RapportUitvoer::toon(doc, RapportUitvoer::Apparaat::Scherm, this, &fout);
        if (!ok && !fout.isEmpty())
            m_meldingen.fout(fout);
        return ok;
    };
    new VensterToetsen(this, [this](QKeyEvent *k) { return toetsen(k); });
}

void SnelVenster::druk(const std::function<RapportDocument()> &maak)
{
    // Recalculating first makes the document use the figures for what is typed now. When the fonts
    // fail to load, nothing is laid out.
    herbereken();
    QString fout;
    if (!Lettertypen::laad(fout)) {
        m_meldingen.fout(fout);
        return;
    }
    RapportDocument doc;
    // The document is shown only when voerUit reports that maak ran through.
    if (Venstergrens::voerUit(m_meldingen, [&] { doc = maak(); }))
        toonRapport(doc);
}

SnelVenster::~SnelVenster() = default;

void SnelVenster::zetKop(const QString &tekst)
{
    LabelKop->setText(tekst);
    LabelKop->setVisible(!tekst.isEmpty());
}

PanelKnop *SnelVenster::knop(const QString &naam, const QString &tekst, std::function<void()> actie)
{
    auto *k = new PanelKnop(tekst, this);
    k->setObjectName(naam);
    k->setFocusPolicy(Qt::StrongFocus);
    k->zetFocusKleur(Kleuren::panelFocusAdvies());
    // The caption is measured in the button's own font, plus 40 pixels across and 16 down, so the
    // button grows with the font.
    k->setMinimumSize(k->fontMetrics().horizontalAdvance(tekst) + 40, k->fontMetrics().height() + 16);
    connect(k, &PanelKnop::geklikt, this, [this, k, actie] {
        // The press is drawn first. The action then runs through Venstergrens::voerUit, as the
        // calculation does.
        m_panelDruk->PressPanel(k);
        Venstergrens::voerUit(m_meldingen, actie);
    });
    m_knoppen->addWidget(k);
    m_knopLijst << k;
    return k;
}

PanelKnop *SnelVenster::uitlegKnop(const QString &tekst)
{
    return knop(QStringLiteral("PanelUitleg"), QStringLiteral("Uitleg"), [this, tekst] { m_meldingen.informatie(tekst); });
}

PanelKnop *SnelVenster::sluitKnop()
{
    return knop(QStringLiteral("PanelSluiten"), QStringLiteral("Sluiten"), [this] { close(); });
}

void SnelVenster::herbereken()
{
    // A call made while bereken is running returns at once, so bereken never runs inside itself.
    if (m_bezig)
        return;
    m_bezig = true;
    Venstergrens::voerUit(m_meldingen, [this] { bereken(); });
    m_bezig = false;
}

void SnelVenster::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Installed only once, so each input gets the filter a single time however often the window is
    // shown again.
    if (!m_gefilterd) {
        m_gefilterd = true;
        for (QLineEdit *v : blad->invoerVelden())
            v->installEventFilter(this);
    }
    herbereken();
}

bool SnelVenster::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && blad->invoerVelden().contains(qobject_cast<QLineEdit *>(object))) {
        // Leaving an input for another control; a menu or another window taking the focus for a
        // moment is no leaving.
        const auto reden = static_cast<QFocusEvent *>(event)->reason();
        // No recalculation runs while the window is not visible.
        if (reden != Qt::PopupFocusReason && reden != Qt::ActiveWindowFocusReason && isVisible())
            herbereken();
    }
    return QDialog::eventFilter(object, event);
}

bool SnelVenster::naarVolgende(bool vooruit)
{
    const QWidget *voor = focusWidget();
    focusNextPrevChild(vooruit);
    // Answers whether the focus really moved. An arrow key where the focus cannot move is then
    // left unhandled for the control itself.
    return focusWidget() != voor;
}

bool SnelVenster::toetsen(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter clicks only buttons made with knop. Any other focused widget takes the
        // recalculate-and-advance path below.
        if (auto *knop = qobject_cast<PanelKnop *>(focusWidget()); knop && m_knopLijst.contains(knop)) {
            emit knop->geklikt();
            return true;
        }
        // On any other control Enter recalculates and moves on, and the key is always taken, even
        // when the focus cannot move.
        herbereken();
        naarVolgende(true);
        return true;
    }
    case Qt::Key_Down:
        return naarVolgende(true);
    case Qt::Key_Up:
        return naarVolgende(false);
    case Qt::Key_F1:
        // Without a help page, F1 is left to other handlers.
        if (m_helpPagina.isEmpty())
            return false;
        Help::open(m_meldingen, m_helpPagina);
        return true;
    default:
        return false;
    }
}
