/*
 * Builds the about dialog from nested layouts. The icon sits on the left, next to a text column
 * with the name, description, version, release date and shipped-files folder, and the close panel
 * sits at the bottom right. The caller passes in the release date, which is shown as a long date.
 * The version and the folder are read once, when the dialog is built. Both the panel click and
 * Enter on the focused panel accept the dialog.
 */
#include "shell/TFormOver.h"

#include "core/Opmaak.h"
#include "core/ProgrammaBestanden.h"
#include "core/Versie.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TFormOver::TFormOver(const QDate &uitgave, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOver"));
    setWindowTitle(QStringLiteral("Over Quira Advies 2015"));
    Stijl::zetVenster(this);

    auto *pictogram = new QLabel(this);
    pictogram->setObjectName(QStringLiteral("ImagePictogram"));
    const QIcon icoon = QApplication::windowIcon();
    // Without an application icon the picture label stays empty but keeps its place in the row.
    if (!icoon.isNull())
        pictogram->setPixmap(icoon.pixmap(64, 64));
    pictogram->setAlignment(Qt::AlignTop);

    auto *naam = new QLabel(QStringLiteral("Quira Advies 2015"), this);
    naam->setObjectName(QStringLiteral("LabelNaam"));
    QFont groot = naam->font();
    groot.setBold(true);
    // The name is bold at 1.4 times the label's default point size.
    groot.setPointSizeF(groot.pointSizeF() * 1.4);
    naam->setFont(groot);

    auto *omschrijving = new QLabel(QStringLiteral("Aangiften erfbelasting en schenkbelasting over 2015,\n"
                                                   "adviesberekeningen en financiële berekeningen."),
                                    this);
    LabelVersie = new QLabel(QStringLiteral("Versie ") + Versie::nummer(), this);
    LabelVersie->setObjectName(QStringLiteral("LabelVersie"));
    LabelUitgave = new QLabel(QStringLiteral("Uitgavedatum ") + Opmaak::langeDatum(uitgave), this);
    LabelUitgave->setObjectName(QStringLiteral("LabelUitgave"));
    // The folder is shown with the platform's own path separators and can be selected with the
    // mouse so that it can be copied.
    LabelBestanden = new QLabel(QStringLiteral("Programmabestanden: ") + QDir::toNativeSeparators(ProgrammaBestanden::dataMap()), this);
    LabelBestanden->setObjectName(QStringLiteral("LabelBestanden"));
    LabelBestanden->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *maker = new QLabel(QStringLiteral("Ontwikkeld door Quira Software."), this);

    PanelSluiten = new PanelKnop(QStringLiteral("Sluiten"), this);
    PanelSluiten->setObjectName(QStringLiteral("PanelSluiten"));
    PanelSluiten->setMinimumSize(105, 31);
    PanelSluiten->zetFocusKleur(Kleuren::panelFocusDialoog());
    PanelSluiten->setFocusPolicy(Qt::StrongFocus);
    connect(PanelSluiten, &PanelKnop::geklikt, this, &QDialog::accept);

    auto *tekst = new QVBoxLayout;
    tekst->addWidget(naam);
    tekst->addWidget(omschrijving);
    tekst->addSpacing(8);
    tekst->addWidget(LabelVersie);
    tekst->addWidget(LabelUitgave);
    tekst->addWidget(LabelBestanden);
    tekst->addSpacing(8);
    tekst->addWidget(maker);
    auto *boven = new QHBoxLayout;
    boven->addWidget(pictogram);
    boven->addSpacing(12);
    boven->addLayout(tekst, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(PanelSluiten);
    auto *geheel = new QVBoxLayout(this);
    geheel->addLayout(boven);
    geheel->addSpacing(12);
    // Made larger, the window keeps its button at the bottom.
    geheel->addStretch(1);
    geheel->addLayout(knoppen);
    // SetMinimumSize keeps the dialog from shrinking below what its labels need.
    geheel->setSizeConstraint(QLayout::SetMinimumSize);

    // Enter on the focused button closes, as on every dialog's panels; Escape closes anyway.
    new VensterToetsen(this, [this](QKeyEvent *e) {
        // Only Enter while the close panel has the focus is handled. Any other key answers false
        // and goes on to the focused control.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == PanelSluiten) {
            accept();
            return true;
        }
        return false;
    });
    // The close panel starts with the focus, so Enter closes the dialog at once.
    PanelSluiten->setFocus();
}
