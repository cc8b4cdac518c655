/*
 * Builds the update notice dialog in code: a bold title, a read-only box with the notes, and two
 * panels. `vul` shows exactly one of the panels: the "do not show again" box for an optional
 * update, or the fetch instructions with the link for a mandatory one. `SetDownloadWebPagina`
 * stores the address and puts it in the link label. Clicks on that label are caught by the
 * dialog's own event filter and handed to `m_open`, which by default opens the address with the
 * desktop's URL handler.
 */
#include "update/TToonUpdatesForm.h"

#include "widgets/Vensterruimte.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

TToonUpdatesForm::TToonUpdatesForm(QWidget *parent)
    : QDialog(parent), m_open([](const QString &adres) { QDesktopServices::openUrl(QUrl(adres)); })
{
    setObjectName(QStringLiteral("ToonUpdatesForm"));
    setWindowTitle(QStringLiteral("Update informatie"));
    // Laid out by layouts: it can be resized, and it is kept within the screen.
    resize(580, 367);
    Vensterruimte::pasOpScherm(this);
    setModal(true);

    TitelLabel = new QLabel(QStringLiteral("Er is een update beschikbaar voor dit (deel van het) programma"), this);
    TitelLabel->setObjectName(QStringLiteral("TitelLabel"));
    // This bold copy of the title font is reused below for the mandatory-update heading.
    QFont f = TitelLabel->font();
    f.setBold(true);
    TitelLabel->setFont(f);

    UpdateInfoMemo = new QPlainTextEdit(this);
    UpdateInfoMemo->setObjectName(QStringLiteral("UpdateInfoMemo"));
    UpdateInfoMemo->setReadOnly(true);
    // Long note lines scroll sideways instead of wrapping, so lines laid out in the list keep
    // their shape.
    UpdateInfoMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    UpdateInfoMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UpdateInfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    OptioneleUpdatePanel = new QWidget(this);
    OptioneleUpdatePanel->setObjectName(QStringLiteral("OptioneleUpdatePanel"));
    // The box is a child of the optional panel, so hiding that panel also hides the box.
    NietMeerTonenCheckBox = new QCheckBox(QStringLiteral("Dit bericht niet meer laten zien."), OptioneleUpdatePanel);
    NietMeerTonenCheckBox->setObjectName(QStringLiteral("NietMeerTonenCheckBox"));
    auto *lo = new QHBoxLayout(OptioneleUpdatePanel);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(NietMeerTonenCheckBox);
    lo->addStretch(1);

    VerplichteUpdatePanel = new QWidget(this);
    VerplichteUpdatePanel->setObjectName(QStringLiteral("VerplichteUpdatePanel"));
    auto *lv = new QVBoxLayout(VerplichteUpdatePanel);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(2);
    auto *verplicht = new QLabel(QStringLiteral("Dit is verplichte update."), VerplichteUpdatePanel);
    verplicht->setFont(f);
    lv->addWidget(verplicht);
    // The two lines of the notice flow as one paragraph, so no font cuts them off.
    auto *uitleg = new QLabel(QStringLiteral("In een recente email heeft u installatie-instructies en een download-link ontvangen, of u heeft")
                                  + u' '
                                  + QStringLiteral("recentelijk een cd ontvangen. Een download-link kunt u altijd terugvinden op deze webpagina:"),
                              VerplichteUpdatePanel);
    uitleg->setWordWrap(true);
    lv->addWidget(uitleg);
    // The link is an ordinary label, not a rich-text anchor; the click is handled in
    // `eventFilter`.
    LinkNaarDownloadpaginaLabel = new QLabel(VerplichteUpdatePanel);
    LinkNaarDownloadpaginaLabel->setObjectName(QStringLiteral("LinkNaarDownloadpaginaLabel"));
    LinkNaarDownloadpaginaLabel->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    LinkNaarDownloadpaginaLabel->setCursor(Qt::PointingHandCursor);
    // Plain text, so the address is shown exactly as given and markup in it is not interpreted.
    LinkNaarDownloadpaginaLabel->setTextFormat(Qt::PlainText);
    // Routes the label's events through this dialog's `eventFilter`, which is what makes the label
    // clickable.
    LinkNaarDownloadpaginaLabel->installEventFilter(this);
    lv->addWidget(LinkNaarDownloadpaginaLabel);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(OKButton);
    knoppen->addStretch(1);

    auto *l = new QVBoxLayout(this);
    l->addWidget(TitelLabel);
    // Stretch factor 1: when the dialog is resized, the notes box takes all the extra height and
    // the other rows keep their natural size.
    l->addWidget(UpdateInfoMemo, 1);
    l->addWidget(OptioneleUpdatePanel);
    l->addWidget(VerplichteUpdatePanel);
    l->addLayout(knoppen);

    // Centres the window at its current size on the primary screen's available area; without a
    // primary screen it stays where it was placed.
    if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(scherm->availableGeometry().center());
        move(r.topLeft());
    }
}

void TToonUpdatesForm::SetDownloadWebPagina(const QString &adres)
{
    // The click opens this stored value, not the label's text.
    FDownloadWebPagina = adres;
    LinkNaarDownloadpaginaLabel->setText(adres);
}

void TToonUpdatesForm::vul(const QString &info, bool verplicht)
{
    QString tekst = info;
    // The notes arrive with "\r\n" breaks (see `TUpdate::Reden` and the joining in
    // `UpdateBeschikbaar`); each becomes one "\n" before display.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    UpdateInfoMemo->setPlainText(tekst);
    // Exactly one of the two panels is visible after this.
    OptioneleUpdatePanel->setVisible(!verplicht);
    VerplichteUpdatePanel->setVisible(verplicht);
    // Unticked on every showing, so a tick from an earlier showing of the same dialog does not
    // carry over.
    NietMeerTonenCheckBox->setChecked(false);
    // OK is the default button and gets focus, so Enter closes the dialog.
    OKButton->setFocus();
}

bool TToonUpdatesForm::eventFilter(QObject *object, QEvent *event)
{
    // Only a button release on the link label counts as a click.
    if (object == LinkNaarDownloadpaginaLabel && event->type() == QEvent::MouseButtonRelease) {
        // A browser that cannot be started is no reason to bother the user.
        if (!FDownloadWebPagina.isEmpty() && m_open)
            m_open(FDownloadWebPagina);
        // The release is consumed even when there is no address or no action.
        return true;
    }
    return QDialog::eventFilter(object, event);
}
