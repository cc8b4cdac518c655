// The quick calculators through their windows: figures typed through the focused widgets show
// what `quira calc advies` gives for the same input; the ages and term follow the kind of
// payment; the pickers, the raised exemption for a child and the lines that only show when they
// apply.
#include "advies/Rekenmodule.h"
#include "adviesvenster/UitkeringVenster.h"
#include "erfgenamenvenster/CodeKiezer.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Currency.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "db/Database.h"
#include "shell/Programma.h"
#include "schenkingvenster/TFormSchVerwantschap.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>

using Antwoord = Meldingen::Antwoord;

namespace {

// All simulated keys go to the widget Qt reports as focused, so where focus goes is part of what
// each test checks.
QWidget *focus() { return QApplication::focusWidget(); }

// One step through the window, on the focused control: text typed over what the field holds,
// "[spatie]" presses space (a check box, a choice), "[6]" types into a drop-down; each step ends
// with Enter, which moves on.
void typ(const QStringList &stappen)
{
    for (const QString &s : stappen) {
        // Space toggles a check box or picks a radio button without replacing any text.
        if (s == QLatin1String("[spatie]")) {
            QTest::keyClick(focus(), Qt::Key_Space);
        } else if (s.startsWith(u'[')) {
            // The text between the brackets is typed without selecting first. For a drop-down this
            // picks the item starting with it, e.g. "[6]" types 6.
            QTest::keyClicks(focus(), s.mid(1, s.size() - 2));
        } else {
            // Plain text replaces the field's content; an empty step just empties the field.
            QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus(), s);
        }
        // Enter after every kind of step moves on to the next control.
        QTest::keyClick(focus(), Qt::Key_Return);
    }
}

// A missing label gives "<name ontbreekt>", so a comparison fails with the label's name.
QString label(QDialog *d, const QString &naam)
{
    auto *l = d->findChild<QLabel *>(naam);
    return l ? l->text() : QStringLiteral("<%1 ontbreekt>").arg(naam);
}

// A figure of the command line's answer as the window shows it: whole euros, thousands grouped.
QString getoond(const QJsonValue &v) { return Opmaak::bedrag(Currency::fromRaw(std::llround(v.toDouble() * 10000))); }

// Answers the modal window of type T as soon as it shows (the picker a button opens).
template <typename T>
void beantwoord(std::function<void(T *)> antwoord)
{
    auto *t = new QTimer;
    // The timer pointer and the answer are captured by value, because this function returns long
    // before the picker appears.
    QObject::connect(t, &QTimer::timeout, [t, antwoord] {
        // Checks every 5 ms; ticks while no modal widget of type T is active do nothing.
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before answering, so the answer runs once even if the picker stays open a
            // moment.
            t->stop();
            t->deleteLater();
            antwoord(d);
        }
    });
    t->start(5);
}

} // namespace

class TstSnelvensters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getypt_data();
    void getypt();
    void veldenPerSoort_data();
    void veldenPerSoort();
    void kiezers();
    void schenkingRegels();
    void uitleg();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QDialog *open(const QString &naam);

    // Records messages and scripted answers. Tests check it stays empty when nothing should be
    // shown.
    OpnameMeldingen m;
    HuidigeKlant klant;
    // Rebuilt in init and reset in cleanup before the connection is closed.
    std::unique_ptr<Programma> p;
};

void TstSnelvensters::init()
{
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    m.wis();
    m.zetStandaardAntwoord(Antwoord::Cancel);
    p = std::make_unique<Programma>(db(), m, klant);
}

void TstSnelvensters::cleanup()
{
    // The windows go before the connection they were built on.
    p.reset();
    Database::sluit(QStringLiteral("tst"));
}

QDialog *TstSnelvensters::open(const QString &naam)
{
    // Null when the name has no window, or when the window does not become active.
    QDialog *d = p->rekenvenster(naam);
    if (!d)
        return nullptr;
    d->show();
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    // The cursor starts in the first input, as the window opens.
    d->findChildren<QLineEdit *>().first()->setFocus();
    return d;
}

void TstSnelvensters::getypt_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QStringList>("stappen");         // control=what is typed there
    QTest::addColumn<QJsonObject>("invoer");          // the same input for `quira calc advies`
    QTest::addColumn<QStringList>("labels");          // label name = key of the answer
    // Builds the list of label keys from plain C strings. Each key is both a label suffix and a
    // key of the calculation's answer.
    auto lbl = [](std::initializer_list<const char *> l) {
        QStringList s;
        for (const char *n : l)
            s << QString::fromLatin1(n);
        return s;
    };
    const QStringList erf = lbl({"WaardeErfdeel", "Vrijstelling", "Grondslag", "TotaalTeBetalen"});
    QTest::newRow("erfdeel kind") << "QuickSuccessie" << QStringList{"EditWaardeErfdeel=250000", "EditGroep=2"}
                                  << QJsonObject{{"bedrag", "250000"}, {"groep", "2"}} << erf;
    QTest::newRow("erfdeel groep 6: geen belasting") << "QuickSuccessie" << QStringList{"EditWaardeErfdeel=150000", "EditGroep=6"}
                                                     << QJsonObject{{"bedrag", "150000"}, {"groep", "6"}} << erf;
    QTest::newRow("erfdeel onder de vrijstelling") << "QuickSuccessie" << QStringList{"EditWaardeErfdeel=1000", "EditGroep=1"}
                                                   << QJsonObject{{"bedrag", "1000"}, {"groep", "1"}} << erf;
    // "EditGroep=" types nothing after select-all, so the field is left empty and the input sends
    // an empty group.
    QTest::newRow("erfdeel zonder groep") << "QuickSuccessie" << QStringList{"EditWaardeErfdeel=50000", "EditGroep="}
                                          << QJsonObject{{"bedrag", "50000"}, {"groep", ""}} << erf;

    const QStringList sch = lbl({"Overdrachtsbelasting", "TeVerrekenen", "WaardeSchenking", "Vrijstelling", "Grondslag",
                                 "TotaalTeBetalen"});
    // The check box and radio button steps use "[spatie]". The input lists every key the
    // calculation reads, also the ones left at their start values.
    QTest::newRow("kind, eenmalig verhoogd, schenker betaalt")
        << "QuickSchenking" << QStringList{"EditGroep=2", "CheckBoxEenmaligVerhoogd=[spatie]", "RadioSchenker=[spatie]", "EditTotaleWaarde=100000"}
        << QJsonObject{{"groep", "2"}, {"eenmaligVerhoogd", true}, {"schenkerBetaalt", true}, {"totaleWaarde", "100000"},
                       {"wozWaarde", "0"}, {"percentage", QJsonValue()}, {"eerderBetaald", "0"}}
        << sch + lbl({"WaardeGebruteerd"});
    // "[6]" picks 6 % in the drop-down, and the input carries it as the number 6. An untouched
    // drop-down is sent as null.
    QTest::newRow("woning met 6%, gecorrigeerd")
        << "QuickSchenking" << QStringList{"EditGroep=3", "EditTotaleWaarde=150000", "EditWOZWaarde=120000", "ComboBoxPercentage=[6]", "EditEerderBetaald=1000"}
        << QJsonObject{{"groep", "3"}, {"eenmaligVerhoogd", false}, {"schenkerBetaalt", false}, {"totaleWaarde", "150000"},
                       {"wozWaarde", "120000"}, {"percentage", 6}, {"eerderBetaald", "1000"}}
        << sch + lbl({"Gecorrigeerd"});
    QTest::newRow("groep 4: grondslag zonder belasting")
        << "QuickSchenking" << QStringList{"EditGroep=4", "EditTotaleWaarde=80000"}
        << QJsonObject{{"groep", "4"}, {"eenmaligVerhoogd", false}, {"schenkerBetaalt", false}, {"totaleWaarde", "80000"},
                       {"wozWaarde", "0"}, {"percentage", QJsonValue()}, {"eerderBetaald", "0"}}
        << sch;

    const QStringList pu = lbl({"WaardePU", "WaardeNaLatenteClaim"});
    QTest::newRow("pu levenslang 45 jaar") << "QuickWaardePU" << QStringList{"EditCode=1", "EditJaarlijkseUitkering=1000", "EditLeeftijd=45"}
                                           << QJsonObject{{"code", "1"}, {"jaarlijks", "1000"}, {"leeftijd", "45"}} << pu;
    QTest::newRow("pu code 2") << "QuickWaardePU" << QStringList{"EditCode=2", "EditJaarlijkseUitkering=1000"}
                               << QJsonObject{{"code", "2"}, {"jaarlijks", "1000"}} << pu;
    QTest::newRow("pu jongste 3") << "QuickWaardePU" << QStringList{"EditCode=3", "EditJaarlijkseUitkering=2400", "EditLeeftijdJongste=3"}
                                  << QJsonObject{{"code", "3"}, {"jaarlijks", "2400"}, {"jongste", "3"}} << pu;
    // Code 5 enables both the term and the age, so both are filled in.
    QTest::newRow("pu tijdelijk 10 jaar") << "QuickWaardePU" << QStringList{"EditCode=5", "EditJaarlijkseUitkering=5000", "EditLooptijd=10", "EditLeeftijd=62"}
                                          << QJsonObject{{"code", "5"}, {"jaarlijks", "5000"}, {"looptijd", "10"},
                                                         {"leeftijd", "62"}}
                                          << pu;
    QTest::newRow("pu bepaalde tijd") << "QuickWaardePU" << QStringList{"EditCode=6", "EditJaarlijkseUitkering=5000", "EditLooptijd=25"}
                                      << QJsonObject{{"code", "6"}, {"jaarlijks", "5000"}, {"looptijd", "25"}} << pu;
    const QStringList vg = lbl({"Genotsrecht", "Vruchtgebruik", "BlootEigendom"});
    QTest::newRow("woning 70 jaar") << "QuickVruchtgebruik" << QStringList{"EditCode=1", "EditWaardeWoning=200000", "EditLeeftijd=70"}
                                    << QJsonObject{{"code", "1"}, {"woningwaarde", "200000"}, {"leeftijd", "70"}} << vg;
    QTest::newRow("woning oudste 80") << "QuickVruchtgebruik" << QStringList{"EditCode=4", "EditWaardeWoning=350000", "EditLeeftijdOudste=80"}
                                      << QJsonObject{{"code", "4"}, {"woningwaarde", "350000"}, {"oudste", "80"}} << vg;

    const QStringList lg = lbl({"Vruchtgebruik"});
    QTest::newRow("legaat samengesteld 0%") << "QuickLegaatVruchtgebruik" << QStringList{"EditBedrag=100000", "EditPercentage=0", "EditLeeftijd=60", "EditGeslacht=M", "EditSamengesteld=J"}
                                            << QJsonObject{{"bedrag", "100000"}, {"percentage", "0"}, {"leeftijd", "60"},
                                                           {"geslacht", "M"}, {"samengesteld", "J"}}
                                            << lg;
    QTest::newRow("legaat enkelvoudig 3%") << "QuickLegaatVruchtgebruik" << QStringList{"EditBedrag=250000", "EditPercentage=3", "EditLeeftijd=72", "EditGeslacht=V", "EditSamengesteld=N"}
                                           << QJsonObject{{"bedrag", "250000"}, {"percentage", "3"}, {"leeftijd", "72"},
                                                          {"geslacht", "V"}, {"samengesteld", "N"}}
                                           << lg;
    QTest::newRow("legaat boven 6%") << "QuickLegaatVruchtgebruik" << QStringList{"EditBedrag=250000", "EditPercentage=7", "EditLeeftijd=50", "EditGeslacht=M", "EditSamengesteld=J"}
                                     << QJsonObject{{"bedrag", "250000"}, {"percentage", "7"}, {"leeftijd", "50"},
                                                    {"geslacht", "M"}, {"samengesteld", "J"}}
                                     << lg;
}

void TstSnelvensters::getypt()
{
    QFETCH(QString, naam);
    QFETCH(QStringList, stappen);
    QFETCH(QJsonObject, invoer);
    QFETCH(QStringList, labels);
    QDialog *d = open(naam);
    QVERIFY(d);
    for (const QString &stap : stappen) {
        // The loop's naam shadows the calculator's naam, which is used again after the loop.
        const QString naam = stap.section(u'=', 0, 0);
        QWidget *w = d->findChild<QWidget *>(naam);
        // Each named control must exist and be enabled, or typing into it would be lost.
        QVERIFY2(w && w->isEnabled(), qPrintable(naam));
        w->setFocus();
        typ({stap.section(u'=', 1)});
    }

    // The calculator name is added to the input, as the calculation expects it.
    invoer.insert(QStringLiteral("calculator"), naam);
    const Rekenmodule *r = Rekenmodules::zoek(naam);
    QVERIFY(r);
    QJsonObject uit;
    QString fout;
    // Calls the calculation in-process with the same input, so the window is checked against its
    // own calculator's result.
    QVERIFY2(r->bereken(invoer, uit, fout), qPrintable(fout));
    for (const QString &l : labels)
        QCOMPARE(label(d, QStringLiteral("Label") + l), getoond(uit.value(l)));
    // The figures typed must not have led to any message.
    QVERIFY(m.teksten().isEmpty());
}

void TstSnelvensters::veldenPerSoort_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("aan");  // enabled, of: leeftijd oudste jongste looptijd
    QTest::addColumn<QString>("leeg"); // emptied when the kind is chosen
    QTest::newRow("1") << "1" << "leeftijd" << "oudste jongste looptijd";
    QTest::newRow("2") << "2" << "" << "leeftijd oudste jongste looptijd";
    QTest::newRow("3") << "3" << "jongste" << "leeftijd oudste looptijd";
    QTest::newRow("4") << "4" << "oudste" << "leeftijd jongste looptijd";
    QTest::newRow("5") << "5" << "leeftijd looptijd" << "oudste jongste";
    QTest::newRow("6") << "6" << "looptijd" << "oudste jongste";
    // Code 7 enables nothing and empties nothing. Splitting "" gives one empty entry, so no field
    // name matches either list.
    QTest::newRow("anders") << "7" << "" << "";
}

void TstSnelvensters::veldenPerSoort()
{
    QFETCH(QString, code);
    QFETCH(QString, aan);
    QFETCH(QString, leeg);
    // Both windows must apply the same rules for each code.
    for (const char *naam : {"QuickWaardePU", "QuickVruchtgebruik"}) {
        auto *w = qobject_cast<UitkeringVenster *>(open(QLatin1String(naam)));
        QVERIFY(w);
        const QHash<QString, QLineEdit *> velden{{"leeftijd", w->EditLeeftijd},
                                                {"oudste", w->EditLeeftijdOudste},
                                                {"jongste", w->EditLeeftijdJongste},
                                                {"looptijd", w->EditLooptijd}};
        // Before a kind is known none of them can be typed in.
        for (QLineEdit *e : velden)
            QVERIFY(!e->isEnabled());
        // Every field is filled first, so a field emptied by the chosen kind shows as empty.
        for (QLineEdit *e : velden)
            e->setText(QStringLiteral("33"));
        w->EditCode->setFocus();
        // Code and Enter: choosing the kind moves the cursor to the amount, as the next check
        // expects.
        typ({code});
        QCOMPARE(focus(), w->EditBedrag);
        for (auto it = velden.begin(); it != velden.end(); ++it) {
            // A field is enabled exactly when the row names it in "aan", and empty exactly when it
            // is named in "leeg".
            QCOMPARE(it.value()->isEnabled(), aan.split(u' ').contains(it.key()));
            QCOMPARE(it.value()->text().isEmpty(), leeg.split(u' ').contains(it.key()));
        }
        w->close();
    }
}

void TstSnelvensters::kiezers()
{
    // The kind chooser: the kind typed is offered, the kind chosen is put in the field, the ages
    // follow it and the cursor goes to the amount; the age used shows beside the youngest.
    auto *w = qobject_cast<UitkeringVenster *>(open(QStringLiteral("QuickWaardePU")));
    QVERIFY(w);
    w->EditCode->setFocus();
    // Code 1, then Enter moves to the amount, where 1000 is typed.
    typ({QStringLiteral("1"), QStringLiteral("1000")});
    QString aangeboden;
    // Instead of running the picker, the window's hook records what was offered, sets code 3 as
    // chosen and reports acceptance.
    w->toonModaal = [&](QDialog *d) {
        auto *k = qobject_cast<CodeKiezer *>(d);
        aangeboden = k->Selected;
        k->Selected = QStringLiteral("3");
        return int(QDialog::Accepted);
    };
    // The signal is emitted directly, which runs the same handler as a click.
    emit w->PanelPensioenCode->geklikt();
    QCOMPARE(aangeboden, QStringLiteral("1"));
    QCOMPARE(w->EditCode->text(), QStringLiteral("3"));
    QVERIFY(w->EditLeeftijdJongste->isEnabled());
    QVERIFY(!w->EditLeeftijd->isEnabled());
    QCOMPARE(focus(), w->EditBedrag);
    // With code 3 only the youngest age is open, so Enter from the amount lands there.
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), w->EditLeeftijdJongste);
    typ({QStringLiteral("3")});
    // Age 3 lowered by 5 shows 0 as the age used.
    QCOMPARE(label(w, QStringLiteral("LabelJongsteCorr")), QStringLiteral("- 5 = 0"));
    // The oldest-age line stays empty because code 3 does not use it.
    QCOMPARE(label(w, QStringLiteral("LabelOudsteCorr")), QString());
    // Cancel leaves everything as it was.
    w->toonModaal = [](QDialog *) { return int(QDialog::Rejected); };
    emit w->PanelPensioenCode->geklikt();
    QCOMPARE(w->EditCode->text(), QStringLiteral("3"));
    w->close();

    // The gift's relationship chooser: group 2 chosen there offers the raised exemption.
    QDialog *s = open(QStringLiteral("QuickSchenking"));
    QVERIFY(s);
    auto *groep = s->findChild<QLineEdit *>(QStringLiteral("EditGroep"));
    auto *eenmalig = s->findChild<QCheckBox *>(QStringLiteral("CheckBoxEenmaligVerhoogd"));
    // The raised exemption cannot be chosen before the group is a child.
    QVERIFY(!eenmalig->isEnabled());
    // The picker shows as a modal window over it: the group typed is preselected there, the
    // group chosen is put in the field.
    groep->setFocus();
    typ({QStringLiteral("4")});
    aangeboden.clear();
    // Registered before the emit, because the emit runs the picker modally and only returns once
    // the answer closes it.
    beantwoord<TFormSchVerwantschap>([&](TFormSchVerwantschap *k) {
        aangeboden = k->SelectedVerwantschap;
        k->StringGridVerwantschap->selectRow(2);
        k->PanelOkClick();
    });
    // The answer above runs while this emit is still inside the modal picker.
    emit s->findChild<PanelKnop *>(QStringLiteral("PanelVerwantschap"))->geklikt();
    QCOMPARE(aangeboden, QStringLiteral("4"));
    QCOMPARE(groep->text(), QStringLiteral("2"));
    // Group 2 from the picker enables the check box just as typing 2 would.
    QVERIFY(eenmalig->isEnabled());
}

void TstSnelvensters::schenkingRegels()
{
    QDialog *s = open(QStringLiteral("QuickSchenking"));
    QVERIFY(s);
    auto *groep = s->findChild<QLineEdit *>(QStringLiteral("EditGroep"));
    auto *eenmalig = s->findChild<QCheckBox *>(QStringLiteral("CheckBoxEenmaligVerhoogd"));
    auto *schenker = s->findChild<QRadioButton *>(QStringLiteral("RadioSchenker"));
    auto *verkrijger = s->findChild<QRadioButton *>(QStringLiteral("RadioVerkrijger"));
    // The receiver pays until something else is chosen.
    QVERIFY(verkrijger->isChecked());
    // The raised exemption only for a child: ticked for group 2, gone when the group changes.
    typ({QStringLiteral("2"), QStringLiteral("[spatie]")});
    QVERIFY(eenmalig->isChecked());
    // The raised exemption shows in the exemption label.
    QCOMPARE(label(s, QStringLiteral("LabelVrijstelling")), QStringLiteral("25.322"));
    groep->setFocus();
    // Changing the group to 3 unticks the box and disables it again.
    typ({QStringLiteral("3")});
    QVERIFY(!eenmalig->isChecked());
    QVERIFY(!eenmalig->isEnabled());

    // The grossed-up value only while the donor pays; the corrected tax only when it differs.
    auto *gebruteerd = s->findChild<QLabel *>(QStringLiteral("LabelWaardeGebruteerd"));
    auto *gecorrigeerd = s->findChild<QLabel *>(QStringLiteral("LabelGecorrigeerd"));
    s->findChild<QLineEdit *>(QStringLiteral("EditTotaleWaarde"))->setFocus();
    typ({QStringLiteral("50000")});
    // Neither line shows while the receiver pays and no percentage is chosen.
    QVERIFY(!gebruteerd->isVisible());
    QVERIFY(!gecorrigeerd->isVisible());
    schenker->setFocus();
    // Space on the radio button makes the donor pay, which shows the grossed-up value at once,
    // without Enter.
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(schenker->isChecked());
    QVERIFY(gebruteerd->isVisible());
    // 6 % over real estate worth more than the tax: corrected to 0, the reason stays.
    s->findChild<QLineEdit *>(QStringLiteral("EditWOZWaarde"))->setFocus();
    // 500000 into the WOZ value; Enter then moves to the percentage drop-down, where "[6]" picks 6
    // %.
    typ({QStringLiteral("500000"), QStringLiteral("[6]")});
    QVERIFY(gecorrigeerd->isVisible());
    // The corrected tax shows as 0, and the reason line states why.
    QCOMPARE(gecorrigeerd->text(), QStringLiteral("0"));
    QCOMPARE(label(s, QStringLiteral("LabelCorrectieReden")), QStringLiteral("i.v.m. verschuldigde overdrachtsbelasting"));
    QVERIFY(m.teksten().isEmpty());
}

void TstSnelvensters::uitleg()
{
    QDialog *d = open(QStringLiteral("QuickLegaatVruchtgebruik"));
    QVERIFY(d);
    // Emitting the signal runs the explain handler as a click would.
    emit d->findChild<PanelKnop *>(QStringLiteral("PanelUitleg"))->geklikt();
    // Exactly one message, of the information kind.
    QCOMPARE(m.meldingen().size(), 1);
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Informatie);
    QVERIFY(m.teksten().first().startsWith(QStringLiteral("Met deze module kunt u 'los' berekenen")));
}

QTEST_MAIN(TstSnelvensters)
#include "tst_snelvensters.moc"
