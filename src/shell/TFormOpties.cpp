/*
 * Builds the options dialog on three tabs and links its controls to two kinds of storage. The
 * address-label margin, the date side and the statutory interest are bound by the FormBinder to
 * the settings record. The binder shows that record on every showing and stores it through the
 * data module when the window closes. The backup folder, the number of kept backups and the update
 * check at start-up are written to their own per-user settings as soon as they change. showEvent
 * loads them with their signals blocked, so that loading does not write them straight back.
 */
#include "shell/TFormOpties.h"

#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "core/Register.h"
#include "core/ReservekopieInstellingen.h"
#include "forms/FormBinder.h"
#include "update/UpdateInstellingen.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/Tabbladen.h"
#include "widgets/ToetsFilter.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QFileDialog>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

// Amounts are typed the Dutch way, whatever the system's own decimal sign.
void KeyPressPosKomma(QChar &key) { KeyPressPosFloat(key, u','); }

// A positive number with at most one decimal comma: "12,,5" cannot be typed.
QLineEdit *getalEdit(QWidget *ouder, const QString &naam, const QRect &r)
{
    auto *e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setGeometry(r);
    // Up to nine digits, then optionally a comma and up to four decimals; every part is optional.
    // "12,5" and "123456789,1234" pass, while "12,,5" and "1,23456" are refused.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(,\\d{0,4})?")), e));
    // Every key first passes KeyPressPosKomma, the positive-number key filter with the comma as
    // decimal sign, before the validator judges the resulting text.
    ToetsFilter::installeer(e, KeyPressPosKomma);
    return e;
}

} // namespace

TFormOpties::TFormOpties(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_binder(new FormBinder(QStringLiteral("Instellingen"), meldingen, this))
{
    setObjectName(QStringLiteral("FormOpties"));
    setWindowTitle(QStringLiteral("Opties"));
    // The geometries below are absolute and are laid out for this 380 by 250 client area.
    setFixedSize(380, 250);
    Stijl::zetVenster(this);

    // showEvent always returns to index 0, so the Algemeen page must stay first: the margin field
    // that gets the focus is on it.
    PageControlOpties = new Tabbladen(this);
    PageControlOpties->setObjectName(QStringLiteral("PageControlOpties"));
    PageControlOpties->setDocumentMode(true);
    PageControlOpties->setGeometry(10, 10, 360, 180);
    auto *algemeen = new QWidget;
    algemeen->setObjectName(QStringLiteral("TabSheetAlgemeen"));
    auto *successie = new QWidget;
    successie->setObjectName(QStringLiteral("TabSheetSuccessie"));
    PageControlOpties->addTab(algemeen, QStringLiteral("Algemeen"));
    PageControlOpties->addTab(successie, QStringLiteral("Successie"));
    auto *kopieen = new QWidget;
    kopieen->setObjectName(QStringLiteral("TabSheetReservekopie"));
    PageControlOpties->addTab(kopieen, QStringLiteral("Reservekopie"));

    // Captions are owned by their page and are never referred to again, so the helper keeps no
    // pointer and gives them no object name.
    auto label = [](QWidget *ouder, const QString &tekst, const QRect &r) {
        auto *l = new QLabel(tekst, ouder);
        l->setGeometry(r);
        return l;
    };
    label(algemeen, QStringLiteral("Marge links adreslabel"), QRect(10, 16, 150, 18));
    EditMargeLinksAdreslabel = getalEdit(algemeen, QStringLiteral("EditMargeLinksAdreslabel"), QRect(170, 14, 60, 21));
    label(algemeen, QStringLiteral("mm"), QRect(236, 16, 30, 18));
    auto *groep = new QGroupBox(QStringLiteral("Datum links / rechts"), algemeen);
    groep->setObjectName(QStringLiteral("RadioGroupDatumLinksRechts"));
    groep->setGeometry(10, 46, 220, 50);
    RadioLinks = new QRadioButton(QStringLiteral("links"), groep);
    RadioLinks->setObjectName(QStringLiteral("RadioLinks"));
    RadioLinks->setGeometry(12, 22, 80, 20);
    RadioRechts = new QRadioButton(QStringLiteral("rechts"), groep);
    RadioRechts->setObjectName(QStringLiteral("RadioRechts"));
    RadioRechts->setGeometry(110, 22, 80, 20);
    // The group makes the two radio buttons exclusive and gives them ids 0 and 1; the binder is
    // handed the group rather than the buttons.
    m_datum = new QButtonGroup(this);
    m_datum->addButton(RadioLinks, 0);
    m_datum->addButton(RadioRechts, 1);
    CheckBoxControleerBijStart = new QCheckBox(QStringLiteral("Bij het starten op updates controleren"), algemeen);
    CheckBoxControleerBijStart->setObjectName(QStringLiteral("CheckBoxControleerBijStart"));
    CheckBoxControleerBijStart->setGeometry(10, 110, 330, 20);

    label(successie, QStringLiteral("Wettelijke rente"), QRect(10, 16, 150, 18));
    EditWettelijkeRente = getalEdit(successie, QStringLiteral("EditWettelijkeRente"), QRect(170, 14, 60, 21));
    label(successie, QStringLiteral("%"), QRect(236, 16, 30, 18));

    label(kopieen, QStringLiteral("Map voor reservekopieën"), QRect(10, 16, 330, 18));
    EditReservekopieMap = new QLineEdit(kopieen);
    EditReservekopieMap->setObjectName(QStringLiteral("EditReservekopieMap"));
    EditReservekopieMap->setGeometry(10, 38, 300, 21);
    auto *kiesMap = new QToolButton(kopieen);
    kiesMap->setObjectName(QStringLiteral("ButtonReservekopieMap"));
    kiesMap->setText(QStringLiteral("..."));
    kiesMap->setGeometry(314, 38, 30, 21);
    label(kopieen, QStringLiteral("Automatische reservekopieën bewaren"), QRect(10, 76, 252, 18));
    SpinReservekopieAantal = new QSpinBox(kopieen);
    SpinReservekopieAantal->setObjectName(QStringLiteral("SpinReservekopieAantal"));
    // The lower bound of 1 keeps at least one automatic backup; the upper bound is
    // ReservekopieInstellingen::MaximumAantal.
    SpinReservekopieAantal->setRange(1, ReservekopieInstellingen::MaximumAantal);
    SpinReservekopieAantal->setGeometry(270, 74, 60, 21);

    PanelSluiten = new PanelKnop(QStringLiteral("Sluiten"), this);
    PanelSluiten->setObjectName(QStringLiteral("PanelSluiten"));
    PanelSluiten->setGeometry(265, 205, 105, 31);
    PanelSluiten->zetFocusKleur(Kleuren::panelFocusDialoog());
    PanelSluiten->setFocusPolicy(Qt::StrongFocus);
    connect(PanelSluiten, &PanelKnop::geklikt, this, [this] {
        // The press is shown on the panel before close(), and closing is the moment the binder is
        // told to store the record.
        m_panelDruk->PressPanel(PanelSluiten);
        close();
    });

    m_binder->bind(EditMargeLinksAdreslabel, QStringLiteral("MargeLinksAdreslabel"));
    // The binder is given the values 1 and 2 for this group, so what is stored is not the button
    // ids 0 and 1 set above.
    m_binder->bind(m_datum, QStringLiteral("DatumLinksRechts"),
                   {QVariant::fromValue<qlonglong>(1), QVariant::fromValue<qlonglong>(2)});
    m_binder->bind(EditWettelijkeRente, QStringLiteral("WettelijkeRente"));
    // The record goes to the data module's StoreInstellingen, which also gets Meldingen; its
    // answer is handed back to the binder.
    m_binder->zetOpslaan([this](Rij &r) { return m_dm.StoreInstellingen(r, m_meldingen); });
    // Record fields are stored only when the dialog closes, not on each edit.
    m_binder->zetPostMomenten(FormBinder::Post::BijSluiten);

    // Not fields of the settings record either: the user's own backup settings, stored only
    // when they differ from what is stored.
    connect(EditReservekopieMap, &QLineEdit::editingFinished, this, [this] {
        // The comparison uses the trimmed text, so spaces added around the stored folder write
        // nothing. Any other difference stores the text as typed, untrimmed.
        if (EditReservekopieMap->text().trimmed() != ReservekopieInstellingen::map())
            ReservekopieInstellingen::zetMap(EditReservekopieMap->text());
    });
    connect(kiesMap, &QToolButton::clicked, this, [this] {
        // The picker opens at the folder that is stored, not at whatever text is in the field at
        // that moment.
        const QString gekozen = QFileDialog::getExistingDirectory(this, QStringLiteral("Map voor reservekopieën"),
                                                                  ReservekopieInstellingen::map());
        // A cancelled picker answers an empty path and leaves the field and the stored folder as
        // they are.
        if (!gekozen.isEmpty()) {
            EditReservekopieMap->setText(gekozen);
            // setText does not emit editingFinished, so it is emitted here by hand to run the same
            // store-if-different path that typing uses.
            emit EditReservekopieMap->editingFinished();
        }
    });
    // valueChanged fires on each step of the spin box, and each step that differs from the stored
    // count is written.
    connect(SpinReservekopieAantal, &QSpinBox::valueChanged, this, [](int n) {
        if (n != ReservekopieInstellingen::aantal())
            ReservekopieInstellingen::zetAantal(n);
    });
    // Not a field of the settings record: the update check's own per-user value.
    connect(CheckBoxControleerBijStart, &QCheckBox::toggled, this, [](bool aan) {
        // Stored as the text "1" or "0" under the update settings' key, in the current user's part
        // of the registry.
        Register::RegWriteCU(UpdateInstellingen::Sleutel, UpdateInstellingen::ControleerBijStart,
                             aan ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

void TFormOpties::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The settings record is read and shown inside Venstergrens::voerUit, which is given Meldingen
    // for anything that goes wrong.
    Venstergrens::voerUit(m_meldingen, [this] { m_binder->toon(m_dm.Instellingen()); });
    // Without the blocker, setChecked would fire toggled and write the value just read back to the
    // registry. The blocker lasts until the end of the function.
    const QSignalBlocker stil(CheckBoxControleerBijStart);
    CheckBoxControleerBijStart->setChecked(UpdateInstellingen::controleerBijStart());
    {
        // These get their own scope for the same reason: setValue would fire valueChanged, and the
        // map's handler is kept quiet too.
        const QSignalBlocker stilMap(EditReservekopieMap), stilAantal(SpinReservekopieAantal);
        EditReservekopieMap->setText(ReservekopieInstellingen::map());
        SpinReservekopieAantal->setValue(ReservekopieInstellingen::aantal());
    }
    // Each showing starts on the first page with the margin field focused, whatever page was open
    // when the dialog last closed.
    PageControlOpties->setCurrentIndex(0);
    EditMargeLinksAdreslabel->setFocus(Qt::OtherFocusReason);
}
