/*
 * A quick-service dialog for the gift tax on one gift, laid out on the SnelVenster sheet in three
 * sections: recipient, gift and calculation. bereken gathers the input widgets into a
 * QuickSchenkingInvoer, calls BerekenQuickSchenking and writes each result to a label in column 2.
 * The same result decides whether the grossed-up row and the corrected-total rows are shown. The
 * check box, the radio buttons, the combo box and the relationship chooser each call herbereken
 * directly. The group field also decides whether the raised exemption can be chosen.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Opmaak.h"
#include "schenkingvenster/TFormSchVerwantschap.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace Snelberekeningen;

// The gift tax on one gift: the exemption of the recipient's group (the one-off raised one for a
// child when asked), the tax, grossed up when the donor pays it, and the transfer tax on real
// estate in the gift that may be offset against it.
class TFormQuickSchenking : public SnelVenster
{
public:
    TFormQuickSchenking(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Snelservice Schenkbelasting"),
                      QStringLiteral("snelservice-schenkbelasting.html"), parent)
    {
        setObjectName(QStringLiteral("FormQuickSchenking"));
        blad->kop(QStringLiteral("Gegevens verkrijger"));
        blad->rij(QStringLiteral("Groep"));
        EditGroep = blad->invoer(QStringLiteral("EditGroep"), KeyPressPosNumber);
        EditGroep->setMaxLength(2);
        // The "..." button opens the relationship chooser, which fills the group field; it sits in
        // column 2, beside that field.
        PanelVerwantschap = new PanelKnop(QStringLiteral("..."));
        PanelVerwantschap->setObjectName(QStringLiteral("PanelVerwantschap"));
    // Enter and the arrows go from field to field; the chooser is a click away.
    PanelVerwantschap->setFocusPolicy(Qt::NoFocus);
        // The width is the width of the three dots plus 24 pixels, and the height is that of the
        // group field, so the button lines up with it in the row.
        PanelVerwantschap->setMinimumSize(PanelVerwantschap->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24,
                                          EditGroep->sizeHint().height());
        blad->plaats(PanelVerwantschap, 2);
        connect(PanelVerwantschap, &PanelKnop::geklikt, this, [this] { PanelVerwantschapClick(); });
        // The raised exemption exists for a child only: offered while the group is 2.
        CheckBoxEenmalig = new QCheckBox(QStringLiteral("Eenmalig verhoogde vrijstelling"));
        CheckBoxEenmalig->setObjectName(QStringLiteral("CheckBoxEenmaligVerhoogd"));
        blad->regel(CheckBoxEenmalig);
        // Every change to the group text re-evaluates the check box. When it unchecks the box,
        // toggled fires and so does a recalculation.
        connect(EditGroep, &QLineEdit::textChanged, this, [this] { EnableDisableEenmalig(); });
        connect(CheckBoxEenmalig, &QCheckBox::toggled, this, [this] { herbereken(); });

        blad->rij(QStringLiteral("Wie betaalt het schenkingsrecht ?"));
        auto *keuze = new QWidget;
        auto *kl = new QHBoxLayout(keuze);
        kl->setContentsMargins(0, 0, 0, 0);
        RadioSchenker = new QRadioButton(QStringLiteral("Schenker"));
        RadioSchenker->setObjectName(QStringLiteral("RadioSchenker"));
        RadioVerkrijger = new QRadioButton(QStringLiteral("Verkrijger"));
        RadioVerkrijger->setObjectName(QStringLiteral("RadioVerkrijger"));
        kl->addWidget(RadioSchenker);
        kl->addWidget(RadioVerkrijger);
        // Ids 0 and 1 only tell the buttons apart; bereken reads RadioSchenker directly, not the
        // id.
        RadioGroupBetaler = new QButtonGroup(this);
        RadioGroupBetaler->addButton(RadioSchenker, 0);
        RadioGroupBetaler->addButton(RadioVerkrijger, 1);
        // The recipient pays by default, so the grossed-up row stays hidden until the donor is
        // chosen.
        RadioVerkrijger->setChecked(true);
        blad->plaats(keuze, 1, 2);
        // idToggled fires for the button switched off as well as the one switched on; reacting
        // only to the one switched on recalculates once per switch, not twice.
        connect(RadioGroupBetaler, &QButtonGroup::idToggled, this, [this](int, bool aan) {
            if (aan)
                herbereken();
        });

        blad->kop(QStringLiteral("Gegevens schenking"));
        blad->rij(QStringLiteral("Totale waarde schenking (incl. eventuele onroerende zaken)"));
        EditTotaleWaarde = blad->invoer(QStringLiteral("EditTotaleWaarde"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Indien schenking onroerende zaken bevat: WEV-/WOZ-Waarde (zie F1 - Help)"));
        EditWOZWaarde = blad->invoer(QStringLiteral("EditWOZWaarde"), KeyPressPosNumber);
        // The row number is kept so the % sign can be placed in column 2 of that same row, because
        // the sign is added straight to the grid.
        const int percRij = blad->rij(QStringLiteral("Percentage te betalen overdrachtsbelasting"));
        ComboBoxPercentage = new QComboBox;
        ComboBoxPercentage->setObjectName(QStringLiteral("ComboBoxPercentage"));
        for (int p : OverdrachtsbelastingPercentages)
            ComboBoxPercentage->addItem(QString::number(p), p);
        // No percentage is selected at first, so bereken leaves the default of
        // QuickSchenkingInvoer in place until the user picks one.
        ComboBoxPercentage->setCurrentIndex(-1);
        blad->plaats(ComboBoxPercentage, 1);
        blad->raster()->addWidget(new QLabel(QStringLiteral("%")), percRij, 2);
        LabelOverdrachtsbelasting = blad->uitkomst(QStringLiteral("LabelOverdrachtsbelasting"), {}, 2);
        connect(ComboBoxPercentage, &QComboBox::currentIndexChanged, this, [this] { herbereken(); });
        blad->rij(QStringLiteral("Bedrag eerder betaalde overdrachtsbelasting (binnen x maanden, zie F1 - Help)"));
        EditEerderBetaald = blad->invoer(QStringLiteral("EditEerderBetaald"), KeyPressPosNumber, {}, 2);
        blad->rij(QStringLiteral("Subtotaal te verrekenen overdrachtsbelasting"));
        LabelTeVerrekenen = blad->uitkomst(QStringLiteral("LabelTeVerrekenen"), {}, 2);
        for (QLineEdit *e : {EditTotaleWaarde, EditWOZWaarde, EditEerderBetaald})
            e->setMaxLength(12);
        // Both value fields start at 0; the field for tax paid earlier starts empty.
        EditTotaleWaarde->setText(QStringLiteral("0"));
        EditWOZWaarde->setText(QStringLiteral("0"));

        // Calculated amounts in the second column, under the transfer tax.
        blad->kop(QStringLiteral("Berekening"));
        blad->rij(QStringLiteral("Waarde schenking"));
        LabelWaardeSchenking = blad->uitkomst(QStringLiteral("LabelWaardeSchenking"), {}, 2);
        // The caption is kept so that bereken can hide the whole row, not just its value.
        LabelGebruteerdTitel = titel(blad->rij(QStringLiteral("Waarde schenking, gebruteerd")));
        LabelWaardeGebruteerd = blad->uitkomst(QStringLiteral("LabelWaardeGebruteerd"), {}, 2);
        blad->rij(QStringLiteral("Vrijstelling"));
        LabelVrijstelling = blad->uitkomst(QStringLiteral("LabelVrijstelling"), {}, 2);
        blad->rij(QStringLiteral("Grondslag"));
        LabelGrondslag = blad->uitkomst(QStringLiteral("LabelGrondslag"), {}, 2);
        blad->rij(QStringLiteral("Totaal te betalen"));
        LabelTotaalTeBetalen = blad->uitkomst(QStringLiteral("LabelTotaalTeBetalen"), {}, 2);
        LabelGecorrigeerdTitel = titel(blad->rij(QStringLiteral("Totaal te betalen gecorrigeerd")));
        // The reason goes in column 1 of the corrected row and its amount in column 2.
        LabelCorrectieReden = blad->tekst({}, 1);
        LabelCorrectieReden->setObjectName(QStringLiteral("LabelCorrectieReden"));
        LabelGecorrigeerd = blad->uitkomst(QStringLiteral("LabelGecorrigeerd"), {}, 2);
        sluitKnop();

        // Sets the check box for the empty group field at start: unchecked and disabled.
        EnableDisableEenmalig();
    }

    // The caption of row `rij` of the sheet.
    QLabel *titel(int rij) const { return qobject_cast<QLabel *>(blad->raster()->itemAtPosition(rij, 0)->widget()); }

    QLineEdit *EditGroep, *EditTotaleWaarde, *EditWOZWaarde, *EditEerderBetaald;
    PanelKnop *PanelVerwantschap;
    QCheckBox *CheckBoxEenmalig;
    QButtonGroup *RadioGroupBetaler;
    QRadioButton *RadioSchenker, *RadioVerkrijger;
    QComboBox *ComboBoxPercentage;
    QLabel *LabelOverdrachtsbelasting, *LabelTeVerrekenen, *LabelWaardeSchenking, *LabelGebruteerdTitel,
        *LabelWaardeGebruteerd, *LabelVrijstelling, *LabelGrondslag, *LabelTotaalTeBetalen, *LabelGecorrigeerdTitel,
        *LabelCorrectieReden, *LabelGecorrigeerd;
    // Made the first time it is asked for: the window must show its result at once when opened.
    TFormSchVerwantschap *FormSchVerwantschap = nullptr;

    // Presses the panel, then opens the chooser with the typed group already set. Cancel leaves
    // the group as it was. OK writes the choice back, which through textChanged also updates the
    // check box, and then recalculates. The chooser is created once, with this window as parent,
    // and reused on later clicks.
    void PanelVerwantschapClick()
    {
        panelDruk()->PressPanel(PanelVerwantschap);
        if (!FormSchVerwantschap)
            FormSchVerwantschap = new TFormSchVerwantschap(this);
        FormSchVerwantschap->SelectedVerwantschap = EditGroep->text();
        if (FormSchVerwantschap->exec() != QDialog::Accepted)
            return;
        EditGroep->setText(FormSchVerwantschap->SelectedVerwantschap);
        herbereken();
    }

    // Only the exact text "2" counts; "02" or " 2" disable the box. The box is unchecked before it
    // is disabled, so a disabled raised exemption never reaches bereken as checked.
    void EnableDisableEenmalig()
    {
        const bool kind = EditGroep->text() == QLatin1String("2");
        if (!kind)
            CheckBoxEenmalig->setChecked(false);
        CheckBoxEenmalig->setEnabled(kind);
    }

protected:
    void bereken() override
    {
        QuickSchenkingInvoer in;
        in.groep = leesGeheel(EditGroep->text());
        in.eenmaligVerhoogd = CheckBoxEenmalig->isChecked();
        in.schenkerBetaalt = RadioSchenker->isChecked();
        in.totaleWaarde = leesBedrag(EditTotaleWaarde->text());
        in.wozWaarde = leesBedrag(EditWOZWaarde->text());
        // With no selection the index is -1 and percentage keeps its default.
        if (ComboBoxPercentage->currentIndex() >= 0)
            in.percentage = ComboBoxPercentage->currentData().toInt();
        in.eerderBetaald = leesBedrag(EditEerderBetaald->text());
        const QuickSchenking r = BerekenQuickSchenking(in);
        LabelOverdrachtsbelasting->setText(Opmaak::geheelGetal(r.overdrachtsbelasting));
        LabelTeVerrekenen->setText(Opmaak::bedrag(r.teVerrekenen));
        LabelWaardeSchenking->setText(Opmaak::geheelGetal(r.waardeSchenking));
        LabelWaardeGebruteerd->setText(Opmaak::geheelGetal(r.waardeGebruteerd));
        LabelVrijstelling->setText(Opmaak::geheelGetal(r.vrijstelling));
        LabelGrondslag->setText(Opmaak::geheelGetal(r.grondslag));
        LabelTotaalTeBetalen->setText(Opmaak::bedrag(r.totaalTeBetalen));
        LabelGecorrigeerd->setText(Opmaak::bedrag(r.gecorrigeerd));
        LabelCorrectieReden->setText(r.correctieReden);
        // The grossed-up value applies only when the donor pays, so its caption and value are
        // hidden otherwise.
        for (QWidget *w : {static_cast<QWidget *>(LabelGebruteerdTitel), static_cast<QWidget *>(LabelWaardeGebruteerd)})
            w->setVisible(in.schenkerBetaalt);
        // The calculation decides whether a correction applies; its caption, reason and amount are
        // shown or hidden together.
        for (QWidget *w : {static_cast<QWidget *>(LabelGecorrigeerdTitel), static_cast<QWidget *>(LabelCorrectieReden),
                           static_cast<QWidget *>(LabelGecorrigeerd)})
            w->setVisible(r.gecorrigeerdZichtbaar);
    }
};

} // namespace

// Registers the dialog under the calculation module's name; the advice data module argument is
// ignored.
Rekenvenster rekenvenster_QuickSchenking()
{
    Rekenvenster v;
    v.naam = QStringLiteral("QuickSchenking");
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormQuickSchenking(m, ouder); };
    return v;
}
