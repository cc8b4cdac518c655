/*
 * Builds a small frameless tool window that says an update check is running. Its lower label
 * follows what the `TUpdateInfo` is busy with, through a mediator that the window owns and
 * replaces whenever `SetUpdateCheck` is called.
 */
#include "update/TZoekenNaarUpdatesForm.h"

#include "widgets/Vensterruimte.h"

#include "update/TUpdateCheck.h"
#include "update/TUpdateInfoBezigMetLabelMediator.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TZoekenNaarUpdatesForm::TZoekenNaarUpdatesForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ZoekenNaarUpdatesForm"));
    setFixedSize(398, 142);
    auto *paneel = new QFrame(this);
    paneel->setObjectName(QStringLiteral("Paneel"));
    // Set after the fixed size, so the panel covers the whole window.
    paneel->setGeometry(rect());
    paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paneel->setLineWidth(2);
    paneel->setStyleSheet(QStringLiteral("#Paneel { background: rgb(255,251,240); border: 2px outset rgb(200,196,185); }"));

    Kop = new QLabel(QStringLiteral("Momentje: controleren op updates ..."), paneel);
    QFont f = Kop->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    Kop->setFont(f);
    Kop->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));
    Kop->setAlignment(Qt::AlignCenter);
    BezigMetLabel = new QLabel(paneel);
    BezigMetLabel->setObjectName(QStringLiteral("BezigMetLabel"));
    BezigMetLabel->setAlignment(Qt::AlignCenter);
    BezigMetLabel->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));

    auto *l = new QVBoxLayout(paneel);
    l->setContentsMargins(12, 12, 12, 14);
    l->addStretch(1);
    l->addWidget(Kop);
    l->addStretch(1);
    l->addWidget(BezigMetLabel);
    Vensterruimte::maakSchuifbaar(this, {{paneel, Vensterruimte::Breder | Vensterruimte::Hoger}});

    // Centres the window on the primary screen's available area; without a primary screen it stays
    // where it was placed.
    if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(scherm->availableGeometry().center());
        move(r.topLeft());
    }
}

TZoekenNaarUpdatesForm::~TZoekenNaarUpdatesForm() = default;

void TZoekenNaarUpdatesForm::SetUpdateCheck(TUpdateCheck *check)
{
    // The old mediator is destroyed before anything else changes, so at most one is ever attached.
    // Passing null leaves the label without one.
    FUpdateInfoBezigMetLabelMediator.reset();
    FUpdateCheck = check;
    if (check)
        FUpdateInfoBezigMetLabelMediator = std::make_unique<TUpdateInfoBezigMetLabelMediator>(BezigMetLabel, check);
}
