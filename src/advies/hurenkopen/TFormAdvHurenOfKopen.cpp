/*
 * Window for the rent-or-buy comparison. A sheet on the left holds the inputs and the totals,
 * bound to the AdvHurenKopen record. A table on the right lists every year of the term. The year
 * combo offers 2007 through 2015 and starts on the last one. `reken` runs the calculation and
 * keeps its error value. `toonUitkomst` then rebuilds the year table from the first stored row
 * and, when there was an error, later moves focus to the term field. `rekenvenster_HurenKopen`
 * makes this window available under the module's name.
 */
#include "advies/AdviesEngines.h"
#include "adviesvenster/AdviesVenster.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace H = Veld::AdvHurenKopen;

// Range of the year combo; index 0 is 2007, so kiesJaar(8) selects 2015.
constexpr int EersteJaar = 2007;
constexpr int LaatsteJaar = 2015;

// Wraps the float key filter as a plain function so it can be passed as the input filter of
// percentage fields.
void positiefGetal(QChar &c) { KeyPressPosFloat(c); }

// Text shown by the Uitleg button.
const QString Uitleg = QStringLiteral(
    "Deze module geeft een indicatie of het voordeliger is om te huren of te kopen.\n\nHuren\nAan het eind van elk "
    "jaar verhogen we de huurprijs met de verwachte inflatie.\n\nKopen\nMaximale looptijd is 30 jaar.\nDe berekening "
    "gaat uit van een aflossingsvrije hypotheek.\nBij de jaarlijkse woningkosten dient u de kosten op te geven die u "
    "als\neigenaar van de woning heeft (dus kosten die u als huurder niet heeft).\nAan het eind van elk jaar verhogen "
    "we de woningkosten met de verwachte inflatie.\nAan het eind van elk jaar verhogen we de waarde van de woning met "
    "de verwachte\nprijsstijging van de woning (o.a. i.v.m. berekening Eigen Woning Forfait).\nIn de hypotheeklasten "
    "totaal is rekening gehouden met het Eigen Woning Forfait.\nEr wordt uitgegaan van 10% eenmalige kosten bij "
    "aankoop van de woning.\n\nAangezien dit een slechts een indicatie is, kunt u geen overzicht printen.\nDit is om "
    "te voorkomen dat klanten er rechten aan zouden ontlenen.");

// The year table asks for the width its columns need for the largest amounts a calculation gives,
// also while it is still empty: the window then opens wide enough for it, and does not keep the
// narrow width of an empty table once the years come in. Where the screen leaves less room, the
// layout may make it narrower (down to the year and two amounts), and it scrolls.
class JaarTabel : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    // Width of the frame on both sides, plus the vertical scroll bar, plus every column's width,
    // never below the base hint. This is why the width is known before any row exists.
    QSize sizeHint() const override
    {
        const QSize basis = QTableWidget::sizeHint();
        int breed = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int k = 0; k < columnCount(); ++k)
            breed += kolomBreedte(k);
        return {std::max(basis.width(), breed), basis.height()};
    }
    // Counts only the first three columns (year and two amounts) on top of frame and scroll bar,
    // so the layout can shrink the table to that and let the rest scroll.
    QSize minimumSizeHint() const override
    {
        const QSize basis = QTableWidget::minimumSizeHint();
        int breed = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int k = 0; k < std::min(3, columnCount()); ++k)
            breed += kolomBreedte(k);
        return {std::max(basis.width(), breed), basis.height()};
    }

private:
    // The year column (k == 0) gets no amount minimum. Every other column is at least the width of
    // the sample amount plus 16, or wider if its header or its current width asks for more.
    int kolomBreedte(int k) const
    {
        // An amount of tens of millions with its cents, and the cell's own margins.
        static const QString Voorbeeld = QStringLiteral("99.999.999,99");
        const int bedrag = k == 0 ? 0 : fontMetrics().horizontalAdvance(Voorbeeld) + 16;
        return std::max({horizontalHeader()->sectionSizeHint(k), bedrag, columnWidth(k)});
    }
};

// Whether renting or buying a home is cheaper over a term of at most 30 years: the rent rising
// with inflation against the net interest of an interest-only mortgage after the notional rental
// value, the rise in the home's value and the owner's costs. Beside the totals a table shows
// every year of the term. One record per client and year; an indication, so nothing to print.
class TFormAdvHurenOfKopen : public AdviesVenster
{
public:
    // Builds the layout top to bottom: introduction, sheet and year table side by side, then the
    // buttons. Tab order and the year choices are set last, once all widgets exist.
    TFormAdvHurenOfKopen(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : AdviesVenster(dm, meldingen, QStringLiteral("Huren of kopen ?"), QStringLiteral("hurenofkopen.html"), parent)
    {
        setObjectName(QStringLiteral("FormAdvHurenOfKopen"));
        auto *hoofd = new QVBoxLayout(this);
        hoofd->setContentsMargins(16, 14, 16, 14);
        hoofd->setSpacing(10);
        auto *intro = new QLabel(QStringLiteral(
            "Hieronder kunt u berekenen of het voordeliger is om een woning te huren of om een woning te kopen. De "
            "berekende bedragen zijn slechts een indicatie. "));
        intro->setObjectName(QStringLiteral("LabelIntro"));
        intro->setWordWrap(true);
        hoofd->addWidget(intro);
        auto *midden = new QHBoxLayout;
        midden->setSpacing(16);
        hoofd->addLayout(midden, 1);
        blad = new Rekenblad(this);
        midden->addWidget(blad, 0, Qt::AlignTop);
        // The bound record is looked up through gegevens() each time the binder needs it, rather
        // than fixed when the window is built.
        FormBinder &b = binder(Tabellen::AdvHurenKopen, [this]() -> AdviesWeergave & { return gegevens().AdvHurenKopen; });

        // Input fields in the order they are created; this becomes the tab order.
        QList<QWidget *> volgorde;
        // Adds a titled row with the input in column 1 and an optional unit label in column 2, and
        // appends the input to the tab order.
        auto invoerVeld = [&](const QString &titel, const Schema::VeldSleutel &veld, ToetsFilter::Functie filter,
                              const QString &eenheid = {}) {
            const int rij = blad->rij(titel);
            QLineEdit *e = invoer(blad, b, veld, QRect(), filter);
            // Room for an amount of hundreds of millions with its dots: a number cut off at the
            // left reads as a smaller one.
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999")) + 16);
            blad->plaats(e, 1);
            if (!eenheid.isEmpty())
                blad->raster()->addWidget(new QLabel(eenheid), rij, 2);
            volgorde << e;
            return e;
        };
        // Result labels go into the current row at the given column; they are not added to the tab
        // order.
        auto uitkomstVeld = [&](const Schema::VeldSleutel &veld, int kolom) {
            QLabel *l = uitkomst(blad, b, veld, QRect());
            blad->plaats(l, kolom);
            return l;
        };

        // The year combo sits in the first row but joins the tab order only after the two buttons.
        blad->rij(QStringLiteral("Betreft aangiftejaar"));
        blad->plaats(ComboBoxJaar);
        DBEditLooptijd = invoerVeld(QStringLiteral("Looptijd, in jaren"), H::Looptijd, KeyPressPosNumber);
        // The term accepts at most three digits.
        DBEditLooptijd->setMaxLength(3);
        // Column 2 of the rows below holds the situation at the end of the term, so its heading is
        // right-aligned over those figures.
        blad->tekst(QStringLiteral("Situatie na einde looptijd"), 2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        invoerVeld(QStringLiteral("Huurprijs, per maand, excl. gas, water en electriciteit (kale huur)"), H::HuurPrijsMaand,
                   KeyPressPosNumber);
        uitkomstVeld(H::TotHuurPrijsMaandEind, 2);
        invoerVeld(QStringLiteral("Koopsom woning, excl. (aankoop-)kosten"), H::WoningKostenAankoop, KeyPressPosNumber);
        invoerVeld(QStringLiteral("Kosten woning, per jaar (onderhoud, gemeent. bel., opstalverz.)"), H::WoningKostenJaar,
                   KeyPressPosNumber);
        uitkomstVeld(H::TotWoningKostenJaarEind, 2);
        invoerVeld(QStringLiteral("Hypotheekbedrag"), H::HypotheekBedrag, KeyPressPosNumber);
        // Percentages use the float key filter; amounts and the term use the number filter.
        invoerVeld(QStringLiteral("Hypotheekrente, gemiddeld per jaar"), H::HypotheekPerc, positiefGetal, QStringLiteral("%"));
        invoerVeld(QStringLiteral("Verwachte prijsstijging woning, gemiddeld per jaar"), H::GemVerwStijgOnrGoed, positiefGetal,
                   QStringLiteral("%"));
        invoerVeld(QStringLiteral("Verwachte inflatie, gemiddeld per jaar"), H::GemVerwInflatie, positiefGetal, QStringLiteral("%"));
        invoerVeld(QStringLiteral("Gemiddelde belastingdruk over de 'top' van het inkomen"), H::GemiddeldeBelastingdruk,
                   positiefGetal, QStringLiteral("%"));

        blad->kop(QStringLiteral("Huren"));
        blad->rij(QStringLiteral("Totaal betaald aan huur"));
        uitkomstVeld(H::TotHuurPrijs, 2);
        // An untitled row, so column 0 can hold the bold "Kopen" heading with "Bruto" and "Netto"
        // above columns 1 and 2.
        const int kopRij = blad->rij();
        QLabel *kopen = new QLabel(QStringLiteral("Kopen"));
        QFont vet = kopen->font();
        vet.setBold(true);
        kopen->setFont(vet);
        blad->raster()->addWidget(kopen, kopRij, 0);
        for (const auto &[kolom, titel] : {std::pair{1, "Bruto"}, std::pair{2, "Netto"}}) {
            QLabel *t = blad->tekst(QString::fromLatin1(titel), kolom);
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setFont(vet);
        }
        blad->rij(QStringLiteral("Hypotheeklasten, per jaar"));
        // Yearly mortgage costs appear only in the gross column.
        uitkomstVeld(H::TotHypotheekJaar, 1);
        blad->rij(QStringLiteral("Hypotheeklasten, totaal"));
        uitkomstVeld(H::TotHypotheekBruto, 1);
        uitkomstVeld(H::TotHypotheekNetto, 2);
        blad->rij(QStringLiteral("Waarde woning na einde looptijd"));
        uitkomstVeld(H::TotWoningWaarde, 2);
        blad->rij(QStringLiteral("Waarde woning aan begin looptijd"));
        // The purchase price is an input above and is shown here again as the home's starting
        // value.
        uitkomstVeld(H::WoningKostenAankoop, 2);
        blad->rij(QStringLiteral("Waardestijging woning"));
        uitkomstVeld(H::TotWoningWaardestijging, 2);
        blad->rij(QStringLiteral("Kosten bij aankoop woning"));
        uitkomstVeld(H::TotWoningKostenAankoop, 2);
        blad->rij(QStringLiteral("Kosten onderhoud woning, totaal"));
        uitkomstVeld(H::TotWoningKosten, 2);
        blad->rij(QStringLiteral("Voordeel uit bezit woning"));
        uitkomstVeld(H::TotWoningWinst, 2)->setFont(vet);

        // Every year of the term, as the totals are built from it.
        auto *rechts = new QVBoxLayout;
        auto *tabelKop = new QLabel(QStringLiteral("Per jaar"));
        tabelKop->setFont(vet);
        rechts->addWidget(tabelKop);
        // Starts with no rows and 7 columns; the 7 header labels here and the 7 cells per year in
        // toonUitkomst must stay in step.
        GridJaren = new JaarTabel(0, 7, this);
        GridJaren->setObjectName(QStringLiteral("GridJaren"));
        GridJaren->setHorizontalHeaderLabels({QStringLiteral("Jaar"), QStringLiteral("Huur per maand"),
                                              QStringLiteral("Huur per jaar"), QStringLiteral("Waarde woning"),
                                              QStringLiteral("Eigenwoning-\nforfait"), QStringLiteral("Hypotheek-\nlasten"),
                                              QStringLiteral("Woning-\nkosten")});
        GridJaren->verticalHeader()->hide();
        // Read-only, no selection and no focus: the table only displays results.
        GridJaren->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridJaren->setSelectionMode(QAbstractItemView::NoSelection);
        GridJaren->setFocusPolicy(Qt::NoFocus);
        GridJaren->setAlternatingRowColors(true);
        GridJaren->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        GridJaren->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Every column as wide as its widest cell; where the screen (or a larger font or scale)
        // leaves less room beside the sheet, the table scrolls rather than cut columns off.
        GridJaren->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QPalette g = GridJaren->palette();
        g.setColor(QPalette::Base, Kleuren::gridCel());
        // Alternate rows are the cell color darkened by factor 1.06.
        g.setColor(QPalette::AlternateBase, Kleuren::gridCel().darker(106));
        g.setColor(QPalette::Text, Qt::black);
        GridJaren->setPalette(g);
        rechts->addWidget(GridJaren, 1);
        midden->addLayout(rechts, 1);

        auto *knoppen = new QHBoxLayout;
        // Returning to the client list closes this window.
        PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
        PanelUitleg = knop(this, QStringLiteral("PanelUitleg"), QStringLiteral("Uitleg"), QRect(),
                           [this] { this->meldingen().informatie(Uitleg); });
        // Both buttons take keyboard focus and get the same minimum size: the width of the "<-
        // Klanten" text plus 60 and the text height plus 16.
        for (PanelKnop *k : {PanelKlanten, PanelUitleg}) {
            k->setFocusPolicy(Qt::StrongFocus);
            k->setMinimumSize(k->fontMetrics().horizontalAdvance(QStringLiteral("<- Klanten")) + 60,
                              k->fontMetrics().height() + 16);
        }
        knoppen->addWidget(PanelKlanten);
        knoppen->addStretch(1);
        knoppen->addWidget(PanelUitleg);
        hoofd->addLayout(knoppen);

        volgorde << PanelKlanten << PanelUitleg << ComboBoxJaar;
        // Chains each widget to the next: the inputs, then Klanten, then Uitleg, then the year
        // combo.
        for (int i = 0; i + 1 < volgorde.size(); ++i)
            setTabOrder(volgorde[i], volgorde[i + 1]);

        QStringList jaren;
        for (int j = EersteJaar; j <= LaatsteJaar; ++j)
            jaren << QString::number(j);
        // Selects the last index, 8 of 9 entries, so the window opens on 2015.
        zetKeuzes(jaren, int(jaren.size()) - 1);
    }

    Rekenblad *blad;
    QLineEdit *DBEditLooptijd;
    QTableWidget *GridJaren;
    PanelKnop *PanelKlanten, *PanelUitleg;

protected:
    // The size is set on the first show only. The size hint is grown to at least the minimum hint
    // and capped at the screen's available area, and the window is never made smaller than it
    // already is. A table asking for 1400 wide on a 1280-wide screen gets 1280.
    void showEvent(QShowEvent *e) override
    {
        // The first time as wide as the year table wants, as far as the screen allows; later the
        // size the user gave it.
        if (!m_maatGezet) {
            m_maatGezet = true;
            if (const QScreen *s = screen())
                resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(s->availableGeometry().size()).expandedTo(size()));
        }
        AdviesVenster::showEvent(e);
    }
    // Maps the combo index to a year: index 3 gives 2010.
    void kiesJaar(int index) override { gegevens().AdvHurenKopenJaar = EersteJaar + index; }
    void openTabellen() override { gegevens().OpenTablesAdvHurenKopen(); }
    void postTabellen() override { gegevens().PostTablesAdvHurenKopen(); }
    void sluitTabellen() override { gegevens().CloseTablesAdvHurenKopen(); }
    // Keeps only the calculation's error value; the totals reach the screen through the bound
    // record.
    void reken() override
    {
        AdviesModule::MetFout uit;
        AdviesModule::CalcAdvHurenKopen(dm(), klant(), gegevens().AdvHurenKopenJaar, meldingen(), uit);
        m_fout = uit.fout;
    }
    // Without a stored row the table is emptied.
    void toonUitkomst() override
    {
        // The year lines of what is stored now; the record holds the inputs the totals came from.
        AdviesWeergave &w = gegevens().AdvHurenKopen;
        const QList<AdviesEngines::HurenKopenJaar> jaren =
            w.rijen().isEmpty() ? QList<AdviesEngines::HurenKopenJaar>{}
                                : AdviesEngines::HurenKopenJaren(w.rijen().first(), gegevens().AdvHurenKopenJaar);
        GridJaren->setRowCount(int(jaren.size()));
        for (int r = 0; r < jaren.size(); ++r) {
            const auto &j = jaren[r];
            const QString cellen[] = {QString::number(j.jaar),
                                      Opmaak::decimaal(j.huurMaand, 2),
                                      Opmaak::decimaal(j.huurJaar, 2),
                                      Opmaak::decimaal(j.woningWaarde, 2),
                                      Opmaak::decimaal(j.forfait, 2),
                                      Opmaak::decimaal(j.hypotheekLasten, 2),
                                      Opmaak::decimaal(j.woningKosten, 2)};
            for (int k = 0; k < 7; ++k) {
                auto *item = new QTableWidgetItem(cellen[k]);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                GridJaren->setItem(r, k, item);
            }
        }
        // Focus moves on a zero-delay timer, after the current event has been handled, and only
        // while the window is shown.
        if (m_fout > 0 && isVisible())
            QTimer::singleShot(0, this, [this] { naFout(); });
    }
    // Clearing the error value here means a pending naFout finds nothing to do, so focus set by
    // the caller is not taken away.
    QWidget *eersteVeld() const override
    {
        m_fout = 0;
        return DBEditLooptijd;
    }

private:
    // Clears the value first, so one error moves the focus once.
    void naFout()
    {
        if (m_fout <= 0)
            return;
        m_fout = 0;
        DBEditLooptijd->setFocus(Qt::OtherFocusReason);
    }

    // Mutable because the const eersteVeld also clears it.
    mutable int m_fout = 0;
    bool m_maatGezet = false;
};

} // namespace

// Registered under the same name as the calculation module; maak creates a new window with the
// given parent.
Rekenvenster rekenvenster_HurenKopen()
{
    Rekenvenster v;
    v.naam = QStringLiteral("HurenKopen");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormAdvHurenOfKopen(dm, m, ouder); };
    return v;
}
