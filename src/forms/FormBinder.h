#pragma once

#include "core/Formregels.h"
#include "core/Rij.h"

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class Meldingen;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Binds the input widgets of a window to the fields of one record of a table. The window says
// which widget shows which field; the binder fills the widgets from the record, keeps the
// record in step with every edit, applies the module's enabling rules (an inactive field is
// shown silver and empty and stored empty), runs the module's checks (message once, cursor in
// the field) and posts through the module's own write on the moments the window names.
class FormBinder : public QObject
{
    Q_OBJECT
public:
    enum class Post {
        OpVerzoek = 0x0,       // only when the window calls post()
        BijVeldVerlaten = 0x1, // when the focus leaves a changed field
        BijSluiten = 0x2,      // when the window closes or hides
        BijWissel = 0x4,       // before toon() replaces a changed record
    };
    Q_DECLARE_FLAGS(Posten, Post)

    // `venster` is the window whose closing may post. Throws ProgrammaFout when `tabel` is not
    // a table of the schema.
    FormBinder(const QString &tabel, Meldingen &meldingen, QWidget *venster);
    FormBinder(Schema::TabelSleutel tabel, Meldingen &meldingen, QWidget *venster)
        : FormBinder(QString::fromUtf8(tabel.naam), meldingen, venster)
    {
    }
    ~FormBinder() override;

    // Each throws ProgrammaFout for a field the table does not have; better still, name the
    // field by its key (Veld::X::Y, overloads below), so a misspelt field does not compile.
    // A line edit shows text, a whole number or an amount, by the field's type.
    void bind(QLineEdit *edit, const QString &veld);
    // A masked edit "99/99/9999" holding a date as day, month, year.
    void bindDatum(QLineEdit *masker, const QString &veld);
    void bind(QDateEdit *edit, const QString &veld);
    // A truth field, or a "J"/"N" text field.
    void bind(QCheckBox *box, const QString &veld);
    // A radio group: the button with id i stands for waarden[i].
    void bind(QButtonGroup *groep, const QString &veld, const QList<QVariant> &waarden);
    // A combo box: the item's data when it has any, otherwise its text.
    void bind(QComboBox *combo, const QString &veld);
    // A label that only shows the field (a result the module calculated), formatted as a line
    // edit shows it; the user cannot change it and it never marks the record changed.
    void bind(QLabel *label, const QString &veld);
    // A memo: its plain text (empty text stores empty).
    void bind(QPlainTextEdit *memo, const QString &veld);

    void bind(QLineEdit *edit, const Schema::VeldSleutel &veld) { bind(edit, naam(veld)); }
    void bindDatum(QLineEdit *masker, const Schema::DatumVeld &veld) { bindDatum(masker, naam(veld)); }
    void bind(QDateEdit *edit, const Schema::DatumVeld &veld) { bind(edit, naam(veld)); }
    void bind(QCheckBox *box, const Schema::VeldSleutel &veld) { bind(box, naam(veld)); }
    void bind(QButtonGroup *groep, const Schema::VeldSleutel &veld, const QList<QVariant> &waarden)
    {
        bind(groep, naam(veld), waarden);
    }
    void bind(QComboBox *combo, const Schema::VeldSleutel &veld) { bind(combo, naam(veld)); }
    void bind(QPlainTextEdit *memo, const Schema::TekstVeld &veld) { bind(memo, naam(veld)); }
    void bind(QLabel *label, const Schema::VeldSleutel &veld) { bind(label, naam(veld)); }
    // The field's name in the bound table (a key of another table is a program fault).
    QString veldNaam(const Schema::VeldSleutel &veld) const { return naam(veld); }

    void zetRegels(QList<VeldRegel> regels);
    void zetControles(QList<Controle> controles);
    // The module's write of the record; it reports its own failure and answers false.
    void zetOpslaan(std::function<bool(Rij &)> opslaan) { m_opslaan = std::move(opslaan); }
    void zetPostMomenten(Posten p) { m_posten = p; }

    // Shows `rij` (an empty Rij for a new record). With BijWissel a changed record is posted
    // first; answers false, and keeps the old record, when that post fails. The rules run on
    // the record shown; what they empty there does not mark it changed, so a window opened
    // and closed untouched stores nothing.
    bool toon(const Rij &rij);
    const Rij &rij() const { return m_rij; }
    bool isGewijzigd() const { return m_gewijzigd; }
    // Drops the edits not stored, so the next toon() shows the store's state without posting
    // first (after a save refused because another workstation changed the record).
    void vergeet()
    {
        m_gewijzigd = false;
        m_ongeldig.clear();
    }
    // Runs the checks; the first failure is shown once and its field gets the focus.
    bool controleer();
    // Checks, then stores through the module's write. False when a check or the write failed
    // (the message has then been shown once).
    bool post();

    QWidget *widgetVan(const QString &veld) const;
    QWidget *widgetVan(const Schema::VeldSleutel &veld) const { return widgetVan(naam(veld)); }
    bool isActief(const QString &veld) const { return !m_inactief.contains(veld.toLower()); }

signals:
    void gewijzigd(const QString &veld);
    void gepost();
    // The enabling rules were applied to the record (after toon() and after every edit), so a
    // window can show what else depends on the same answers, such as a note beside them.
    void regelsToegepast();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    struct Binding;
    // The name of a key of the bound table; a key of another table is a program fault.
    QString naam(const Schema::VeldSleutel &veld) const;
    Binding &voegToe(QWidget *w, const QString &veld, int soort);
    void laad(Binding &b);
    void neemOver(Binding &b);
    // `doorInvoer`: the user's edit set the rules going, so what they empty is a change to
    // store; otherwise the record is only being shown and counts as unchanged.
    void pasRegelsToe(bool doorInvoer);
    void zetActief(Binding &b, bool actief, bool doorInvoer);

    QString m_tabel;
    Meldingen &m_meldingen;
    QPointer<QWidget> m_venster;
    QList<Binding *> m_bindingen;
    QList<VeldRegel> m_regels;
    QList<QString> m_regelSleutels; // the rules' field names in lower case, in their order
    QList<Controle> m_controles;
    std::function<bool(Rij &)> m_opslaan;
    Posten m_posten = Post::OpVerzoek;
    Rij m_rij;
    bool m_gewijzigd = false;
    bool m_laden = false;
    QSet<QString> m_inactief;   // lower-case field names
    QSet<QString> m_ongeldig;   // typed text that is not a value of the field
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FormBinder::Posten)
