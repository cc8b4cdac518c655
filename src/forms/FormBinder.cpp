#include "forms/FormBinder.h"

#include "core/Fout.h"

#include "core/Datum.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "schema/Schema.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <stdexcept>

namespace {

enum Soort { Tekst, Masker, DatumEdit, Vinkje, Keuze, Lijst, Memo, Toon };

const QString Ongeldig = QStringLiteral("De ingegeven waarde is niet geldig.");
const QString OngeldigeDatum = QStringLiteral("De ingegeven datum is niet geldig.");

QString cijfers(const QString &s)
{
    QString uit = s;
    uit.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return uit;
}

// An amount as typed in Dutch: "1.234,56" or "1234,5". Where the user's own decimal point is a
// full stop, the key filters let it through as the decimal point of a rate or a price: "4.5"
// typed there is 4,5, never 45. A text with a comma is always Dutch, as the field shows it.
std::optional<Currency> leesBedrag(QString t)
{
    if (!t.contains(u',') && t.count(u'.') == 1 && QLocale().decimalPoint() == QLatin1String("."))
        return Currency::parse(t.trimmed());
    t.remove(u'.').replace(u',', u'.');
    return Currency::parse(t.trimmed());
}

QString toonBedrag(Currency c)
{
    return c.raw() % Currency::Scale == 0 ? Opmaak::geheelGetal(c.raw() / Currency::Scale) : Opmaak::decimaal(c, 2);
}

} // namespace

struct FormBinder::Binding {
    QPointer<QWidget> widget;   // the widget that gets the focus (a radio group's first button)
    QPointer<QObject> bron;     // what is bound (the widget, or the button group)
    QString veld;               // the schema's spelling
    QString sleutel;            // the same in lower case, as the sets of names hold it
    Schema::Veldtype type;
    int soort;
    QList<QVariant> waarden;    // radio group
};

FormBinder::FormBinder(const QString &tabel, Meldingen &meldingen, QWidget *venster)
    : QObject(venster), m_meldingen(meldingen), m_venster(venster)
{
    const Schema::Tabel *t = Schema::tabel(tabel);
    if (!t)
        throw ProgrammaFout(QStringLiteral("FormBinder: onbekende tabel ") + tabel);
    m_tabel = t->naam;
    m_rij = Rij(*t);
    if (venster)
        venster->installEventFilter(this);
}

FormBinder::~FormBinder() { qDeleteAll(m_bindingen); }

FormBinder::Binding &FormBinder::voegToe(QWidget *w, const QString &veld, int soort)
{
    const Schema::Veld *v = Schema::tabel(m_tabel)->veld(veld);
    if (!v)
        throw ProgrammaFout(QStringLiteral("FormBinder: de tabel %1 heeft geen veld %2").arg(m_tabel, veld));
    auto *b = new Binding{w, w, v->naam, v->naam.toLower(), v->type, soort, {}};
    m_bindingen.append(b);
    if (w) {
        w->installEventFilter(this);
        // Silver when inactive, whatever the window's own colours.
        QPalette p = w->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
        p.setColor(QPalette::Disabled, QPalette::Button, QColor(192, 192, 192));
        w->setPalette(p);
    }
    return *b;
}

void FormBinder::bind(QLineEdit *edit, const QString &veld)
{
    Binding &b = voegToe(edit, veld, Tekst);
    connect(edit, &QLineEdit::textChanged, this, [this, &b] { neemOver(b); });
}

void FormBinder::bindDatum(QLineEdit *masker, const QString &veld)
{
    Binding &b = voegToe(masker, veld, Masker);
    connect(masker, &QLineEdit::textChanged, this, [this, &b] { neemOver(b); });
}

void FormBinder::bind(QDateEdit *edit, const QString &veld)
{
    Binding &b = voegToe(edit, veld, DatumEdit);
    connect(edit, &QDateEdit::dateChanged, this, [this, &b] { neemOver(b); });
}

void FormBinder::bind(QCheckBox *box, const QString &veld)
{
    Binding &b = voegToe(box, veld, Vinkje);
    connect(box, &QCheckBox::toggled, this, [this, &b] { neemOver(b); });
}

void FormBinder::bind(QButtonGroup *groep, const QString &veld, const QList<QVariant> &waarden)
{
    const QList<QAbstractButton *> knoppen = groep->buttons();
    Binding &b = voegToe(knoppen.isEmpty() ? nullptr : knoppen.first(), veld, Keuze);
    b.bron = groep;
    b.waarden = waarden;
    for (QAbstractButton *k : knoppen)
        if (k != b.widget)
            k->installEventFilter(this);
    connect(groep, &QButtonGroup::idToggled, this, [this, &b](int, bool aan) {
        if (aan)
            neemOver(b);
    });
}

void FormBinder::bind(QComboBox *combo, const QString &veld)
{
    Binding &b = voegToe(combo, veld, Lijst);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &b] { neemOver(b); });
    connect(combo, &QComboBox::editTextChanged, this, [this, &b] { neemOver(b); });
}

void FormBinder::bind(QPlainTextEdit *memo, const QString &veld)
{
    Binding &b = voegToe(memo, veld, Memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, &b] { neemOver(b); });
}

void FormBinder::bind(QLabel *label, const QString &veld)
{
    voegToe(label, veld, Toon);
}

void FormBinder::zetRegels(QList<VeldRegel> regels)
{
    m_regels = std::move(regels);
    // The rules run on every record shown: their names are put in lower case once.
    m_regelSleutels.clear();
    for (const VeldRegel &r : m_regels)
        m_regelSleutels.append(r.veld.toLower());
    // The record held may still be the one shown before (a window sets the rules of the next
    // client before it shows that client's record): what the rules empty here is no edit.
    pasRegelsToe(false);
}

void FormBinder::zetControles(QList<Controle> controles) { m_controles = std::move(controles); }

QString FormBinder::naam(const Schema::VeldSleutel &veld) const
{
    const Schema::Tabel &tabel = Schema::tabelVan(veld);
    if (tabel.naam != m_tabel)
        throw ProgrammaFout(QStringLiteral("FormBinder: het veld %1.%2 hoort niet bij de tabel %3")
                                .arg(tabel.naam, QString::fromUtf8(veld.naam), m_tabel));
    return QString::fromUtf8(veld.naam);
}

QWidget *FormBinder::widgetVan(const QString &veld) const
{
    for (const Binding *b : m_bindingen)
        if (b->veld.compare(veld, Qt::CaseInsensitive) == 0)
            return b->widget;
    return nullptr;
}

bool FormBinder::toon(const Rij &rij)
{
    if (m_gewijzigd && (m_posten & Post::BijWissel) && !post())
        return false;
    // A record is always one of the bound table's, so a misspelt field is refused, not empty.
    if (rij.tabel() && rij.tabel()->naam == m_tabel) {
        m_rij = rij;
    } else {
        Rij eigen(*Schema::tabel(m_tabel));
        eigen.zetRowid(rij.rowid());
        eigen.zetVersie(rij.versie());
        for (const QString &v : rij.velden())
            eigen.zet(v, rij.waarde(v));
        m_rij = eigen;
    }
    m_gewijzigd = false;
    m_ongeldig.clear();
    for (Binding *b : m_bindingen)
        laad(*b);
    // A record only shown is not changed: an answer that the rules close is shown empty, and
    // stored empty only with an edit the user makes to this record.
    pasRegelsToe(false);
    return true;
}

void FormBinder::laad(Binding &b)
{
    if (!b.bron)
        return;
    m_laden = true;
    const QString v = b.veld;
    switch (b.soort) {
    case Tekst:
    case Toon: {
        QString t;
        if (!m_rij.isLeeg(v)) {
            if (b.type == Schema::Veldtype::Currency)
                t = toonBedrag(m_rij.bedrag(v));
            else if (b.type == Schema::Veldtype::Integer || b.type == Schema::Veldtype::AutoInc)
                t = QString::number(m_rij.geheel(v));
            else
                t = m_rij.tekst(v);
        }
        // A text that already reads so is left alone: setting it anew costs a full text
        // layout, and a record is shown again after every store and calculation.
        if (b.soort == Toon)
            static_cast<QLabel *>(b.widget.data())->setText(t);
        else if (auto *e = static_cast<QLineEdit *>(b.widget.data()); e->text() != t)
            e->setText(t);
        break;
    }
    case Masker: {
        const QDate d = m_rij.datum(v);
        static_cast<QLineEdit *>(b.widget.data())->setText(d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString());
        break;
    }
    case DatumEdit: {
        auto *e = static_cast<QDateEdit *>(b.widget.data());
        e->setDate(m_rij.isLeeg(v) ? e->minimumDate() : m_rij.datum(v));
        break;
    }
    case Vinkje:
        static_cast<QCheckBox *>(b.widget.data())->setChecked(b.type == Schema::Veldtype::Boolean ? m_rij.waar(v)
                                                                                                 : m_rij.isJa(v));
        break;
    case Keuze: {
        auto *g = static_cast<QButtonGroup *>(b.bron.data());
        const int id = m_rij.isLeeg(v) ? -1 : int(b.waarden.indexOf(m_rij.waarde(v)));
        if (QAbstractButton *k = g->button(id)) {
            k->setChecked(true);
        } else if (QAbstractButton *aan = g->checkedButton()) {
            // No value: no button on.
            const bool exclusief = g->exclusive();
            g->setExclusive(false);
            aan->setChecked(false);
            g->setExclusive(exclusief);
        }
        break;
    }
    case Lijst: {
        auto *c = static_cast<QComboBox *>(b.widget.data());
        const QVariant w = m_rij.waarde(v);
        int i = w.isValid() ? c->findData(w) : -1;
        if (i < 0 && w.isValid())
            i = c->findText(m_rij.tekst(v));
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable())
            c->setEditText(m_rij.tekst(v));
        break;
    }
    case Memo: {
        auto *m = static_cast<QPlainTextEdit *>(b.widget.data());
        const QString t = m_rij.tekst(v);
        if (m->toPlainText() != t)
            m->setPlainText(t);
        break;
    }
    }
    m_laden = false;
}

void FormBinder::neemOver(Binding &b)
{
    if (m_laden || !b.bron)
        return;
    const QString v = b.veld;
    const QString sleutel = v.toLower();
    m_ongeldig.remove(sleutel);
    switch (b.soort) {
    case Tekst: {
        const QString t = static_cast<QLineEdit *>(b.widget.data())->text();
        if (t.trimmed().isEmpty()) {
            m_rij.maakLeeg(v);
        } else if (b.type == Schema::Veldtype::Currency) {
            if (const auto c = leesBedrag(t))
                m_rij.zet(v, *c);
            else
                m_ongeldig.insert(sleutel);
        } else if (b.type == Schema::Veldtype::Integer) {
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            if (ok)
                m_rij.zet(v, n);
            else
                m_ongeldig.insert(sleutel);
        } else {
            m_rij.zet(v, t);
        }
        break;
    }
    case Masker: {
        const QString c = cijfers(static_cast<QLineEdit *>(b.widget.data())->text());
        QDate d;
        if (c.isEmpty())
            m_rij.maakLeeg(v);
        else if (Datum::ConvertMmddyyyyStringToDateTime(c, d))
            m_rij.zet(v, d);
        else
            m_ongeldig.insert(sleutel); // the stored date stays until the text is a date
        break;
    }
    case DatumEdit: {
        auto *e = static_cast<QDateEdit *>(b.widget.data());
        if (e->date() == e->minimumDate())
            m_rij.maakLeeg(v);
        else
            m_rij.zet(v, e->date());
        break;
    }
    case Vinkje: {
        const bool aan = static_cast<QCheckBox *>(b.widget.data())->isChecked();
        if (b.type == Schema::Veldtype::Boolean)
            m_rij.zet(v, aan);
        else
            m_rij.zet(v, aan ? QStringLiteral("J") : QStringLiteral("N"));
        break;
    }
    case Keuze: {
        const int id = static_cast<QButtonGroup *>(b.bron.data())->checkedId();
        m_rij.zet(v, id >= 0 && id < b.waarden.size() ? b.waarden[id] : QVariant());
        break;
    }
    case Toon:
        return; // shows only
    case Lijst: {
        auto *c = static_cast<QComboBox *>(b.widget.data());
        const QVariant data = c->currentData();
        if (data.isValid())
            m_rij.zet(v, data);
        else
            m_rij.zet(v, c->currentText());
        break;
    }
    case Memo: {
        const QString t = static_cast<QPlainTextEdit *>(b.widget.data())->toPlainText();
        m_rij.zet(v, t.trimmed().isEmpty() ? QString() : t);
        break;
    }
    }
    m_gewijzigd = true;
    emit gewijzigd(v);
    pasRegelsToe(true);
}

void FormBinder::pasRegelsToe(bool doorInvoer)
{
    // A field emptied because it became inactive may switch off a field that depends on it in
    // turn (no contract date once the marriage question is gone), so the rules run again until
    // nothing changes. Each round only empties fields, so this ends.
    for (int ronde = 0; ronde <= m_regels.size(); ++ronde) {
        m_inactief.clear();
        for (qsizetype i = 0; i < m_regels.size(); ++i)
            if (m_regels[i].actief && !m_regels[i].actief(m_rij))
                m_inactief.insert(m_regelSleutels[i]);
        bool geleegd = false;
        for (qsizetype i = 0; i < m_regels.size(); ++i)
            if (m_inactief.contains(m_regelSleutels[i]) && !m_rij.isLeeg(m_regels[i].veld)) {
                m_rij.maakLeeg(m_regels[i].veld);
                m_ongeldig.remove(m_regelSleutels[i]);
                m_gewijzigd = m_gewijzigd || doorInvoer;
                geleegd = true;
            }
        if (!geleegd)
            break;
    }
    for (Binding *b : m_bindingen) {
        const bool actief = !m_inactief.contains(b->sleutel);
        zetActief(*b, actief, doorInvoer);
    }
    emit regelsToegepast();
}

void FormBinder::zetActief(Binding &b, bool actief, bool doorInvoer)
{
    if (!b.bron)
        return;
    QList<QWidget *> widgets;
    if (b.soort == Keuze) {
        for (QAbstractButton *k : static_cast<QButtonGroup *>(b.bron.data())->buttons())
            widgets << k;
    } else {
        widgets << b.widget;
    }
    for (QWidget *w : widgets)
        w->setEnabled(actief);
    if (!actief && !m_rij.isLeeg(b.veld)) {
        // Inactive clears it: the record holds nothing the user cannot see.
        m_rij.maakLeeg(b.veld);
        m_ongeldig.remove(b.sleutel);
        m_gewijzigd = m_gewijzigd || doorInvoer;
    }
    if (!actief)
        laad(b);
}

bool FormBinder::controleer()
{
    auto meld = [this](const QString &melding, const QString &veld) {
        m_meldingen.fout(melding);
        if (QWidget *w = widgetVan(veld))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    for (const Binding *b : m_bindingen)
        if (m_ongeldig.contains(b->sleutel))
            return meld(b->soort == Masker ? OngeldigeDatum : Ongeldig, b->veld);
    for (const Controle &c : m_controles)
        if (const auto fout = c(m_rij))
            return meld(fout->melding, fout->veld);
    return true;
}

bool FormBinder::post()
{
    if (!controleer())
        return false;
    if (m_opslaan) {
        bool ok = false;
        try {
            ok = m_opslaan(m_rij);
        } catch (const std::exception &e) {
            // The module should have answered false; still one message, never a crash.
            m_meldingen.fout(QString::fromUtf8(e.what()));
            return false;
        }
        if (!ok)
            return false;
    }
    m_gewijzigd = false;
    emit gepost();
    return true;
}

bool FormBinder::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_gewijzigd && (m_posten & Post::BijVeldVerlaten)
        && object != m_venster) {
        post();
    } else if (object == m_venster && m_gewijzigd && (m_posten & Post::BijSluiten)
               && (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
        if (!post() && event->type() == QEvent::Close) {
            // A record that cannot be stored keeps its window open.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}
