/*
 * Builds and drives the body shared by the two box 3 valuation windows: the year chooser, the kind
 * code with its picker, the client's sex and age, the four age and term fields, and the notes on
 * the age used. A subclass calls bouw from its constructor and passes two hooks that add its own
 * rows. bouw binds every field to the subclass's table through one FormBinder and keeps that
 * binder for code(). A year change goes through kiesJaar to the subclass's zetJaar. reken stores
 * the subclass's valuation in m_uitkomst, where toonUitkomst reads its age correction.
 */
#include "advies/waardepu/PUWaardeVenster.h"

#include "advies/PULeeftijd.h"
#include "advies/waardepu/TFormPUCode.h"
#include "adviesvenster/Rekenblad.h"
#include "fiscal/Fiscaal.h"
#include "forms/FormBinder.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The fields a kind asks for; the same positions in both tables.
bool vraagtOudste(int code) { return code == 5; }
bool vraagtJongste(int code) { return code == 4; }
// Codes 2 and 7 need the age the payment starts at, and codes 6 to 8 need a term, so code 7, for
// example, enables both the start age and the term.
bool vraagtIngang(int code) { return code == 2 || code == 7; }
bool vraagtLooptijd(int code) { return code >= 6 && code <= 8; }
// The kinds whose value follows from the client's own age.
bool eigenLeeftijd(int code) { return code == 1 || code == 2 || code == 6 || code == 7; }

// An empty label with only an object name; kiesJaar or toonUitkomst sets its text later.
QLabel *notitie(const QString &naam)
{
    auto *l = new QLabel;
    l->setObjectName(naam);
    return l;
}

} // namespace

PUWaardeVenster::PUWaardeVenster(TDataModuleAdvies &dm, Meldingen &meldingen, const QString &titel,
                                 const QString &helpPagina, Schema::TabelSleutel tabel, const Velden &velden,
                                 std::function<AdviesWeergave &()> weergave, QWidget *parent)
    : AdviesVenster(dm, meldingen, titel, helpPagina, parent), m_tabel(tabel), m_velden(velden),
      m_weergave(std::move(weergave))
{
}

// Binds an input to field v with the KeyPressPosNumber key filter and puts it in the given column
// of the current row. It is also appended to the list that bouw chains into the tab order at the
// end.
QLineEdit *PUWaardeVenster::veld(FormBinder &b, const Schema::VeldSleutel &v, int kolom)
{
    QLineEdit *e = invoer(blad, b, v, QRect(), KeyPressPosNumber);
    blad->plaats(e, kolom);
    m_volgorde << e;
    return e;
}

// A read-only bound result; unlike veld it is not added to the tab order, so focus skips it.
QLabel *PUWaardeVenster::waarde(FormBinder &b, const Schema::VeldSleutel &v, int kolom)
{
    QLabel *l = uitkomst(blad, b, v, QRect());
    blad->plaats(l, kolom);
    return l;
}

void PUWaardeVenster::bouw(const QString &codeTitel, const std::function<void(FormBinder &)> &naCode,
                           const std::function<void(FormBinder &)> &naLooptijd)
{
    auto *hoofd = new QVBoxLayout(this);
    setMinimumWidth(560);
    hoofd->setContentsMargins(16, 14, 16, 14);
    hoofd->setSpacing(10);
    // The window title picks the wording: a title containing "vruchtgebruik" speaks of bare
    // ownership and usufruct, and any other of a periodic payment.
    const QString kind = windowTitle().contains(QStringLiteral("vruchtgebruik")) ? QStringLiteral("bloot eigendom / vruchtgebruik")
                                                                                  : QStringLiteral("periodieke uitkering");
    for (const QString &t : {QStringLiteral("Let op: Dit is een waardeberekening voor IB Box III ( niet voor erfbelasting )"),
                             QStringLiteral("Berekening waarde ") + kind
                                 + QStringLiteral(" aan de hand van het al dan niet afhankelijk zijn van iemands leven(s) "
                                                  "en eventuele looptijd."),
                             QStringLiteral("De berekende waarde is de waarde per 01-01-aangiftejaar. Wilt u de waarde per "
                                            "31-12-aangiftejaar, kies dan voor het volgende aangiftejaar.")}) {
        auto *l = new QLabel(t, this);
        l->setWordWrap(true);
        hoofd->addWidget(l);
    }
    blad = new Rekenblad(this);
    hoofd->addWidget(blad);

    // The binder is kept so code() can read the kind from the bound record later; code() therefore
    // needs bouw to have run first.
    FormBinder &b = binder(m_tabel, m_weergave);
    m_binder = &b;
    blad->rij(QStringLiteral("Betreft aangiftejaar"));
    blad->plaats(ComboBoxJaar);
    blad->rij(codeTitel);
    DBEditCode = veld(b, m_velden.code);
    DBEditCode->setMaxLength(2);
    // The year chooser is put at the front only now, after veld has appended the code field, so
    // the tab order starts with the year and then the code.
    m_volgorde.prepend(ComboBoxJaar);
    // Both callbacks that knop takes open the picker.
    PanelCode = knop(blad, QStringLiteral("PanelCode"), QStringLiteral("..."), QRect(), [this] { PanelCodeClick(); },
                     [this] { PanelCodeClick(); });
    PanelCode->setFocusPolicy(Qt::StrongFocus);
    // Matched to the code field's height so the button lines up beside it in column 2.
    PanelCode->setMinimumSize(36, DBEditCode->sizeHint().height());
    blad->plaats(PanelCode, 2);
    m_volgorde << PanelCode;
    // The subclass's first rows go between the kind and the sex row, and they use the same binder.
    naCode(b);
    blad->rij(QStringLiteral("Geslacht"));
    LabelGeslacht = notitie(QStringLiteral("LabelGeslacht"));
    LabelGeslacht->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    blad->plaats(LabelGeslacht);
    LabelLeeftijdTitel = notitie(QStringLiteral("LabelLeeftijdTitel"));
    // The age title goes straight into column 0 of the grid row that blad->rij() reports, rather
    // than being a fixed row title, because kiesJaar rewrites it with the chosen year.
    blad->raster()->addWidget(LabelLeeftijdTitel, blad->rij(), 0);
    LabelLeeftijd = notitie(QStringLiteral("LabelLeeftijd"));
    LabelLeeftijd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without auto fill, the Window colour that toonUitkomst sets would not be painted.
    LabelLeeftijd->setAutoFillBackground(true);
    blad->plaats(LabelLeeftijd);
    LabelVrouw = notitie(QStringLiteral("LabelVrouw"));
    blad->plaats(LabelVrouw, 2);
    LabelLeeftijdCorr = notitie(QStringLiteral("LabelLeeftijdCorr"));
    blad->plaats(LabelLeeftijdCorr, 3);
    blad->rij(QStringLiteral("Leeftijd oudste"));
    DBEditLeeftijdOudste = veld(b, m_velden.oudste);
    LabelOudsteCorr = notitie(QStringLiteral("LabelOudsteCorr"));
    blad->plaats(LabelOudsteCorr, 2);
    blad->rij(QStringLiteral("Leeftijd jongste"));
    DBEditLeeftijdJongste = veld(b, m_velden.jongste);
    LabelJongsteCorr = notitie(QStringLiteral("LabelJongsteCorr"));
    blad->plaats(LabelJongsteCorr, 2);
    blad->rij(QStringLiteral("Leeftijd waarop de uitkering ingaat"));
    DBEditLeeftijdIngangPU = veld(b, m_velden.ingang);
    blad->rij(QStringLiteral("Looptijd van de uitkering"));
    DBEditLooptijd = veld(b, m_velden.looptijd);
    // Ages and terms take at most three characters; the code takes two.
    for (QLineEdit *e : {DBEditLeeftijdOudste, DBEditLeeftijdJongste, DBEditLeeftijdIngangPU, DBEditLooptijd})
        e->setMaxLength(3);
    naLooptijd(b);

    // The kind decides which of the four may be filled in (the same field names in both tables).
    const Schema::GeheelVeld codeVeld = m_velden.code;
    // Each rule enables its field when the test accepts the code read from the current row.
    // codeVeld and the test are captured by value, so the rules stay usable after bouw returns.
    auto regel = [codeVeld](const Schema::GeheelVeld &veld, bool (*vraagt)(int)) {
        return VeldRegel(veld, [codeVeld, vraagt](const Rij &r) { return vraagt(int(r.geheel(codeVeld))); });
    };
    b.zetRegels({regel(m_velden.oudste, vraagtOudste), regel(m_velden.jongste, vraagtJongste),
                 regel(m_velden.ingang, vraagtIngang), regel(m_velden.looptijd, vraagtLooptijd)});

    hoofd->addStretch(1);
    auto *knoppen = new QHBoxLayout;
    PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
    PanelPrint = knop(this, QStringLiteral("PanelPrint"), QStringLiteral("Print"), QRect(), [this] { print(); });
    for (PanelKnop *k : {PanelKlanten, PanelPrint}) {
        k->setFocusPolicy(Qt::StrongFocus);
        k->setMinimumSize(130, 31);
    }
    knoppen->addWidget(PanelKlanten);
    knoppen->addStretch(1);
    knoppen->addWidget(PanelPrint);
    hoofd->addLayout(knoppen);
    hoofd->setSizeConstraint(QLayout::SetMinimumSize);

    // Tab, Enter and the arrows go down the rows as declared, then to the buttons.
    m_volgorde << PanelKlanten << PanelPrint;
    // Chains each widget to the next, giving n-1 pairs for n widgets; the bound i + 1 < size also
    // covers an empty list.
    for (int i = 0; i + 1 < m_volgorde.size(); ++i)
        setTabOrder(m_volgorde[i], m_volgorde[i + 1]);

    // Years 2001 to 2015 give fifteen entries, and index size - 2 = 13 preselects 2014.
    QStringList jaren;
    for (int j = 2001; j <= 2015; ++j)
        jaren << QString::number(j);
    zetKeuzes(jaren, int(jaren.size()) - 2);
}

int PUWaardeVenster::code() const
{
    // The row stores the code as a whole number; it is narrowed to int for the vraagt tests.
    return int(m_binder->rij().geheel(m_velden.code));
}

void PUWaardeVenster::kiesJaar(int index)
{
    // Index and year differ by 2001: index 13 gives 2014, and the age is taken on 1 January of
    // that year.
    const int j = 2001 + index;
    zetJaar(j);
    LabelLeeftijdTitel->setText(QStringLiteral("Leeftijd op 01-01-") + QString::number(j));
    LabelLeeftijd->setText(QString::number(Fiscaal::LeeftijdOpDatum(QDate(j, 1, 1), klant().geboortedatum)));
    LabelGeslacht->setText(PULeeftijd::geslachtTekst(klant().geslacht));
}

void PUWaardeVenster::reken()
{
    // The subclass's valuation writes into m_uitkomst, where toonUitkomst finds the age
    // correction.
    waardeer(m_uitkomst);
}

void PUWaardeVenster::toonUitkomst()
{
    const int c = code();
    // The client's own age counts for the kinds that follow it: shown in yellow then.
    QPalette p = LabelLeeftijd->palette();
    // Codes 1, 2, 6 and 7 value on the client's own age and show it on yellow; other codes grey it
    // out, and the text stays black on either.
    p.setColor(QPalette::Window, eigenLeeftijd(c) ? QColor(Qt::yellow) : QColor(Qt::lightGray));
    p.setColor(QPalette::WindowText, Qt::black);
    LabelLeeftijd->setPalette(p);
    // toelichting turns the kind, the sex and the age the valuation used into the note texts shown
    // on the age row and beside the oldest and youngest ages.
    const PULeeftijd t = PULeeftijd::toelichting(c, klant().geslacht, m_uitkomst.leeftijdCorr);
    LabelVrouw->setText(t.vrouw);
    LabelLeeftijdCorr->setText(t.leeftijd);
    LabelOudsteCorr->setText(t.oudste);
    LabelJongsteCorr->setText(t.jongste);
}

void PUWaardeVenster::PanelCodeClick()
{
    // The picker is offered only while isOpen holds; otherwise the click is ignored.
    if (!isOpen())
        return;
    TFormPUCode kiezer(this);
    // The current text preselects that code in the picker.
    kiezer.SelectedPUCode = DBEditCode->text();
    // Cancel leaves the code and the value untouched.
    if (kiezer.exec() != QDialog::Accepted)
        return;
    DBEditCode->setText(kiezer.SelectedPUCode);
    // Focus moves to the field the subclass names, its first own input in both windows, before the
    // value is recalculated with the new code.
    if (QWidget *w = naKeuze())
        w->setFocus(Qt::OtherFocusReason);
    herbereken();
}
